// CameraPathTrigger: a volume that starts a cut scene the first time the hero walks into it: the
// game camera stands aside, the camera path plays and the hero stops. Level scripts also start,
// disable and re-arm it. The path's own event points end the cut scene (UIManager::EndCameraPath
// or a level script's method).
// Reads from the scene: CameraPath (the object with the path's CameraPathAnimator); its own
// collider and mesh renderer. Offers: Trigger, Triggered, Disable, Reset.
#pragma once

#include "platform/core/TypeInfo.h"

class CameraPathTrigger final : public platform::Component {
public:
    platform::Ref<platform::Object> CameraPath;
    bool triggered = false;

    bool Triggered() const { return triggered; }
    void Trigger();
    void Disable() { triggered = true; }
    // Re-arms it for Trigger(); the collider stays as it is, so walking in does not start it again.
    void Reset() { triggered = false; }
    void StopVovo();

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<CameraPathTrigger>& t);
};
