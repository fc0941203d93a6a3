/*
 * Calls each folder's registration function once, in a fixed sequence; the animation and audio
 * ones queue a module installer and register a component type, so call order here is installer
 * order.
 */
#include "platform/Platform.h"

#include "platform/animation/AnimationModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/music/MusicPlayer.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UIModule.h"

namespace platform {

void RegisterPlatformTypes() {
    RegisterNavigation();
    RegisterPhysics();
    RegisterAnimation();
    RegisterCameraPaths();
    RegisterAudio();
    RegisterMusic();
    RegisterUI();
    RegisterRender();
}

}  // namespace platform
