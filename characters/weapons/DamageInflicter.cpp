/*
 * Takes health from a character that enters the trigger and makes it react.
 */
#include "characters/weapons/DamageInflicter.h"

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/physics/Collider.h"

void DamageInflicter::OnTriggerEnter(platform::Collider& other) {
    BaseCharacter* victim = other.GetObject().GetComponent<BaseCharacter>();
    if (!victim) return;
    if (OnlyAffectsPlayer && GameManager::CurrentPlayerCharacter.Get() != victim) return;
    // Health drops before SetHit, so the reaction runs with the reduced value.
    victim->Health -= DamageAmount;
    victim->SetHit(GetTransform().Position(), true, true, KnockDown);
}
