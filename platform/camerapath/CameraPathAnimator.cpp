/*
 * Runs timed passes along a path. Play resets the clock, sorts the events and places the camera at
 * the start; each update then moves the clock, places the camera and fires the events it has
 * reached, in that order. An event may call Play or Stop on this same object, so pass state is
 * settled before a call and checked after it.
 */
#include "platform/camerapath/CameraPathAnimator.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Services.h"

namespace platform {

CameraPath* CameraPathAnimator::TargetPath() const {
    if (CameraPath* p = Path.Get()) return p;
    return GetComponent<CameraPath>();
}

void CameraPathAnimator::Place(const CameraPath& path, float fraction) {
    Object* cam = Camera.Get();
    if (!cam) return;
    Vec3 p;
    Quat q;
    path.Evaluate(fraction, p, q);
    cam->GetTransform().SetPositionAndRotation(p, q);
}

void CameraPathAnimator::Play() {
    CameraPath* path = TargetPath();
    if (!path) {
        Log::Warning("camera path animator of \"" + GetObject().Path() + "\" has no path to play");
        return;
    }
    ++pass_;
    playing_ = true;
    elapsed_ = 0;
    nextEvent_ = 0;
    order_.resize(path->Events.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // Sorts indexes and leaves Events as it is; being stable, it fires events at equal positions
    // in listed order.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return path->Events[a].Position < path->Events[b].Position; });
    // Events at position 0 wait for the first Advance.
    Place(*path, 0);
}

void CameraPathAnimator::Stop() {
    playing_ = false;
}

void CameraPathAnimator::OnUpdate() {
    if (playing_) Advance(Time::DeltaTime());
}

void CameraPathAnimator::Advance(float dt) {
    CameraPath* path = TargetPath();
    if (!playing_ || !path) return;
    // Capping at Duration makes the last fraction exactly 1: 9.9 s plus 0.3 s of 10 gives 10, so
    // events at 1 fire.
    elapsed_ = std::min(elapsed_ + std::max(dt, 0.0f), std::max(Duration, 0.0f));
    float fraction = Duration > 0 ? elapsed_ / Duration : 1.0f;
    Place(*path, fraction);
    uint64_t pass = pass_;
    while (nextEvent_ < order_.size()) {
        size_t index = order_[nextEvent_];
        // The bounds test covers an event list that has shrunk since Play.
        if (index >= path->Events.size() || path->Events[index].Position > fraction) break;
        // Counted before the call, so an event that advances this path itself does not fire again.
        ++nextEvent_;
        path->Events[index].Call.Invoke();
        // The call may have stopped or restarted this path.
        if (pass != pass_ || !playing_) return;
    }
    if (fraction >= 1) playing_ = false;
}

void RegisterCameraPaths() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<CameraPath>("CameraPath");
    r.Register<CameraPathAnimator>("CameraPathAnimator");
}

}  // namespace platform
