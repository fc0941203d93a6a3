/*
 * Runs the house's story through timers, scene events and one height check per frame. OnStart
 * tells from where Saffi stands whether the opening has been played, and either starts it or sets
 * up the state it leaves behind. The opening ends by parking the family far away, which is the
 * very mark OnStart looks for. In the back yard ReleaseSquirrel reschedules itself until its list
 * is used up, then SquirrelCheck polls until the squirrels are dead, starts the music and saves.
 * Every change to the upper storey passes through setSecondFloorShown.
 */
#include "world/levels/PetesHouseLevel.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/Squirrel.h"
#include "characters/targeting/TargetableObject.h"
#include "core/audio/AudioTrigger.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/items/ConsumableItem.h"
#include "interface/overlays/TutorialScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/areas/Area.h"
#include "world/buildings/BuildingFloor.h"
#include "world/buildings/BuildingFloorWallcap.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/Door.h"
#include "world/levels/LevelScriptHelpers.h"
#include "world/lights/LightSwitch.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Object;
using platform::Vec3;

namespace {
using level_script::AgentOf;
using level_script::BlackOut;
using level_script::CharacterOf;
using level_script::QuickSlot;
using level_script::SetActive;
// These must match the scene's object names exactly, spaces and number endings included; OnCreate
// logs each one it cannot find.
constexpr const char* kOuterDoors[] = {"door: front door",        "door: dining to outside door",
                                       "door: kitchen hall door", "door: garage door",
                                       "door: tall fence.001",    "door: tall fence"};
// Doubles as the mark that the opening is over. It lies 1500 units from the origin, and OnStart
// compares that length with kParkedFamilyDistance, so this point must stay farther out than that
// limit or the opening would play again.
const Vec3 kParkedFamily{0, 0, 1500};
// Keeps the storey from flickering when the hero stands near the marker. With the marker at height
// 3 it hides below 3 and shows above 3.25, and in between it stays as it was.
constexpr float kSwitchHysteresis = 0.25f;
constexpr float kSquirrelSweepRadius = 100;
constexpr float kSuitRunDistance = 50;
constexpr float kOuterDoorsPollSeconds = 0.5f;

Object* Named(const char* name) {
    return platform::World::Current()->Find(name);
}

// Returns null both when the object is missing and when it lacks the component, so callers cannot
// tell the two apart.
template <class T>
T* NamedComponent(const char* name) {
    Object* o = Named(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Clears the route as well as the flag, so there are no points left to walk if patrolling is
// turned on again.
void StopPatrolling(BaseCharacter& c) {
    c.PatrolPoints.clear();
    c.IsPatrolling = false;
}

// The agent is switched off before the move, since an active one steers the transform itself and
// might hold the character back.
void Park(BaseCharacter* c) {
    if (!c) return;
    if (platform::NavAgent* agent = AgentOf(*c)) agent->SetEnabled(false);
    c->GetTransform().SetPosition(kParkedFamily);
}

// Adds one direction only; rooms that should know each other need two calls. Repeated calls would
// add the same neighbour twice, as nothing filters duplicates.
void AddNeighbor(Area* area, Area* neighbor) {
    if (area && neighbor) area->Neighbors.push_back(neighbor);
}

// The link is mutual but the layer is not: the first area takes the layer of the second. Swapping
// the arguments would change which layer the pair ends up on.
void Link(Area* a, Area* b) {
    if (!a || !b) return;
    a->LinkedArea = b;
    b->LinkedArea = a;
    a->SetLayer(b->Layer());
}
}  // namespace

// Lists what the scene can fill in and the methods that can be called by name. The floors, wall
// caps, doors and the full squirrel list are missing here because OnCreate finds them itself.
void PetesHouseLevel::Describe(platform::TypeInfo<PetesHouseLevel>& t) {
    t.Summary("The story script of Vovo's house and garden.");
    t.Field("SwitchHeightMarker", &PetesHouseLevel::SwitchHeightMarker);
    t.Field("ShadowPlane1", &PetesHouseLevel::ShadowPlane1);
    t.Field("DaredevPressureSuit1", &PetesHouseLevel::DaredevPressureSuit1);
    t.Field("DaredevPressureSuit2", &PetesHouseLevel::DaredevPressureSuit2);
    t.Field("LevelMusicTrigger", &PetesHouseLevel::LevelMusicTrigger);
    t.Field("SquirrelMusicTrigger", &PetesHouseLevel::SquirrelMusicTrigger);
    t.Field("SweetBread", &PetesHouseLevel::SweetBread);
    t.Field("MrsLindqvistConversationTrigger", &PetesHouseLevel::MrsLindqvistConversationTrigger);
    t.Field("OpeningCameraPathTrigger", &PetesHouseLevel::OpeningCameraPathTrigger);
    t.Field("OpeningCameraPathTrigger2", &PetesHouseLevel::OpeningCameraPathTrigger2);
    t.Field("OpeningTargetPathTrigger", &PetesHouseLevel::OpeningTargetPathTrigger);
    t.Field("IntroText", &PetesHouseLevel::IntroText);
    t.Field("IsoldeConversationTrigger", &PetesHouseLevel::IsoldeConversationTrigger);
    t.Field("IsoldeThrelkeld", &PetesHouseLevel::IsoldeThrelkeld);
    t.Field("SaffiThrelkeld", &PetesHouseLevel::SaffiThrelkeld);
    t.Field("IsoldeThrelkeldTarget", &PetesHouseLevel::IsoldeThrelkeldTarget);
    t.Field("TutorialScreen", &PetesHouseLevel::TutorialScreen);
    t.Field("SquirrelCameraPathTrigger", &PetesHouseLevel::SquirrelCameraPathTrigger);
    t.Field("Squirrels", &PetesHouseLevel::Squirrels);
    t.Field("TreeBase", &PetesHouseLevel::TreeBase);
    t.Field("ZeusPathAnimator", &PetesHouseLevel::ZeusPathAnimator);
    t.Method("HandleConversationFinished", &PetesHouseLevel::HandleConversationFinished);
    t.Method("DuveruDoorCheck", &PetesHouseLevel::DuveruDoorCheck);
    t.Method("PlayNormalLevelMusic", &PetesHouseLevel::PlayNormalLevelMusic);
    t.Method("PlayOpeningPath", &PetesHouseLevel::PlayOpeningPath);
    t.Method("HideGamePanel", &PetesHouseLevel::HideGamePanel);
    t.Method("FadeInBlack", &PetesHouseLevel::FadeInBlack);
    t.Method("EndIntroText", &PetesHouseLevel::EndIntroText);
    t.Method("HideIntroText", &PetesHouseLevel::HideIntroText);
    t.Method("PlayZeusPath", &PetesHouseLevel::PlayZeusPath);
    t.Method("EndOpeningPath", &PetesHouseLevel::EndOpeningPath);
    t.Method("ShowControls", &PetesHouseLevel::ShowControls);
    t.Method("PlayIsoldeConversation", &PetesHouseLevel::PlayIsoldeConversation);
    t.Method("BeginBackYardPath", &PetesHouseLevel::BeginBackYardPath);
    t.Method("PlaySquirrelMusic", &PetesHouseLevel::PlaySquirrelMusic);
    t.Method("EndBackYardPath", &PetesHouseLevel::EndBackYardPath);
    t.Method("SetSquirrelTargets", &PetesHouseLevel::SetSquirrelTargets);
    t.Method("HideSecondFloor", &PetesHouseLevel::HideSecondFloor);
    t.Method("ShowSecondFloor", &PetesHouseLevel::ShowSecondFloor);
    t.Method("SweetbreadCheck", &PetesHouseLevel::SweetbreadCheck);
    t.Method("DaredevPressureSuitRun", &PetesHouseLevel::DaredevPressureSuitRun);
    t.Method("DisableDaredevPressureSuits", &PetesHouseLevel::DisableDaredevPressureSuits);
    t.Method("ReleaseSquirrel", &PetesHouseLevel::ReleaseSquirrel);
    t.Method("SquirrelCheck", &PetesHouseLevel::SquirrelCheck);
    t.Method("HideSecondFloorWallCap", &PetesHouseLevel::HideSecondFloorWallCap);
    t.Method("OuterDoorsCheck", &PetesHouseLevel::OuterDoorsCheck);
}

// ---- the house's set-up -----------------------------------------------------------------------

void PetesHouseLevel::OnCreate() {
    // Any of these may come back empty; the code that shows and hides the storey tests each part
    // on its own and carries on with the rest.
    SecondFloor = NamedComponent<BuildingFloor>("building-floor: Second Floor");
    SecondFloorExterior = Named("outside: Second Floor Exterior");
    FirstFloorWallCap = NamedComponent<BuildingFloorWallcap>("building-floor-wall-cap: First Floor Wall Cap");
    SecondFloorWallCap =
        NamedComponent<BuildingFloorWallcap>("building-floor-wall-cap: Second Floor Wall Cap.001");
    if (Object* lid = Named("area-lid: Laundry room lid")) lid->SetActive(false);
    if (Object* sword = Named("prop: sword")) sword->SetActive(false);
    // Emptied first so that a repeated call cannot list a door twice. A missing door is only
    // logged, and the remaining ones are still locked.
    doorsToLockUntilDuveru.clear();
    for (const char* name : kOuterDoors)
        if (Door* door = NamedComponent<Door>(name))
            doorsToLockUntilDuveru.push_back(door);
        else
            platform::Log::Warning(std::string("PetesHouseLevel: no outer door named ") + name);
    linkAreas();
    // This list decides when the yard is cleared, whereas the Squirrels field holds those that
    // ReleaseSquirrel sends out. The search has no true argument, so squirrels hidden at this
    // moment are not counted.
    allSquirrels.clear();
    for (Squirrel* s : GetObject().GetWorld().FindObjectsOfType<Squirrel>())
        allSquirrels.push_back(s);
}

// Joins the two-storey rooms into pairs and fills in which rooms border on which. Areas that are
// not found are skipped by Link and AddNeighbor, so one missing room does not stop the others.
void PetesHouseLevel::linkAreas() {
    Area* greatRoom = NamedComponent<Area>("area-room: Great Room");
    Area* greatRoomUp = NamedComponent<Area>("area-room: Great Room Second Floor");
    Area* cabin = NamedComponent<Area>("area-room: Cabin");
    Area* stairwell = NamedComponent<Area>("area-room: Cabin Stairwell");
    Link(greatRoom, greatRoomUp);
    Link(cabin, stairwell);
    // The stairwell is linked to the cabin and gives up its own switch and light, while the
    // cabin's are left as they are.
    if (stairwell) {
        if (auto* sw = stairwell->GetObject().GetComponentInChildren<LightSwitch>())
            sw->GetObject().SetActive(false);
        if (auto* light = stairwell->GetObject().GetComponentInChildren<platform::Light>())
            light->GetObject().SetActive(false);
    }
    if (greatRoomUp)
        if (auto* light = greatRoomUp->GetObject().GetComponentInChildren<platform::Light>())
            light->GetObject().SetActive(false);
    Area* piano = NamedComponent<Area>("area-room: Piano Room");
    Area* wine = NamedComponent<Area>("area-room: Wine Area");
    Area* kitchen = NamedComponent<Area>("area-room: Kitchen");
    Area* dining = NamedComponent<Area>("area-room: Dining Room");
    // Great Room is listed under Piano Room, and the upper Great Room under the lower, in one
    // direction only. The pairs of wine and piano, kitchen and wine, dining and wine, and kitchen
    // and great room are entered both ways.
    AddNeighbor(piano, greatRoom);
    AddNeighbor(greatRoom, greatRoomUp);
    AddNeighbor(wine, piano);
    AddNeighbor(piano, wine);
    AddNeighbor(kitchen, wine);
    AddNeighbor(wine, kitchen);
    AddNeighbor(dining, wine);
    AddNeighbor(wine, dining);
    AddNeighbor(kitchen, greatRoom);
    AddNeighbor(greatRoom, kitchen);
    // Must come after Link, which has just given the great room the layer of its upper half. Read
    // any earlier, the shadow plane would get the old layer.
    if (ShadowPlane1 && greatRoom) ShadowPlane1->SetLayer(greatRoom->Layer());
}

void PetesHouseLevel::OnStart() {
    // Brings the renderers, colliders and the visible flag into agreement before OnUpdate starts
    // comparing heights.
    showSecondFloor();
    Schedule(&PetesHouseLevel::SweetbreadCheck, 0.5f);
    // The answer comes from Saffi's position and not from a stored flag. Parked at (0, 0, 1500)
    // she is 1500 units out, which counts as played; without Saffi the result is false and the
    // opening starts.
    alreadyPlayedOpening =
        SaffiThrelkeld && glm::length(SaffiThrelkeld->GetTransform().Position()) > kParkedFamilyDistance;
    // Recreates what the opening leaves behind: no wall cap, no intro text and no patrols. The
    // agents stop writing positions, so they cannot carry the two away from where they are parked.
    if (alreadyPlayedOpening) {
        SetActive(SecondFloorWallCap.Get(), false);
        if (IntroText) IntroText->SetActive(false);
        for (BaseCharacter* c : {IsoldeThrelkeld.Get(), SaffiThrelkeld.Get()}) {
            if (!c) continue;
            StopPatrolling(*c);
            if (platform::NavAgent* agent = AgentOf(*c)) agent->SetUpdatePosition(false);
        }
    } else {
        Schedule(&PetesHouseLevel::PlayOpeningPath, 0.1f);
    }
    // The first check comes at 1 s and sets the locks either way. The repeating check follows at
    // 1.5 s and every half second after that.
    Schedule(&PetesHouseLevel::DuveruDoorCheck, 1);
    // Owning both items later opens the doors too, not only at the two fixed checks.
    ScheduleRepeating(&PetesHouseLevel::OuterDoorsCheck, 1 + kOuterDoorsPollSeconds, kOuterDoorsPollSeconds);
}

// ---- the outer doors --------------------------------------------------------------------------

bool PetesHouseLevel::outerDoorsOpenable() const {
    // A missing hero or button pad counts as not openable, so in doubt the doors stay locked. Both
    // conditions must hold at once: a usable Duveru and the backpack on.
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ButtonPad* pad = GetObject().GetWorld().FindObjectOfType<ButtonPad>();
    return hero && pad && pad->CanUseDuveru() && hero->WearingBackpack;
}

// Writes the lock in both directions, so a call made while the hero is not wearing the backpack
// locks the doors again.
void PetesHouseLevel::DuveruDoorCheck() {
    bool locked = !outerDoorsOpenable();
    for (const auto& door : doorsToLockUntilDuveru)
        if (door) door->Locked = locked;
}

// Does nothing until the doors may open, then unlocks them and cancels its own repetition. Taking
// the backpack off later does not lock them through this timer.
void PetesHouseLevel::OuterDoorsCheck() {
    if (!outerDoorsOpenable()) return;
    DuveruDoorCheck();
    Cancel(&PetesHouseLevel::OuterDoorsCheck);
}

// ---- the opening ------------------------------------------------------------------------------

void PetesHouseLevel::PlayOpeningPath() {
    // The camera's path and the path of its target are started together so that they run in step.
    if (OpeningCameraPathTrigger) OpeningCameraPathTrigger->Trigger();
    if (OpeningTargetPathTrigger) OpeningTargetPathTrigger->Trigger();
    HideGamePanel();
    if (ItemsScreenSlot* slot = QuickSlot()) slot->Hide();
    // Hides the panel a second time after one second, in case it was shown again while the path
    // was starting.
    Schedule(&PetesHouseLevel::HideGamePanel, 1);
}

void PetesHouseLevel::HideGamePanel() {
    if (GamePanel* panel = GamePanel::Current()) panel->Hide();
}

// The change from the first camera path to the second is put one second after the fade begins, so
// that it falls behind the black screen.
void PetesHouseLevel::FadeInBlack() {
    if (BlackOutScreen* screen = BlackOut()) screen->FadeIn();
    Schedule(&PetesHouseLevel::EndIntroText, 1);
}

// The first path's animator is stopped before the second path is triggered, otherwise both could
// be moving the camera. The black screen is lifted last, when the new path has taken over.
void PetesHouseLevel::EndIntroText() {
    if (IntroText) IntroText->SetActive(false);
    if (OpeningCameraPathTrigger && OpeningCameraPathTrigger->CameraPath)
        if (auto* animator =
                OpeningCameraPathTrigger->CameraPath->GetComponent<platform::CameraPathAnimator>())
            animator->Stop();
    if (OpeningCameraPathTrigger2) OpeningCameraPathTrigger2->Trigger();
    if (BlackOutScreen* screen = BlackOut()) screen->FadeOut();
}

// Hides the game panel only; the intro text itself is switched off by EndIntroText.
void PetesHouseLevel::HideIntroText() {
    HideGamePanel();
}

void PetesHouseLevel::PlayZeusPath() {
    if (ZeusPathAnimator) ZeusPathAnimator->Play();
}

// Ends the camera path and moves the family out of the house. The controls return 1.25 seconds
// later.
void PetesHouseLevel::EndOpeningPath() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    Schedule(&PetesHouseLevel::ShowControls, 1.25f);
    // Parking Saffi is what tells OnStart on a later visit that the opening has been played. Her
    // route is cleared as well so that she has nowhere to walk back to.
    if (BaseCharacter* saffi = SaffiThrelkeld.Get()) {
        Park(saffi);
        StopPatrolling(*saffi);
    }
    Park(IsoldeThrelkeld.Get());
}

// Undoes the hiding done by PlayOpeningPath, for the game panel and the quick slot alike, before
// the tutorial appears.
void PetesHouseLevel::ShowControls() {
    if (UIManager* ui = UIManager::Current()) ui->ShowGamePanel();
    if (ItemsScreenSlot* slot = QuickSlot()) slot->Show();
    if (TutorialScreen) TutorialScreen->Show();
}

// Freezes Isolde in place for the talk. Her agent is off and her route gone before she is moved,
// so neither can draw her away from the target spot.
void PetesHouseLevel::PlayIsoldeConversation() {
    BaseCharacter* isolde = IsoldeThrelkeld.Get();
    if (!isolde) return;
    isolde->CanMove = false;
    isolde->SlowMove = true;
    if (platform::NavAgent* agent = AgentOf(*isolde)) agent->SetEnabled(false);
    StopPatrolling(*isolde);
    if (IsoldeThrelkeldTarget)
        isolde->GetTransform().SetPosition(IsoldeThrelkeldTarget->GetTransform().Position());
    // The point looked at has her own height, so she turns without tilting. Standing at (4, 1, 3),
    // she faces (0, 1, 0), the scene's vertical axis.
    isolde->GetTransform().LookAt(Vec3(0, isolde->GetTransform().Position().y, 0));
    if (IsoldeConversationTrigger) IsoldeConversationTrigger->StartConversation();
}

// ---- the neighbour ----------------------------------------------------------------------------

void PetesHouseLevel::SweetbreadCheck() {
    // Hides the sweet bread until the neighbour has been spoken to; a missing conversation trigger
    // counts as not spoken to.
    bool talked = MrsLindqvistConversationTrigger && MrsLindqvistConversationTrigger->HasBeenTriggered();
    if (!talked && SweetBread) SweetBread->GetObject().SetActive(false);
    // Counts as played when the trigger has fired or its object is no longer active. A missing
    // trigger counts as not played, and the suits are left alone.
    bool backYardPlayed =
        SquirrelCameraPathTrigger && (SquirrelCameraPathTrigger->Triggered() ||
                                      !SquirrelCameraPathTrigger->GetObject().ActiveInHierarchy());
    if (!backYardPlayed) return;
    // Repeats the suits' exit for a yard scene that is already over: they let go of what they hold
    // and run, and are hidden one second later.
    DaredevPressureSuitRun();
    Schedule(&PetesHouseLevel::DisableDaredevPressureSuits, 1);
}

void PetesHouseLevel::HandleConversationFinished(const std::string& conversationName) {
    platform::Log::Debug("PetesHouseLevel heard the end of " + conversationName);
    // The name is compared letter by letter, so the spelling here has to equal the one the
    // conversation reports. The heart count limits the gift: with 3 hearts the bread appears and
    // the game is saved, with 4 nothing happens.
    if (conversationName != "Mrs Lindqvist Conersation" || HealthBar::NumHearts > 3) return;
    SetActive(SweetBread.Get(), true);
    GameManager::SaveGameState();
}

// ---- the back yard ----------------------------------------------------------------------------

void PetesHouseLevel::BeginBackYardPath() {
    // The delay counts from the start of the camera path, so a change in that path's timing needs
    // a matching change here.
    Schedule(&PetesHouseLevel::PlaySquirrelMusic, 10.6f);
}

void PetesHouseLevel::PlaySquirrelMusic() {
    if (SquirrelMusicTrigger) SquirrelMusicTrigger->Play(1);
}

// The suits are hidden at once, without the one second that SweetbreadCheck allows, and the first
// squirrel is released in the same call.
void PetesHouseLevel::EndBackYardPath() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    DisableDaredevPressureSuits();
    ReleaseSquirrel();
}

