// The game manager's scene taps: each point the controls leave is a fat ray into the scene, whose
// hits are sorted by kind and offered in a fixed priority until one is handled; and the swipes that
// turn the camera.
#include <array>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/input/MiniGestureRecognizer.h"
#include "core/save/GameSettings.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/Notebook.h"
#include "interface/store/VendingMachine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "world/areas/WallSurface.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/doors/Drawer.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/lights/LightSwitch.h"
#include "world/lights/StageLight.h"
#include "world/props/Beaker.h"
#include "world/props/LightPanelPodium.h"
#include "world/props/Vase.h"

using platform::Object;
using platform::RaycastHit;
using platform::Vec3;

namespace {
constexpr float kTapRadius = 1;
constexpr float kTapLength = 200;
constexpr float kSwitchRadius = 0.5f;
constexpr float kSwitchLength = 100;
constexpr float kItemSightLength = 120;
constexpr float kDoorBelowHero = 1;
constexpr float kTapLockSeconds = 0.25f;
constexpr float kDoubleTapSeconds = 0.5f;

// The kinds of tapped things, in the order their hits are offered.
enum TapList {
    // Each value is an index into tapLists, and tapScene walks that array from the start. Moving a
    // name therefore changes its priority, and TapListCount must stay last because it sizes the
    // array.
    Characters,
    Gates,
    ClosedDoors,
    ClosedDrawers,
    Vases,
    ItemContainers,
    LooseItems,
    OpenDoors,
    OpenDrawers,
    LightSwitches,
    Others,  // the podium, beakers, stage lights and vending machines, in hit order
    TapListCount
};

// Kept between taps so that a tap allocates nothing once they have grown.
std::array<std::vector<RaycastHit>, TapListCount> tapLists;

// Casts skip trigger volumes, so a walk-in trigger in front of a switch cannot swallow its tap.
constexpr auto kSolid = platform::QueryTriggers::Ignore;

// The tests are independent, so an object with several of these components enters several lists
// and may be offered more than once. The list decides only when a hit is offered; handleRayCastHit
// looks at the components afresh.
void SortHit(const RaycastHit& hit, const platform::Ray& ray) {
    Object& o = hit.Object();
    if (LightSwitch* sw = o.GetComponent<LightSwitch>()) {
        // The switch counts only when a thinner cast along the same ray meets it first.
        RaycastHit first;
        // This cast reaches 100 while the tap itself reaches 200, so a switch farther off than the
        // shorter range is not listed.
        if (platform::Physics::SphereCast(ray.Origin, kSwitchRadius, ray.Direction, first, kSwitchLength,
                                          platform::Layers::kAll, kSolid) &&
            first.Object().GetComponent<LightSwitch>() == sw)
            tapLists[LightSwitches].push_back(hit);
    }
    if (Door* door = o.GetComponent<Door>()) {
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        // Doors well below the hero are left out. With the hero at height 3, a door at 2.5 counts
        // and one at 2 does not. Without a hero the height is not tested.
        if (!hero || door->GetTransform().Position().y > hero->GetTransform().Position().y - kDoorBelowHero)
            tapLists[door->IsOpen() ? OpenDoors : ClosedDoors].push_back(hit);
    }
    if (Drawer* drawer = o.GetComponent<Drawer>())
        tapLists[drawer->IsOpen ? OpenDrawers : ClosedDrawers].push_back(hit);
    if (o.GetComponent<DoorBarricade>()) tapLists[Gates].push_back(hit);
    if (o.GetComponent<BaseCharacter>()) tapLists[Characters].push_back(hit);
    if (o.GetComponent<Vase>()) tapLists[Vases].push_back(hit);
    if (o.GetComponent<ConsumableItemContainer>()) tapLists[ItemContainers].push_back(hit);
    if (o.GetComponent<ConsumableItem>()) {
        // An item counts only when nothing stands in front of it but the item itself, and no wall.
        RaycastHit sight;
        if (platform::Physics::Raycast(ray.Origin, ray.Direction, sight, kItemSightLength,
                                       platform::Layers::kAll, kSolid) &&
            !sight.Object().GetComponent<WallSurface>())
            tapLists[LooseItems].push_back(hit);
    }
    if (o.GetComponent<LightPanelPodium>() || o.GetComponent<Beaker>() || o.GetComponent<StageLight>() ||
        o.GetComponent<VendingMachine>())
        tapLists[Others].push_back(hit);
}

ItemsScreen* TheItemsScreen() {
    InventoryManager* screens = InventoryManager::Current();
    return screens ? screens->ItemsScreen.Get() : nullptr;
}

// Does not touch the container an item may lie in; the caller that takes from a container has to
// empty it itself.
void TakeItem(BaseCharacter& hero, ConsumableItem& item) {
    if (Inventory* inventory = hero.Inventory.Get()) inventory->AddInventoryItem(&item, true);
    if (ItemsScreen* items = TheItemsScreen()) items->AutoSetQuickslot();
    hero.PlayInventoryEffect();
}

}  // namespace

