// SceneTrigger: a walk-in volume at a level's exit. On the hero's first entry it records where he
// is to stand in the next scene (a pose set in the scene, or his own pose and camera angle), raises
// the loading event, and after its delay stops him, saves the game and fades to the next scene.
//
// Reads from the scene: a trigger collider on its object (and a mesh renderer, hidden in play),
// SceneName, StartDelaySeconds and the manual arrival pose.
#pragma once

#include <string>

#include "core/audio/AudioTrigger.h"
#include "platform/core/TypeInfo.h"

class SceneTrigger final : public platform::Component {
public:
    ::TriggerType TriggerType = ::TriggerType::OnCollision;  // read nowhere
    std::string SceneName;
    float StartDelaySeconds = 0;
    bool ManuallySetCharacterPositionAfterLoad = false;
    platform::Vec3 ManualPosition{0};
    float ManualCameraAngle = 0;       // degrees
    platform::Vec3 ManualRotation{0};  // Euler degrees
    std::string Event;                 // read nowhere
    bool triggered = false;

    void StartScene();

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<SceneTrigger>& t);
};
