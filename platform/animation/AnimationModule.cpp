/*
 * Keeps a list of enabled animators and advances them by the scaled frame delta in the Animation
 * pass; animators enter and leave it through their own OnEnable and OnDisable.
 */
#include "platform/animation/AnimationModule.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Modules.h"

namespace platform {

void AnimationModule::Step(FramePass pass) {
    if (pass != FramePass::Animation) return;
    float dt = world_.GetTime().Delta;
    // Indexing with a fresh size each turn means an animator appended during a call leaves no
    // stale iterator.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        World::Call(*a, "Advance", [&] { a->Advance(dt); });
    }
}

void AnimationModule::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationModule::Remove(Animator* animator) {
    std::erase(animators_, animator);
}

void RegisterAnimation() {
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<AnimationModule>(world)); });
    TypeRegistry::Instance().Register<Animator>("Animator");
}

}  // namespace platform
