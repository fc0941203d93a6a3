#include "game/Registry.h"

#include <mutex>

#include "characters/AuditoriumKid.h"
#include "characters/BaseCharacter.h"
#include "characters/Bat.h"
#include "characters/Duveru.h"
#include "characters/GameCam.h"
#include "characters/Javelin.h"
#include "characters/PatrolPoint.h"
#include "characters/Scepter.h"
#include "characters/Sling.h"
#include "characters/Slingshot.h"
#include "characters/Spear.h"
#include "characters/Sword.h"
#include "characters/TargetableObject.h"
#include "characters/TargetableObjectManager.h"
#include "characters/Vovo.h"
#include "core/AudioManager.h"
#include "core/AudioTrigger.h"
#include "core/BlackOutScreen.h"
#include "core/CassetteTape.h"
#include "core/CharacterMovement.h"
#include "core/DebugPanel.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameState.h"
#include "core/GameUtils.h"
#include "core/LevelRoot.h"
#include "core/MiniGestureRecognizer.h"
#include "core/NetworkChecker.h"
#include "core/Rotater.h"
#include "core/XRayReplacement.h"
#include "interface/AmmoInventoryItem.h"
#include "interface/AnimatedUIElement.h"
#include "interface/Backpack.h"
#include "interface/BatteryBugGuage.h"
#include "interface/ButtonPad.h"
#include "interface/Compass.h"
#include "interface/ConsumableItem.h"
#include "interface/CustomButton.h"
#include "interface/DPad.h"
#include "interface/DuveruRecticle.h"
#include "interface/FreeCam.h"
#include "interface/GamePanel.h"
#include "interface/HealthBar.h"
#include "interface/Inventory.h"
#include "interface/LevelMap.h"
#include "interface/Notebook.h"
#include "interface/OkPrompt.h"
#include "interface/PulseScale.h"
#include "interface/QuestLog.h"
#include "interface/Recticle.h"
#include "interface/StaminaBar.h"
#include "interface/StatusPanel.h"
#include "interface/UIManager.h"
#include "platform/core/Modules.h"
#include "platform/core/TypeInfo.h"
#include "world/Beaker.h"
#include "world/ConversationManager.h"
#include "world/ConversationTrigger.h"
#include "world/Door.h"
#include "world/DoorBarricade.h"
#include "world/FloorSurface.h"
#include "world/LightSwitch.h"
#include "world/Vase.h"

namespace vovo {

namespace {

// Execution order within each pass: the managers that others read when created come first.
enum Order : int {
    kGameManager = -100,  // takes the hero and applies the scene record before anyone reads them
    kAudioManager = -90,  // registers the triggers and becomes Current before events are raised
    kManagers = -80,
    kDefault = 0,
};

void RegisterGameTypes(platform::TypeRegistry& r) {
    r.Register<GameManager>("GameManager", kGameManager);
    r.Register<AudioManager>("AudioManager", kAudioManager);
    r.Register<UIManager>("UIManager", kManagers);
    r.Register<TargetableObjectManager>("TargetableObjectManager", kManagers);
    r.Register<BaseCharacter>("BaseCharacter", kDefault);
    r.Register<PatrolPoint>("PatrolPoint", kDefault);
    r.Register<Vovo>("Vovo", kDefault);
    r.Register<GameCam>("GameCam", kDefault);
    r.Register<TargetableObject>("TargetableObject", kDefault);
    r.Register<Sword>("Sword", kDefault);
    r.Register<Bat>("Bat", kDefault);
    r.Register<Spear>("Spear", kDefault);
    r.Register<Scepter>("Scepter", kDefault);
    r.Register<Javelin>("Javelin", kDefault);
    r.Register<Sling>("Sling", kDefault);
    r.Register<Slingshot>("Slingshot", kDefault);
    r.Register<Duveru>("Duveru", kDefault);
    r.Register<AuditoriumKid>("AuditoriumKid", kDefault);
    r.Register<Inventory>("Inventory", kDefault);
    r.Register<Backpack>("Backpack", kDefault);
    r.Register<ConsumableItem>("ConsumableItem", kDefault);
    r.Register<StaminaBar>("StaminaBar", kDefault);
    r.Register<HealthBar>("HealthBar", kDefault);
    r.Register<Door>("Door", kDefault);
    r.Register<LightSwitch>("LightSwitch", kDefault);
    r.Register<Vase>("Vase", kDefault);
    r.Register<Beaker>("Beaker", kDefault);
    r.Register<FloorSurface>("FloorSurface", kDefault);
    r.Register<AudioTrigger>("AudioTrigger", kDefault);
    r.Register<CassetteTape>("CassetteTape", kDefault);
    r.Register<CharacterMovement>("CharacterMovement", kDefault);
    r.Register<DoorBarricade>("DoorBarricade", kDefault);
    r.Register<DebugPanel>("DebugPanel", kDefault);
    r.Register<LevelRoot>("LevelRoot", kDefault);
    r.Register<MiniGestureRecognizer>("MiniGestureRecognizer", kDefault);
    r.Register<NetworkChecker>("NetworkChecker", kDefault);
    r.Register<Rotater>("Rotater", kDefault);
    r.Register<GamePanel>("GamePanel", kDefault);
    r.Register<FreeCam>("FreeCam", kDefault);
    r.Register<DPad>("DPad", kDefault);
    r.Register<ButtonPad>("ButtonPad", kDefault);
    r.Register<CustomButton>("CustomButton", kDefault);
    r.Register<AnimatedUIElement>("AnimatedUIElement", kDefault);
    r.Register<PulseScale>("PulseScale", kDefault);
    r.Register<StatusPanel>("StatusPanel", kDefault);
    r.Register<BatteryBugGuage>("BatteryBugGuage", kDefault);
    r.Register<Recticle>("Recticle", kDefault);
    r.Register<DuveruRecticle>("DuveruRecticle", kDefault);
    r.Register<AmmoInventoryItem>("AmmoInventoryItem", kDefault);
    r.Register<Compass>("Compass", kDefault);
    r.Register<Notebook>("Notebook", kDefault);
    r.Register<LevelMap>("LevelMap", kDefault);
    r.Register<OkPrompt>("OkPrompt", kDefault);
    r.Register<QuestLog>("QuestLog", kDefault);
    r.Register<BlackOutScreen>("BlackOutScreen", kDefault);
    r.Register<ConversationManager>("ConversationManager", kDefault);
    r.Register<ConversationTrigger>("ConversationTrigger", kDefault);
    r.Register<XRayReplacement>("XRayReplacement", kDefault);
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
    AudioManager::ResetStatics();
    BaseCharacter::ResetStatics();
    HealthBar::ResetStatics();
    GameManager::ResetStatics();
    GameSettings::ResetStatics();
    GameState::ResetStatics();
    GameUtils::ResetStatics();
    UIManager::ResetStatics();
    DPad::ResetStatics();
    BatteryBugGuage::ResetStatics();
    ConversationManager::ResetStatics();
    MiniGestureRecognizer::ResetStatics();
}

}  // namespace vovo
