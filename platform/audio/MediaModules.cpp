/*
 * Gives one world its animation and audio modules, handing over ownership of both, and separately
 * enters the component types in the shared type registry, which takes no world and so is not tied
 * to the modules being installed.
 */
#include "platform/audio/MediaModules.h"

#include "platform/animation/AnimationModule.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/music/MusicPlayer.h"

namespace platform {

void InstallMediaModules(World& world) {
    world.AddModule(std::make_unique<AnimationModule>(world));
    world.AddModule(std::make_unique<AudioModule>(world));
}

void RegisterMediaTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<AudioSource>("AudioSource");
    r.Register<MusicPlayer>("MusicPlayer");
    r.Register<Animator>("Animator");
    r.Register<CameraPath>("CameraPath");
    r.Register<CameraPathAnimator>("CameraPathAnimator");
}

}  // namespace platform