// Each suit heads 50 units along x from where it stands. Held items are released now, before
// DisableDaredevPressureSuits hides their carriers.
void PetesHouseLevel::DaredevPressureSuitRun() {
    for (BaseCharacter* suit : {DaredevPressureSuit1.Get(), DaredevPressureSuit2.Get()}) {
        if (!suit) continue;
        if (platform::NavAgent* agent = AgentOf(*suit))
            agent->SetDestination(suit->GetTransform().Position() + Vec3(1, 0, 0) * kSuitRunDistance);
        suit->ReleaseHoldingItems();
    }
}

void PetesHouseLevel::DisableDaredevPressureSuits() {
    for (BaseCharacter* suit : {DaredevPressureSuit1.Get(), DaredevPressureSuit2.Get()})
        SetActive(suit, false);
}

// Aims at the hero's position at this moment; the destination is not updated here as he moves on.
// A squirrel without a BaseCharacter gets no target but still makes its sphere check.
void PetesHouseLevel::SetSquirrelTargets() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero) return;
    for (const auto& squirrel : Squirrels) {
        if (!squirrel) continue;
        if (BaseCharacter* c = CharacterOf(squirrel.Get())) {
            c->CombatTarget = hero->GetComponent<TargetableObject>();
            if (platform::NavAgent* agent = AgentOf(*c))
                agent->SetDestination(hero->GetTransform().Position());
        }
        squirrel->SphereCheck();
    }
}