// A UI, notebook or inventory screen that does not exist blocks nothing; only one that is there
// and showing does. The canClickSceneObject flag carries the short rest that lockSceneTaps starts.
bool GameManager::sceneTapsAllowed() const {
    UIManager* ui = uiManager.Get();
    if (ui && ui->DebugPanel && ui->DebugPanel->GetObject().ActiveInHierarchy()) return false;
    if (!canClickSceneObject) return false;
    if (ui && ui->Notebook && ui->Notebook->IsShowing()) return false;
    InventoryManager* screens = InventoryManager::Current();
    return !(screens && screens->IsShowing());
}

void GameManager::updateInput() {
    std::vector<platform::Vec2> points = GameUtils::GetInputPoints();
    // Called before the test for an empty list, so the UI also hears of frames without any point,
    // and of points that the scene will not accept.
    if (UIManager* ui = uiManager.Get()) ui->CheckPoints(points);
    if (points.empty() || !sceneTapsAllowed()) return;
    for (const platform::Vec2& point : points) {
        // False means no main camera or nothing met by the cast; then the next finger gets its
        // chance and no lock is set.
        if (!tapScene(point)) continue;
        // Whatever the ray met, handled or not, scene taps rest a moment and the other fingers of
        // this frame are dropped.
        lockSceneTaps();
        return;
    }
}

void GameManager::lockSceneTaps() {
    canClickSceneObject = false;
    Schedule(&GameManager::AllowSceneObjectClick, kTapLockSeconds);
}

// True when the tap's cast hit anything at all.
bool GameManager::tapScene(const platform::Vec2& point) {
    platform::Camera* cam = platform::Camera::Main();
    if (!cam) return false;
    const platform::Ray ray = cam->ScreenPointToRay(point);
    std::vector<RaycastHit> hits = platform::Physics::SphereCastAll(
        ray.Origin, kTapRadius, ray.Direction, kTapLength, platform::Layers::kAll, kSolid);
    if (hits.empty()) return false;
    // The lists outlive the tap, so hits left from the previous one would be offered again if they
    // were not cleared.
    for (auto& list : tapLists)
        list.clear();
    for (const RaycastHit& hit : hits)
        SortHit(hit, ray);
    // Priority goes by kind and not by distance. If the ray meets an open door and a loose item,
    // the item is offered first because LooseItems comes before OpenDoors. Within one list the
    // order is that of the cast.
    for (const auto& list : tapLists)
        for (const RaycastHit& hit : list)
            if (handleRayCastHit(hit)) return true;
    return true;
}

// A tapped vase or beaker becomes the hero's target, or stops being it; no event, no stance.
void GameManager::toggleTarget(Object& tapped) {
    BaseCharacter* hero = CurrentPlayerCharacter.Get();
    auto* target = tapped.GetComponent<TargetableObject>();
    // Nothing changes without a hero or a target component, yet the callers still count the tap as
    // handled.
    if (!hero || !target) return;
    if (hero->CombatTarget.Get() == target)
        hero->CombatTarget = nullptr;
    else
        hero->CombatTarget = target;
}

