/*
 * Looks everything up afresh on each call and keeps nothing, so callers must test each returned
 * pointer.
 */
#include "world/levels/LevelScriptHelpers.h"

#include "characters/base/BaseCharacter.h"
#include "core/flow/BlackOutScreen.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

namespace level_script {

ItemsScreenSlot* QuickSlot() {
    auto* screen = platform::World::Current()->FindObjectOfType<ItemsScreen>(true);
    return screen ? screen->QuickSlot.Get() : nullptr;
}

// Searches without the true argument, so a hidden black-out screen comes back as null, unlike the
// items screen above.
BlackOutScreen* BlackOut() {
    return platform::World::Current()->FindObjectOfType<BlackOutScreen>();
}

// Takes a reference, so the caller checks for null first.
platform::NavAgent* AgentOf(platform::Component& c) {
    return c.GetObject().GetComponent<platform::NavAgent>();
}

BaseCharacter* CharacterOf(platform::Component* c) {
    return c ? c->GetObject().GetComponent<BaseCharacter>() : nullptr;
}

void SetActive(platform::Component* c, bool active) {
    if (c) c->GetObject().SetActive(active);
}

}  // namespace level_script