// Sends out one squirrel per call and then schedules itself. With three in the list, calls one to
// three release them and the fourth goes over to SquirrelCheck; an empty list gets there straight
// away.
void PetesHouseLevel::ReleaseSquirrel() {
    if (currentSquirrelIndex >= static_cast<int>(Squirrels.size())) {
        SquirrelCheck();
        return;
    }
    Squirrel* squirrel = Squirrels[static_cast<size_t>(currentSquirrelIndex)].Get();
    // The landing spot varies by up to half a unit in x and z, so the squirrels do not all jump to
    // one point. The wider radius has to be set before SphereCheck, which would otherwise search
    // with the old one.
    if (squirrel && TreeBase) {
        Vec3 spot = TreeBase->GetTransform().Position() +
                    Vec3(0, 0, 1) * platform::Random::Range(-0.5f, 0.5f) +
                    Vec3(1, 0, 0) * platform::Random::Range(-0.5f, 0.5f);
        if (BaseCharacter* c = CharacterOf(squirrel)) c->StartJump(spot);
        squirrel->sphereCheckRadius = kSquirrelSweepRadius;
        squirrel->SphereCheck();
    } else if (!TreeBase) {
        platform::Log::Warning("PetesHouseLevel: no tree base for the squirrels to jump to");
    }
    // Advances even when the slot was empty or the tree base is missing, so the chain always
    // reaches its end.
    ++currentSquirrelIndex;
    // 1, 2 or 3 s: the upper bound of a whole-number draw is never drawn.
    Schedule(&PetesHouseLevel::ReleaseSquirrel, static_cast<float>(platform::Random::Range(1, 4)));
}

