/*
 * Makes the game's component types known to the platform by name and execution order, and resets
 * the statics that classes keep outside their instances. RegisterTypes does its work once per
 * process: it registers the platform's types, then the game's through RegisterGameTypes, and keeps
 * the newly added ones in gRegistered. RegisteredTypes triggers that work on first use and hands
 * out the list, which ComponentReference walks to write its tables. ResetStatics stands apart: it
 * calls the reset of each class it lists and leaves the registration as it is.
 */
#include "game/Registry.h"

#include <algorithm>
#include <mutex>

#include "characters/base/BaseCharacter.h"
#include "characters/base/PatrolPoint.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/bosses/Meneleaus.h"
#include "characters/bosses/Odysseus.h"
#include "characters/bosses/Patroclaus.h"
#include "characters/bosses/TelemonianAias.h"
#include "characters/creatures/DrZadara.h"
#include "characters/creatures/PressureSuitGuy.h"
#include "characters/creatures/Rerevoro.h"
#include "characters/creatures/Squirrel.h"
#include "characters/creatures/VovedeEggPod.h"
#include "characters/creatures/VovedeEggPodTrigger.h"
#include "characters/creatures/VovedeHatchling.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/creatures/Zeus.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/enemies/DaredevOperator.h"
#include "characters/enemies/DaredevScout.h"
#include "characters/enemies/DaredevSurveyor.h"
#include "characters/enemies/DaredevTunneler.h"
#include "characters/hero/GameCam.h"
#include "characters/hero/Vovo.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/kids/GymKid.h"
#include "characters/kids/GymKidSystem.h"
#include "characters/kids/Kid.h"
#include "characters/students/AnselmRutherby.h"
#include "characters/students/BenediktQuenbyCorwin.h"
#include "characters/students/MaxDamage.h"
#include "characters/students/MiloFerrant.h"
#include "characters/students/TobiasOstrand.h"
#include "characters/students/WrenHolloway.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/targeting/TargetableObjectManager.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/DamageInflicter.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/EnergyBeam.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/RangedAmmo.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Shield.h"
#include "characters/weapons/ShieldGenerator.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioTrigger.h"
#include "core/audio/CassetteTape.h"
#include "core/diagnostics/DebugPanel.h"
#include "core/diagnostics/NetworkChecker.h"
#include "core/diagnostics/XRayReplacement.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/Credits.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameState.h"
#include "core/flow/GameUtils.h"
#include "core/flow/LevelRoot.h"
#include "core/flow/SceneTrigger.h"
#include "core/input/MiniGestureRecognizer.h"
#include "core/save/GameSettings.h"
#include "flow/diagnostics/DeveloperSceneScript.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/FreeCam.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/easing/PulseScale.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/Compass.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/KeyUI.h"
#include "interface/hud/MoneyText.h"
#include "interface/hud/OkPrompt.h"
#include "interface/hud/Recticle.h"
#include "interface/hud/StaminaBar.h"
#include "interface/hud/StatusPanel.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Backpack.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/map/LevelMap.h"
#include "interface/overlays/CreditsPanel.h"
#include "interface/overlays/TutorialScreen.h"
#include "interface/screens/DeathPanel.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/Page.h"
#include "interface/screens/QuestLog.h"
#include "interface/screens/SlingshotAmmoScreen.h"
#include "interface/screens/StepKidScreen.h"
#include "interface/store/StorePanel.h"
#include "interface/store/VendingMachine.h"
#include "interface/title/StartScene.h"
#include "interface/title/StartScreenCam.h"
#include "platform/Platform.h"
#include "platform/core/TypeInfo.h"
#include "world/areas/Area.h"
#include "world/areas/AreaLid.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CeilingSurface.h"
#include "world/areas/FloorSurface.h"
#include "world/areas/WallSurface.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingFloor.h"
#include "world/buildings/BuildingFloorTrigger.h"
#include "world/buildings/BuildingFloorWallcap.h"
#include "world/buildings/BuildingRoof.h"
#include "world/buildings/ShadowPlane.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/conversations/ConversationCameraTarget.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/conversations/DialogBox.h"
#include "world/doors/AuditoriumDoorHatch.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/doors/DoorBarricadeTrigger.h"
#include "world/doors/DoorOpener.h"
#include "world/doors/Drawer.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/GymLevel.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/levels/HighSchoolZone3Level.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/levels/PetesHouseLevel.h"
#include "world/lights/FlickerLight.h"
#include "world/lights/ForceField.h"
#include "world/lights/ForceFieldBeam.h"
#include "world/lights/ForceFieldTrigger.h"
#include "world/lights/LightSwitch.h"
#include "world/lights/StageLight.h"
#include "world/props/AuditoriumStage.h"
#include "world/props/Beaker.h"
#include "world/props/BossBook.h"
#include "world/props/Chair.h"
#include "world/props/CharacterMovement.h"
#include "world/props/LightPanelPodium.h"
#include "world/props/Prop.h"
#include "world/props/Rotater.h"
#include "world/props/Teleporter.h"
#include "world/props/Vase.h"
#include "world/props/VasePiece.h"
#include "world/triggers/CameraPathTrigger.h"
#include "world/triggers/QuestItemTrigger.h"

