// CameraPathAnimator: plays a CameraPath with a camera. Reads from the scene the path (default: the
// CameraPath on its own object), the camera object it moves and the time the whole path takes.
// Offers play (from the start), stop (the camera stays where it is) and playing. While playing it
// moves the camera along the path on scaled game time, fires each event point once per pass in
// the order of their positions, and stops at the end with the camera on the last point.
#pragma once

#include <vector>

#include "platform/camerapath/CameraPath.h"

namespace platform {

class CameraPathAnimator final : public Component {
public:
    Ref<CameraPath> Path;
    Ref<Object> Camera;
    float Duration = 10;  // seconds of game time; [Limit: >= 0]

    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    // Seconds of game time since Play, up to Duration.
    float Elapsed() const { return elapsed_; }

    void OnUpdate() override;
    // Moves the pass on by dt seconds of game time (the frame does this through OnUpdate).
    void Advance(float dt);

    static void Describe(TypeInfo<CameraPathAnimator>& t) {
        t.Summary("Plays a CameraPath with a camera.");
        t.Field("Path", &CameraPathAnimator::Path);
        t.Field("Camera", &CameraPathAnimator::Camera);
        t.Field("Duration", &CameraPathAnimator::Duration);
        t.Method("Play", &CameraPathAnimator::Play);
        t.Method("Stop", &CameraPathAnimator::Stop);
    }

private:
    CameraPath* TargetPath() const;
    void Place(const CameraPath& path, float fraction);

    bool playing_ = false;
    float elapsed_ = 0;
    uint64_t pass_ = 0;          // bumped by every Play, so an event that restarts the path is noticed
    std::vector<size_t> order_;  // event indexes by position, for this pass
    size_t nextEvent_ = 0;
};

// Registers the camera-path types.
void RegisterCameraPaths();

}  // namespace platform
