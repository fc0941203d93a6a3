#include "characters/base/BaseCharacter.h"

#include "characters/base/AnimParams.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/base/PatrolPoint.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/StaminaBar.h"
#include "interface/inventory/Backpack.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"

using platform::Vec3;

// PLACEHOLDER: until the hit reactions land a blow only kills, so that nothing is left frozen in a hit.
void BaseCharacter::SetHit(const Vec3&, bool, bool, bool) {
    if (Health <= 0) Die();
}

// PLACEHOLDER: until the death sequence lands: the character counts as dead and lies in the death pose.
void BaseCharacter::Die() {
    Health = 0;
    Dead = true;
    if (animator) animator->SetBool(AnimParams::Death, true);
}

void BaseCharacter::Roll() {
    if (!(Stamina > 0.2f)) {
        ClearRoll();
        return;
    }
    Stamina -= 0.5f;  // the next refill step clamps it
    Rolling = true;
    Vec3 local = GetTransform().InverseTransformDirection(RollDirection);
    if (animator) {
        animator->SetBool(AnimParams::Roll, true);
        animator->SetFloat(AnimParams::RollX, local.x);
        animator->SetFloat(AnimParams::RollZ, local.z);
    }
    Vec3 n = platform::math::Normalized(local);
    GameUtils::TriggerEvent(std::fabs(n.z) > 0.5f ? GameEvents::PlayerDodgeFrontAndBack
                                                  : GameEvents::PlayerDodgeLeftAndRight);
    Schedule(&BaseCharacter::ClearRoll, 0.5f);
}

void BaseCharacter::ClearRoll() {
    Rolling = false;
    RollDirection = Vec3(0);
    if (animator) {
        animator->SetBool(AnimParams::Roll, false);
        animator->SetFloat(AnimParams::RollX, 0);
        animator->SetFloat(AnimParams::RollZ, 0);
    }
}
