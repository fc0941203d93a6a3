// Teleporter: a volume that takes the hero to another scene behind the black-out screen, without
// saving first. It fires once per visit of its scene.
// Reads from the scene: SceneToLoad; its trigger collider; the scene's BlackOutScreen.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

class Teleporter final : public platform::Component {
public:
    std::string SceneToLoad;

    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<Teleporter>& t);

private:
    bool fired = false;
};
