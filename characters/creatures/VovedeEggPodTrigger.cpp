/*
 * Turns the hero's first entry into one StartBreak call on the VovedeEggPod of the parent object.
 */
#include "characters/creatures/VovedeEggPodTrigger.h"

#include "characters/creatures/VovedeEggPod.h"
#include "core/flow/GameUtils.h"
#include "platform/physics/Collider.h"

void VovedeEggPodTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    // Set before the parent is looked up, so an entry that finds no pod uses up the trigger too.
    triggered = true;
    platform::Object* parent = GetTransform().Parent();
    if (VovedeEggPod* pod = parent ? parent->GetComponent<VovedeEggPod>() : nullptr) pod->StartBreak();
}