// Returns true to end the tap and false to let the remaining hits be offered. The branches follow
// their own order, so an object with several components is treated as the first kind that returns.
// A character that is not targetable falls through to the later branches.
bool GameManager::handleRayCastHit(const RaycastHit& hit) {
    Object& o = hit.Object();
    BaseCharacter* hero = CurrentPlayerCharacter.Get();
    UIManager* ui = uiManager.Get();

    if (auto* character = o.GetComponent<BaseCharacter>()) {
        TargetableObject* target = character->TargetableObject.Get();
        if (target && target->IsTargetable) {
            // Friends and the dead use up the tap without becoming targets. The hero is the
            // exception that does something: two quick taps on him open the inventory.
            if (!character->IsEnemy || character->Dead) {
                if (character == hero) {
                    float now = platform::Time::TimeSinceLevelLoad();
                    if (now - lastTimeTappedVovo < kDoubleTapSeconds)
                        if (InventoryManager* screens = InventoryManager::Current()) screens->Show();
                    lastTimeTappedVovo = now;
                }
                return true;
            }
            if (!hero) return true;
            if (hero->CombatTarget.Get() != target) {
                // The event depends on whether there was a target before, so it has to be chosen
                // before CombatTarget is overwritten.
                GameUtils::TriggerEvent(hero->CombatTarget ? GameEvents::PlayerTargetSwitch
                                                           : GameEvents::PlayerTargetAcquired);
                hero->CombatTarget = target;
                hero->SetCombatStance();
                if (Object* marker = CombatSelectorMarker.Get()) marker->SetActive(true);
                return true;
            }
            ButtonPad* pad = ui && ui->GamePanel ? ui->GamePanel->ButtonPad.Get() : nullptr;
            // Tapping the present target again lets it go. The stance is reset only when the
            // sprint button is the active one.
            if (pad && pad->ActiveButton && pad->ActiveButton == pad->SprintButton)
                hero->SetDefaultIdleStance();
            hero->CombatTarget = nullptr;
            return true;
        }
    }
    if (auto* gate = o.GetComponent<DoorBarricade>()) {
        // A temporary gate takes the tap but stays up; BreakDownTemporaryBarricades is what brings
        // that kind down.
        if (!gate->Temporary) gate->BreakDown();
        return true;
    }
    if (auto* door = o.GetComponent<Door>()) {
        // A door with Teleport set is handled as a vent and is not toggled. Other doors are
        // toggled with the camera's position, not the hero's.
        if (door->Teleport) {
            TapVent(*door);
        } else if (platform::Camera* cam = platform::Camera::Main()) {
            door->Toggle(cam->GetTransform().Position());
        }
        return true;
    }
    if (auto* drawer = o.GetComponent<Drawer>()) {
        // The target is picked from the old state, so the flag must be flipped afterwards. Flipped
        // first, an open drawer would be sent to its open position again.
        drawer->targetPosition = drawer->IsOpen ? drawer->closedPosition : drawer->openPosition;
        drawer->IsOpen = !drawer->IsOpen;
        return true;
    }
    if (o.GetComponent<Vase>()) {
        toggleTarget(o);
        return true;
    }
    if (auto* container = o.GetComponent<ConsumableItemContainer>()) {
        ConsumableItem* item = container->Item.Get();
        // An empty container, or a missing hero, does not end the tap: the later branches are
        // tried, and if none fits, the next hit is offered.
        if (item && hero) {
            TakeItem(*hero, *item);
            // Clearing the link keeps a second tap on the container from adding the same item
            // again.
            container->Item = nullptr;
            return true;
        }
    }
    if (auto* item = o.GetComponent<ConsumableItem>()) {
        // An item the hero cannot take without a backpack still uses up the tap, so nothing behind
        // it reacts.
        if (hero && (hero->WearingBackpack || ConsumableItem::TakenWithoutBackpack(item->Type))) {
            item->AllowRotate = false;
            TakeItem(*hero, *item);
        }
        return true;
    }
    if (auto* sw = o.GetComponent<LightSwitch>()) {
        sw->Toggle();
        return true;
    }
    if (o.GetComponent<LightPanelPodium>()) {
        platform::Log::Debug("Setting Light Drop Camera");
        if (auto* level = platform::FindObjectOfType<HighSchoolZone2Level>()) {
            level->SetLightDropCamera();
            platform::Log::Debug("Setting Light Drop Camera");
        }
        // False lets the hits that are left be offered too. The tap is still locked afterwards,
        // because tapScene returns true once its cast has met anything.
        return false;
    }
    if (auto* light = o.GetComponent<StageLight>()) {
        if (auto* level = platform::FindObjectOfType<HighSchoolZone2Level>())
            level->ReleaseStageLight(*light);
        return false;
    }
    if (o.GetComponent<Beaker>()) {
        toggleTarget(o);
        return true;
    }
    if (auto* machine = o.GetComponent<VendingMachine>()) {
        // The machine gives a soda only when it is on the hero's layer; otherwise the tap is used
        // up without effect.
        if (hero && o.Layer() == hero->GetObject().Layer()) machine->SpawnSoda();
        return true;
    }
    return false;
}

void GameManager::HandleSwipe(SwipeDirection direction) {
    // Before any settings exist, the default value of a fresh GameSettings decides.
    bool allowed = GameSettings::Current ? GameSettings::Current->SwipeToRotateCamera
                                         : GameSettings{}.SwipeToRotateCamera;
    UIManager* ui = uiManager.Get();
    if (!allowed || !ui) return;
    // Swipes in other directions leave the camera alone.
    if (direction == SwipeDirection::Right) ui->RotateCameraRight();
    if (direction == SwipeDirection::Left) ui->RotateCameraLeft();
}