// Starts from the assumption that all are dead and lets any living squirrel overturn it, looking
// again each second until none is left. Empty references and an empty list count as dead. Once the
// flag is true the scan is skipped, and a further call goes straight to the music and the save.
void PetesHouseLevel::SquirrelCheck() {
    if (!allSquirrelsDead) {
        allSquirrelsDead = true;
        for (const auto& s : allSquirrels) {
            BaseCharacter* c = CharacterOf(s.Get());
            if (c && !c->Dead) allSquirrelsDead = false;
        }
        if (!allSquirrelsDead) {
            Schedule(&PetesHouseLevel::SquirrelCheck, 1);
            return;
        }
    }
    // This second flag, spelled with a capital, is the one PlayNormalLevelMusic reads, so it must
    // be set before that call.
    AllSquirrelsDead = true;
    PlayNormalLevelMusic();
    GameManager::SaveGameState();
}

// Needs both the dead squirrels and RerevoroFree. Whichever comes first plays nothing, so the
// method has to be called again when the other follows.
void PetesHouseLevel::PlayNormalLevelMusic() {
    if (AllSquirrelsDead && RerevoroFree && LevelMusicTrigger) LevelMusicTrigger->PlaySuccess();
}

// ---- the upper storey -------------------------------------------------------------------------

