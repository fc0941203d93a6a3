// DoorBarricadeTrigger: a volume that raises its gates the first time the hero walks into it and
// saves the game 3 s later. It arms again only when the scene loads.
// Reads from the scene: DoorBarricades; its trigger collider; its mesh renderer (hidden in play).
// Offers: SaveGame, a named call.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class DoorBarricade;

class DoorBarricadeTrigger final : public platform::Component {
public:
    std::vector<platform::Ref<DoorBarricade>> DoorBarricades;

    void SaveGame();

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<DoorBarricadeTrigger>& t);

private:
    bool triggered = false;
};