namespace vovo {

namespace {

// Execution order within each pass: the managers that others read when created come first.
enum Order : int {
    // Lower numbers go first, so this script precedes GameManager at -100, which precedes
    // AudioManager at -90. The gaps leave room for a new step between two existing ones.
    kDeveloperScene = -110,  // seeds the records that the managers and the pad read
    kGameManager = -100,     // takes the hero and applies the scene record before anyone reads them
    kAudioManager = -90,     // registers the triggers and becomes Current before events are raised
    // Shared by UIManager, TargetableObjectManager, AreaManager and ConversationManager. The
    // number puts all four after AudioManager and before the kDefault types but sets no order
    // among them, so none of the four can count on it to go before another.
    kManagers = -80,
    // Two types that both have this number are not ordered by it. A component that others must
    // find ready needs a lower one.
    kDefault = 0,
};

// Spells each class name once; the registry refuses a name given twice.
#define VOVO_REGISTER(Type, order) r.Register<Type>(#Type, order)

// Register is a template over the class, so each type here has its header included above. A new
// component needs both its include and a line here; without the line it is missing from
// gRegistered and so from the component reference. The macro turns the class name itself into the
// registered string, so renaming a class also changes the name that scenes and the reference use
// for it.
void RegisterGameTypes(platform::TypeRegistry& r) {
    VOVO_REGISTER(DeveloperSceneScript, kDeveloperScene);
    // Its statics, such as CurrentPlayerCharacter, are read by components like SceneTrigger, so it
    // has to go before them.
    VOVO_REGISTER(GameManager, kGameManager);
    // At -90 it follows GameManager and precedes the kManagers types, so an event one of them
    // raises in the same pass finds the audio triggers registered.
    VOVO_REGISTER(AudioManager, kAudioManager);
    VOVO_REGISTER(UIManager, kManagers);
    VOVO_REGISTER(TargetableObjectManager, kManagers);
    VOVO_REGISTER(AreaManager, kManagers);
    // From here on the types take kDefault, apart from ConversationManager further down. Moving a
    // line within the list does not change the number its type gets.
    VOVO_REGISTER(BaseCharacter, kDefault);
    VOVO_REGISTER(PatrolPoint, kDefault);
    VOVO_REGISTER(Vovo, kDefault);
    // SceneTrigger looks for this component on the main camera to carry its TargetAngle into the
    // next scene.
    VOVO_REGISTER(GameCam, kDefault);
    VOVO_REGISTER(TargetableObject, kDefault);
    VOVO_REGISTER(Sword, kDefault);
    VOVO_REGISTER(Bat, kDefault);
    VOVO_REGISTER(Spear, kDefault);
    VOVO_REGISTER(Scepter, kDefault);
    VOVO_REGISTER(Javelin, kDefault);
    VOVO_REGISTER(Sling, kDefault);
    VOVO_REGISTER(Slingshot, kDefault);
    VOVO_REGISTER(Projectile, kDefault);
    VOVO_REGISTER(Duveru, kDefault);
    VOVO_REGISTER(DamageInflicter, kDefault);
    VOVO_REGISTER(Shield, kDefault);
    VOVO_REGISTER(ShieldGenerator, kDefault);
    VOVO_REGISTER(Odysseus, kDefault);
    VOVO_REGISTER(Agamemnon, kDefault);
    VOVO_REGISTER(Meneleaus, kDefault);
    VOVO_REGISTER(Patroclaus, kDefault);
    VOVO_REGISTER(TelemonianAias, kDefault);
    VOVO_REGISTER(ForceFieldBeam, kDefault);
    VOVO_REGISTER(HighSchoolZone6Level, kDefault);
    VOVO_REGISTER(DaredevOperator, kDefault);
    VOVO_REGISTER(DaredevScout, kDefault);
    VOVO_REGISTER(DaredevSurveyor, kDefault);
    VOVO_REGISTER(DaredevTunneler, kDefault);
    VOVO_REGISTER(CoachBrackett, kDefault);
    VOVO_REGISTER(WrenHolloway, kDefault);
    VOVO_REGISTER(TobiasOstrand, kDefault);
    VOVO_REGISTER(BenediktQuenbyCorwin, kDefault);
    VOVO_REGISTER(AnselmRutherby, kDefault);
    VOVO_REGISTER(MaxDamage, kDefault);
    VOVO_REGISTER(MiloFerrant, kDefault);
    VOVO_REGISTER(AuditoriumKid, kDefault);
    VOVO_REGISTER(Inventory, kDefault);
    VOVO_REGISTER(Backpack, kDefault);
    VOVO_REGISTER(ConsumableItem, kDefault);
    VOVO_REGISTER(ConsumableItemContainer, kDefault);
    VOVO_REGISTER(RangedAmmo, kDefault);
    VOVO_REGISTER(MoneyText, kDefault);
    // Despite its name this one has order 0, not kManagers, so its number does not place it ahead
    // of the other components.
    VOVO_REGISTER(InventoryManager, kDefault);
    VOVO_REGISTER(ItemsScreen, kDefault);
    VOVO_REGISTER(ItemsScreenSlot, kDefault);
    VOVO_REGISTER(SlingshotAmmoScreen, kDefault);
    VOVO_REGISTER(StepKidScreen, kDefault);
    VOVO_REGISTER(VendingMachine, kDefault);
    VOVO_REGISTER(StorePanel, kDefault);
    VOVO_REGISTER(StaminaBar, kDefault);
    VOVO_REGISTER(HealthBar, kDefault);
    VOVO_REGISTER(KeyUI, kDefault);
    VOVO_REGISTER(Door, kDefault);
    VOVO_REGISTER(LightSwitch, kDefault);
    VOVO_REGISTER(Vase, kDefault);
    VOVO_REGISTER(Beaker, kDefault);
    VOVO_REGISTER(FloorSurface, kDefault);
    VOVO_REGISTER(WallSurface, kDefault);
    VOVO_REGISTER(CeilingSurface, kDefault);
    VOVO_REGISTER(Area, kDefault);
    VOVO_REGISTER(AreaLid, kDefault);
    VOVO_REGISTER(Building, kDefault);
    VOVO_REGISTER(BuildingRoof, kDefault);
    VOVO_REGISTER(BuildingFloor, kDefault);
    VOVO_REGISTER(BuildingFloorWallcap, kDefault);
    VOVO_REGISTER(BuildingFloorTrigger, kDefault);
    VOVO_REGISTER(ShadowPlane, kDefault);
    VOVO_REGISTER(LightPanelPodium, kDefault);
    VOVO_REGISTER(AuditoriumStage, kDefault);
    VOVO_REGISTER(StageLight, kDefault);
    // The level types are spread over the list (HighSchoolZone6Level is further up, GymLevel
    // further down), so search all of it before adding one: a second line with the same name is
    // refused.
    VOVO_REGISTER(PetesHouseLevel, kDefault);
    VOVO_REGISTER(HighSchoolZone2Level, kDefault);
    VOVO_REGISTER(AudioTrigger, kDefault);
    VOVO_REGISTER(CassetteTape, kDefault);
    VOVO_REGISTER(CharacterMovement, kDefault);
    VOVO_REGISTER(DoorBarricade, kDefault);
    VOVO_REGISTER(DebugPanel, kDefault);
    VOVO_REGISTER(LevelRoot, kDefault);
    VOVO_REGISTER(MiniGestureRecognizer, kDefault);
    VOVO_REGISTER(NetworkChecker, kDefault);
    VOVO_REGISTER(Rotater, kDefault);
    VOVO_REGISTER(GamePanel, kDefault);
    VOVO_REGISTER(FreeCam, kDefault);
    VOVO_REGISTER(DPad, kDefault);
    VOVO_REGISTER(ButtonPad, kDefault);
    VOVO_REGISTER(CustomButton, kDefault);
    VOVO_REGISTER(AnimatedUIElement, kDefault);
    VOVO_REGISTER(PulseScale, kDefault);
    VOVO_REGISTER(StatusPanel, kDefault);
    VOVO_REGISTER(BatteryBugGuage, kDefault);
    VOVO_REGISTER(Recticle, kDefault);
    VOVO_REGISTER(DuveruRecticle, kDefault);
    VOVO_REGISTER(AmmoInventoryItem, kDefault);
    VOVO_REGISTER(Compass, kDefault);
    VOVO_REGISTER(Notebook, kDefault);
    VOVO_REGISTER(Page, kDefault);
    VOVO_REGISTER(LevelMap, kDefault);
    VOVO_REGISTER(OkPrompt, kDefault);
    VOVO_REGISTER(QuestLog, kDefault);
    VOVO_REGISTER(KidsSavedPage, kDefault);
    VOVO_REGISTER(BlackOutScreen, kDefault);
    // Registers the name only; the fields and the StartScene method that can be called by name
    // come from the table in SceneTrigger::Describe.
    VOVO_REGISTER(SceneTrigger, kDefault);
    VOVO_REGISTER(DeathPanel, kDefault);
    VOVO_REGISTER(Credits, kDefault);
    VOVO_REGISTER(StartScreenCam, kDefault);
    // A component type of its own, not the SceneTrigger method with the same name.
    VOVO_REGISTER(StartScene, kDefault);
    // The one kManagers type registered outside the block at the top. Its number still puts it
    // ahead of the kDefault types listed before it: -80 against 0.
    VOVO_REGISTER(ConversationManager, kManagers);
    VOVO_REGISTER(ConversationTrigger, kDefault);
    VOVO_REGISTER(ConversationCameraTarget, kDefault);
    VOVO_REGISTER(DialogBox, kDefault);
    VOVO_REGISTER(QuestItemTrigger, kDefault);
    VOVO_REGISTER(CameraPathTrigger, kDefault);
    VOVO_REGISTER(TutorialScreen, kDefault);
    VOVO_REGISTER(CreditsPanel, kDefault);
    VOVO_REGISTER(GymLevel, kDefault);
    VOVO_REGISTER(HighSchoolBasementLevel, kDefault);
    VOVO_REGISTER(HighSchoolZone4Level, kDefault);
    VOVO_REGISTER(XRayReplacement, kDefault);
    VOVO_REGISTER(AuditoriumDoorHatch, kDefault);
    VOVO_REGISTER(DoorOpener, kDefault);
    VOVO_REGISTER(Drawer, kDefault);
    VOVO_REGISTER(GarageDoor, kDefault);
    VOVO_REGISTER(DoorBarricadeTrigger, kDefault);
    VOVO_REGISTER(EnergyBeam, kDefault);
    VOVO_REGISTER(Kid, kDefault);
    VOVO_REGISTER(GymKid, kDefault);
    VOVO_REGISTER(GymKidSystem, kDefault);
    VOVO_REGISTER(Chair, kDefault);
    VOVO_REGISTER(Cage, kDefault);
    VOVO_REGISTER(Crystal, kDefault);
    VOVO_REGISTER(HighSchoolZone3Level, kDefault);
    VOVO_REGISTER(FlickerLight, kDefault);
    VOVO_REGISTER(ForceField, kDefault);
    VOVO_REGISTER(ForceFieldTrigger, kDefault);
    VOVO_REGISTER(VasePiece, kDefault);
    VOVO_REGISTER(BossBook, kDefault);
    VOVO_REGISTER(Prop, kDefault);
    VOVO_REGISTER(Teleporter, kDefault);
    VOVO_REGISTER(VovedeEggPod, kDefault);
    VOVO_REGISTER(VovedeEggPodTrigger, kDefault);
    VOVO_REGISTER(VovedeHatchling, kDefault);
    VOVO_REGISTER(VovedeLarge, kDefault);
    VOVO_REGISTER(Squirrel, kDefault);
    VOVO_REGISTER(Rerevoro, kDefault);
    VOVO_REGISTER(Zeus, kDefault);
    VOVO_REGISTER(DrZadara, kDefault);
    VOVO_REGISTER(PressureSuitGuy, kDefault);
}

#undef VOVO_REGISTER

}  // namespace

namespace {
// Filled once, inside RegisterTypes, and not changed after that, so a reference to it stays good
// between calls. It holds bare pointers taken from the registry and does not free them; the type
// infos must live as long as the list is used.
std::vector<const platform::TypeInfoBase*> gRegistered;
}  // namespace

// May be called many times and from several threads: one caller does the work and the others wait
// until it is done. If the work throws, the flag stays unset and the next call starts it again.
void RegisterTypes() {
    static std::once_flag once;
    // Nothing called in here may call RegisterTypes or RegisteredTypes, since entering the same
    // call_once from inside it can deadlock.
    std::call_once(once, [] {
        platform::TypeRegistry& r = platform::TypeRegistry::Instance();
        // A copy, not a reference: it has to keep the state from before the two registration calls
        // for the comparison below. A type already in the registry at this point stays out of
        // gRegistered.
        std::vector<const platform::TypeInfoBase*> before = r.All();
        // Has to come after the snapshot and before the loop, so that the platform's types land in
        // gRegistered along with the game's.
        platform::RegisterPlatformTypes();
        RegisterGameTypes(r);
        // Keeps the order of r.All(). With A in the snapshot and A, B, C in the registry now,
        // gRegistered becomes B, C. The search is linear for each type, a cost paid only once.
        for (const platform::TypeInfoBase* type : r.All())
            if (std::find(before.begin(), before.end(), type) == before.end()) gRegistered.push_back(type);
    });
}

// Registers first, so a caller cannot find the list empty by asking too early. ComponentReference
// relies on this and makes no RegisterTypes call of its own. The result is a reference to the
// shared list, not a copy.
const std::vector<const platform::TypeInfoBase*>& RegisteredTypes() {
    RegisterTypes();
    return gRegistered;
}

// Each class resets its own statics and this only lists the classes, so one that gains static
// state needs a call here too, or its values carry over past the reset. GameSettings, GameState
// and GameUtils are in the list although they are not registered as components. The once flag and
// gRegistered are left alone, so the types stay registered and RegisterTypes does not run its work
// again.
void ResetStatics() {
    AudioManager::ResetStatics();
    BaseCharacter::ResetStatics();
    HealthBar::ResetStatics();
    Inventory::ResetStatics();
    MoneyText::ResetStatics();
    InventoryManager::ResetStatics();
    GameManager::ResetStatics();
    GameSettings::ResetStatics();
    GameState::ResetStatics();
    GameUtils::ResetStatics();
    UIManager::ResetStatics();
    DPad::ResetStatics();
    BatteryBugGuage::ResetStatics();
    ConversationManager::ResetStatics();
    QuestLog::ResetStatics();
    LevelMap::ResetStatics();
    HighSchoolBasementLevel::ResetStatics();
    HighSchoolZone2Level::ResetStatics();
    KidsSavedPage::ResetStatics();
    MiniGestureRecognizer::ResetStatics();
    AreaManager::ResetStatics();
}

}  // namespace vovo