void PetesHouseLevel::OnUpdate() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero || !SwitchHeightMarker) return;
    float h = hero->GetTransform().Position().y;
    float m = SwitchHeightMarker->GetTransform().Position().y;
    // Hiding also requires that the hero is not on layer 0, so below the marker the storey can
    // remain visible.
    if (h < m && SecondFloorVisible && hero->GetObject().Layer() != 0) hideSecondFloor();
    // Showing waits for the extra quarter unit and is blocked while the storey is being kept
    // hidden by HideSecondFloor.
    if (h > m + kSwitchHysteresis && !SecondFloorVisible && !forceHideSecondFloor) showSecondFloor();
}

// The flag keeps OnUpdate from bringing the storey back while the hero is above the marker; it
// holds until ShowSecondFloor clears it.
void PetesHouseLevel::HideSecondFloor() {
    forceHideSecondFloor = true;
    hideSecondFloor();
}

// Gives control back to the height check, so a hero below the marker and off layer 0 makes
// OnUpdate hide the storey again.
void PetesHouseLevel::ShowSecondFloor() {
    forceHideSecondFloor = false;
    showSecondFloor();
}

void PetesHouseLevel::showSecondFloor() {
    setSecondFloorShown(true);
}

void PetesHouseLevel::hideSecondFloor() {
    setSecondFloorShown(false);
}

// Turns off renderers and colliders but leaves the floor object active, so scripts on it are not
// switched off with it. The first floor's wall cap does the opposite: it is drawn only while the
// upper storey is hidden and closes the view from above.
void PetesHouseLevel::setSecondFloorShown(bool shown) {
    SecondFloorVisible = shown;
    if (SecondFloor) {
        Object& floor = SecondFloor->GetObject();
        for (auto* r : floor.GetComponentsInChildren<platform::MeshRenderer>())
            r->SetEnabled(shown);
        for (auto* c : floor.GetComponentsInChildren<platform::Collider>())
            c->SetEnabled(shown);
    }
    if (FirstFloorWallCap)
        if (auto* r = FirstFloorWallCap->GetComponent<platform::MeshRenderer>()) r->SetEnabled(!shown);
    if (SecondFloorExterior) SecondFloorExterior->SetActive(shown);
}

// Separate from the switching above, which never touches this cap; nothing here shows it again
// once it is hidden.
void PetesHouseLevel::HideSecondFloorWallCap() {
    SetActive(SecondFloorWallCap.Get(), false);
}
