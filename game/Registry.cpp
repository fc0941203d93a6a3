#include "game/Registry.h"

#include <mutex>

#include "core/CharacterMovement.h"
#include "core/DebugPanel.h"
#include "core/GameState.h"
#include "core/LevelRoot.h"
#include "core/MiniGestureRecognizer.h"
#include "core/NetworkChecker.h"
#include "core/Rotater.h"
#include "platform/core/Modules.h"
#include "platform/core/TypeInfo.h"

namespace vovo {

namespace {

// Execution order within each pass: the managers that others read when created come first.
enum Order : int {
    kManagers = -100,
    kDefault = 0,
};

void RegisterGameTypes(platform::TypeRegistry& r) {
    (void)kManagers;
    r.Register<CharacterMovement>("CharacterMovement", kDefault);
    r.Register<DebugPanel>("DebugPanel", kDefault);
    r.Register<LevelRoot>("LevelRoot", kDefault);
    r.Register<MiniGestureRecognizer>("MiniGestureRecognizer", kDefault);
    r.Register<NetworkChecker>("NetworkChecker", kDefault);
    r.Register<Rotater>("Rotater", kDefault);
}

}  // namespace

void RegisterTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RegisterPlatformTypes();
        RegisterGameTypes(platform::TypeRegistry::Instance());
    });
}

void ResetStatics() {
    GameState::ResetStatics();
    MiniGestureRecognizer::ResetStatics();
}

}  // namespace vovo
