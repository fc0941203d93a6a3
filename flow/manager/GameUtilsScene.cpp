// The game utilities that look for the game's own components in the scene.
#include "characters/hero/Vovo.h"
#include "core/flow/GameUtils.h"
#include "platform/core/World.h"
#include "world/doors/DoorBarricade.h"

bool GameUtils::IsHero(const platform::Object& o) {
    return o.GetComponent<Vovo>() != nullptr;
}

void GameUtils::BreakDownTemporaryBarricades() {
    for (DoorBarricade* gate : platform::FindObjectsOfType<DoorBarricade>())
        if (gate->Temporary) gate->BreakDown();
}
