// AnimationModule: advances every enabled animator of active objects in the frame's animation
// pass, in the order they were enabled, on scaled game time.
#pragma once

#include <vector>

#include "platform/core/World.h"

namespace platform {

class Animator;

class AnimationModule final : public Module {
public:
    explicit AnimationModule(World& world) : world_(world) {}
    void Step(FramePass pass) override;
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const { return animators_.size(); }

private:
    World& world_;
    std::vector<Animator*> animators_;  // enabled ones; each removes itself when disabled
};

// Registers the Animator type and the animation module.
void RegisterAnimation();

}  // namespace platform
