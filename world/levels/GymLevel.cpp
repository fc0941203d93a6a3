/*
 * Runs the gym's story as chains of scheduled calls, most steps queuing the next one with a delay.
 * OnStart finds the characters, room points and doors, then branches on whether the coach is
 * already dead: either the doors are locked and the fight lies ahead, or SetUpReEntry builds the
 * aftermath. The end of a conversation moves the story toward the fight, and OnUpdate watches for
 * the coach's death and runs the death sequence once. Both branches meet in SendKidsToRooms and
 * RotateKids. coachBrackettAlreadyDead is set only in OnStart and keeps the fight's steps from
 * running on a later visit.
 */
#include "world/levels/GymLevel.h"

#include <stdexcept>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/enemies/DaredevOperator.h"
#include "characters/enemies/DaredevScout.h"
#include "characters/enemies/DaredevSurveyor.h"
#include "characters/enemies/DaredevTunneler.h"
#include "characters/hero/GameCam.h"
#include "characters/kids/GymKid.h"
#include "characters/kids/GymKidSystem.h"
#include "characters/students/MiloFerrant.h"
#include "characters/weapons/DamageInflicter.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioTrigger.h"
#include "core/events/GameEvents.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/SceneState.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "world/areas/CeilingSurface.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/Door.h"
#include "world/levels/LevelScriptHelpers.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Object;
using platform::Vec3;

namespace {
using level_script::AgentOf;
using level_script::BlackOut;
using level_script::CharacterOf;
using level_script::QuickSlot;
using level_script::SetActive;
// Looked up by exact name in OnStart. ReleaseDaredev and kMiloDoor repeat some of these strings,
// so a door renamed in the scene must be changed there as well.
constexpr const char* kDoorNames[] = {"door: Gym_4.1",    "door: Gym_4.2",     "door: Gym_7.1",
                                      "door: Gym_7.2",    "door: Gym_8.1",     "door: Gym_8.2",
                                      "door: Gym_9.1",    "door: Gym_9.2",     "door: Boy_Gym_01",
                                      "door: Boy_Gym_02", "door: Girl_Gym_01", "door: Girl_Gym_02"};
const Vec3 kKidsLookAt{134, -20, -46};
// Set by RunDeathSequence and undone by SendKidsToRooms, which puts the scale back to 1.
constexpr float kTimeScaleAfterDeath = 0.25f;
constexpr float kKidSpeed = 20;
constexpr float kKidAcceleration = 15;
constexpr float kAlienSpread = 10;

// Marks a conversation trigger as already used; a trigger the scene does not set is passed over.
void SpendTrigger(ConversationTrigger* trigger) {
    if (trigger) trigger->triggered = true;
}

// Wakes one alien and sends it off. An empty reference is skipped, and so is an alien already
// dead, which must not be switched on again.
template <class Alien>
void Release(const platform::Ref<Alien>& alien) {
    if (!alien) return;
    BaseCharacter* character = CharacterOf(alien.Get());
    if (character && character->Dead) return;
    alien->GetObject().SetActive(true);
    // Each alien draws its own offset of up to 10 units either way in x and z, with height left at
    // 0, for example (4, 0, -7).
    Vec3 offset(platform::Random::Range(-kAlienSpread, kAlienSpread), 0,
                platform::Random::Range(-kAlienSpread, kAlienSpread));
    alien->FindVovo(offset);
}
}  // namespace

void GymLevel::Describe(platform::TypeInfo<GymLevel>& t) {
    t.Summary("The story script of the school zone whose heart is the gym.");
    t.Field("GymCameraPath", &GymLevel::GymCameraPath);
    t.Field("GymKidRoomTransformRoot", &GymLevel::GymKidRoomTransformRoot);
    t.Field("BrackettDeadCameraTrigger", &GymLevel::BrackettDeadCameraTrigger);
    t.Field("ForceFieldCameraTrigger", &GymLevel::ForceFieldCameraTrigger);
    t.Field("tunneler1", &GymLevel::tunneler1);
    t.Field("operator1", &GymLevel::operator1);
    t.Field("scout1", &GymLevel::scout1);
    t.Field("surveyor1", &GymLevel::surveyor1);
    t.Field("tunneler2", &GymLevel::tunneler2);
    t.Field("operator2", &GymLevel::operator2);
    t.Field("scout2", &GymLevel::scout2);
    t.Field("surveyor2", &GymLevel::surveyor2);
    t.Field("tunneler3", &GymLevel::tunneler3);
    t.Field("operator3", &GymLevel::operator3);
    t.Field("scout3", &GymLevel::scout3);
    t.Field("surveyor3", &GymLevel::surveyor3);
    t.Field("tunneler4", &GymLevel::tunneler4);
    t.Field("operator4", &GymLevel::operator4);
    t.Field("scout4", &GymLevel::scout4);
    t.Field("surveyor4", &GymLevel::surveyor4);
    t.Field("BossTransitionTrigger", &GymLevel::BossTransitionTrigger);
    t.Field("MiloTrigger", &GymLevel::MiloTrigger);
    t.Field("MiloHallConvoTrigger", &GymLevel::MiloHallConvoTrigger);
    t.Field("KidsConversationTrigger", &GymLevel::KidsConversationTrigger);
    t.Field("CoachBrackettConversationTrigger", &GymLevel::CoachBrackettConversationTrigger);
    t.Field("CoachBrackettConversationTrigger2", &GymLevel::CoachBrackettConversationTrigger2);
    t.Field("OpeningPathTrigger", &GymLevel::OpeningPathTrigger);
    t.Method("HandleConversationFinished", &GymLevel::HandleConversationFinished);
    t.Method("HandleConversationStart", &GymLevel::HandleConversationStart);
    t.Method("PlayOpeningPath", &GymLevel::PlayOpeningPath);
    t.Method("HideGamePanel", &GymLevel::HideGamePanel);
    t.Method("SchoolBell", &GymLevel::SchoolBell);
    t.Method("EndOpeningPath", &GymLevel::EndOpeningPath);
    t.Method("ShowGamePanel", &GymLevel::ShowGamePanel);
    t.Method("SetEnableGameplay", &GymLevel::SetEnableGameplay);
    t.Method("EnableGameplay", &GymLevel::EnableGameplay);
    t.Method("FadeOut", &GymLevel::FadeOut);
    t.Method("StartGymIntroPath", &GymLevel::StartGymIntroPath);
    t.Method("EndGymIntroPath", &GymLevel::EndGymIntroPath);
    t.Method("HideCeiling", &GymLevel::HideCeiling);
    t.Method("StartCoachBrackettFightConvo", &GymLevel::StartCoachBrackettFightConvo);
    t.Method("PlayBossTransition", &GymLevel::PlayBossTransition);
    t.Method("StartBrackettDeathCameraPath", &GymLevel::StartBrackettDeathCameraPath);
    t.Method("SendKidsToRooms", &GymLevel::SendKidsToRooms);
    t.Method("RotateKids", &GymLevel::RotateKids);
    t.Method("ReleaseDaredev", &GymLevel::ReleaseDaredev);
    t.Method("LockAllDoors", &GymLevel::LockAllDoors);
    t.Method("UnlockAllDoors", &GymLevel::UnlockAllDoors);
    t.Method("OpenMiloDoor", &GymLevel::OpenMiloDoor);
    t.Method("SendOutMilo", &GymLevel::SendOutMilo);
    t.Method("SaveFirstVisit", &GymLevel::SaveFirstVisit);
}

// ---- start ------------------------------------------------------------------------------------

void GymLevel::OnStart() {
    platform::World& world = GetObject().GetWorld();
    coachBrackett = world.FindObjectOfType<CoachBrackett>();
    miloFerrant = world.FindObjectOfType<MiloFerrant>();
    if (auto* camera = world.FindObjectOfType<GameCam>()) gameCam = camera;
    // Both start switched off. RotateKids turns on the hall conversation once everybody has
    // arrived; the force field trigger comes on with the coach's death, or in SetUpReEntry if the
    // record lists it.
    SetActive(MiloHallConvoTrigger.Get(), false);
    SetActive(ForceFieldCameraTrigger.Get(), false);
    if (GameManager* gm = GameManager::Current()) gm->HideForceField();
    if (Object* ceiling = world.Find("surface-ceiling: Gym"))
        gymCeiling = ceiling->GetComponent<CeilingSurface>();

    // The order of this walk matters: the last point collected is the one SendOutMilo gives to
    // Milo. The root only groups the points and is left out.
    GymKidRoomTransforms.clear();
    if (GymKidRoomTransformRoot)
        GymKidRoomTransformRoot->ForEachInHierarchy(
            [&](Object& o) {
                if (&o != GymKidRoomTransformRoot.Get()) GymKidRoomTransforms.push_back(&o);
            },
            false);
    // A door that is not found still gets an empty entry, so each loop over the list has to test
    // for null. The missing names are gathered into a single warning.
    doors.clear();
    std::string missing;
    for (const char* name : kDoorNames) {
        Object* o = world.Find(name);
        Door* door = o ? o->GetComponent<Door>() : nullptr;
        if (!door) missing += std::string(missing.empty() ? "" : ", ") + name;
        doors.push_back(door);
    }
    if (!missing.empty()) platform::Log::Warning("GymLevel: the scene lacks the gym doors " + missing);

    std::optional<SceneState> record = SceneState::LoadSceneState();
    // No record at all counts as a first visit, the same as a record whose opening path has not
    // played.
    if (!record || !record->PlayedOpeningPath) {
        // After every component of the scene has started, so that gates and crystals are saved as they
        // really stand.
        Schedule(&GymLevel::SaveFirstVisit, 0);
        Schedule(&GymLevel::PlayOpeningPath, 0.1f);
    }

    // A missing coach counts as alive here, so the doors are locked and the re-entry setup is not
    // run.
    BaseCharacter* coach = CharacterOf(coachBrackett.Get());
    coachBrackettAlreadyDead = coach && coach->Dead;
    // Starting both flags from the same value keeps OnUpdate from taking a coach who was dead at
    // the start for one who has just died.
    coachBrackettPreviouslyDead = coachBrackettAlreadyDead;
    if (!coachBrackettAlreadyDead) {
        for (GymKid* kid : world.FindObjectsOfType<GymKid>())
            if (BaseCharacter* c = CharacterOf(kid)) c->EnableCrazyEyes();
        LockAllDoors();
        return;
    }
    bool forceField = false;
    // The force field comes back only if its trigger was among the enabled ones in the record,
    // matched by object name.
    if (record && ForceFieldCameraTrigger)
        for (const auto& name : record->EnabledCameraPathTriggers)
            forceField = forceField || name == ForceFieldCameraTrigger->GetObject().Name();
    SetUpReEntry(forceField);
}

void GymLevel::SaveFirstVisit() {
    SceneState::SaveCurrentSceneState();
}

// Rebuilds the state after the fight without replaying it: barricades down, kids harmless and on
// their way to the rooms, camera paths off and the coach's conversations used up. The doors follow
// about a second later through scheduled calls.
void GymLevel::SetUpReEntry(bool forceFieldTriggerSaved) {
    platform::World& world = GetObject().GetWorld();
    // Also one of the conditions in OnUpdate, where it blocks the death sequence.
    temporaryBarriacadesBrokenDown = true;
    GameUtils::BreakDownTemporaryBarricades();
    for (GymKidSystem* system : world.FindObjectsOfType<GymKidSystem>())
        system->GetObject().SetActive(false);
    for (GymKid* kid : world.FindObjectsOfType<GymKid>()) {
        // The first weapon found on the kid is disabled, set to zero damage and its object
        // switched off, so the kid cannot hurt anyone with it.
        if (auto* weapon = kid->GetObject().GetComponentInChildren<DamageInflicter>()) {
            weapon->SetEnabled(false);
            weapon->DamageAmount = 0;
            weapon->GetObject().SetActive(false);
        }
        kid->DestroyCrazyEyes();
        kid->MindControlled = false;
        // Both targets are cleared, the kid's own and the one held by its character, so neither
        // still points at an enemy.
        kid->Target = nullptr;
        if (BaseCharacter* c = CharacterOf(kid)) c->CombatTarget = nullptr;
    }
    Schedule(&GymLevel::SendKidsToRooms, 0.75f);
    Schedule(&GymLevel::UnlockAllDoors, 1);
    Schedule(&GymLevel::OpenMiloDoor, 1.05f);
    for (CameraPathTrigger* trigger : world.FindObjectsOfType<CameraPathTrigger>()) {
        trigger->Disable();
        trigger->GetObject().SetActive(false);
    }
    SpendCoachTriggers();
    // This has to come after the loop over the camera triggers, which could otherwise switch the
    // force field trigger off again.
    if (forceFieldTriggerSaved && ForceFieldCameraTrigger) {
        ForceFieldCameraTrigger->GetObject().SetActive(true);
        if (GameManager* gm = GameManager::Current()) gm->ShowForceField();
    }
}

void GymLevel::SpendCoachTriggers() {
    SpendTrigger(CoachBrackettConversationTrigger.Get());
    SpendTrigger(CoachBrackettConversationTrigger2.Get());
    SpendTrigger(KidsConversationTrigger.Get());
}

// ---- the conversations ------------------------------------------------------------------------

void GymLevel::HandleConversationStart(const std::string& /*conversationName*/) {}

// Only two names matter. The end of Milo's conversation queues the coach's, and the end of the
// coach's starts the fight: transition audio stopped, theme 1 started, coach set to attack and his
// two triggers used up. After the coach's death on an earlier visit nothing here applies.
void GymLevel::HandleConversationFinished(const std::string& conversationName) {
    platform::Log::Debug("GymLevel heard the end of " + conversationName);
    if (conversationName.empty() || coachBrackettAlreadyDead) return;
    if (conversationName == "Milo Ferrant Conversation") {
        Schedule(&GymLevel::StartCoachBrackettFightConvo, 1);
    } else if (conversationName == "Coach Brackett Fight") {
        if (BossTransitionTrigger) BossTransitionTrigger->Stop();
        if (AudioManager* audio = AudioManager::Current()) audio->StartTheme(1);
        if (coachBrackett) coachBrackett->AttackMode();
        SpendTrigger(CoachBrackettConversationTrigger.Get());
        SpendTrigger(CoachBrackettConversationTrigger2.Get());
    }
}

// The name must match the one HandleConversationFinished compares, or the fight would not start
// when the talk ends. The transition audio follows 1.5 s into the conversation.
void GymLevel::StartCoachBrackettFightConvo() {
    if (ConversationManager* conversations = ConversationManager::Current())
        conversations->StartConversation("Coach Brackett Fight");
    Schedule(&GymLevel::PlayBossTransition, 1.5f);
}

void GymLevel::PlayBossTransition() {
    if (BossTransitionTrigger) BossTransitionTrigger->Play();
}

// ---- the opening ------------------------------------------------------------------------------

void GymLevel::PlayOpeningPath() {
    if (OpeningPathTrigger) OpeningPathTrigger->Trigger();
    // The quick slot goes at once and the panel 1 s later; ShowGamePanel brings both back after
    // the path.
    if (ItemsScreenSlot* slot = QuickSlot()) slot->Hide();
    Schedule(&GymLevel::HideGamePanel, 1);
    Schedule(&GymLevel::SchoolBell, 9);
}

void GymLevel::HideGamePanel() {
    if (GamePanel* panel = GamePanel::Current()) panel->Hide();
}

void GymLevel::SchoolBell() {
    GameUtils::TriggerEvent(GameEvents::EnvironmentSchoolBell);
}

// The camera path is ended first, and the panel and quick slot return 1.1 s later.
void GymLevel::EndOpeningPath() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    Schedule(&GymLevel::ShowGamePanel, 1.1f);
}

void GymLevel::ShowGamePanel() {
    if (UIManager* ui = UIManager::Current()) ui->ShowGamePanel();
    if (ItemsScreenSlot* slot = QuickSlot()) slot->Show();
}

// Control returns in three steps: 2.75 s until the black-out screen fades in, 1 s more until
// FadeOut restores play, and then the screen fades away.
void GymLevel::SetEnableGameplay() {
    Schedule(&GymLevel::EnableGameplay, 2.75f);
}

void GymLevel::EnableGameplay() {
    if (BlackOutScreen* screen = BlackOut()) screen->FadeIn();
    Schedule(&GymLevel::FadeOut, 1);
}

void GymLevel::FadeOut() {
    // The ceiling, the hero's movement and the camera are all put right before the screen fades
    // out. AutoMove is cleared before the camera is placed at the position it computes for the
    // hero.
    SetGymCeilingShown(false);
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = true;
    if (gameCam) {
        gameCam->AutoMove = false;
        gameCam->GetObject().GetTransform().SetPosition(gameCam->GetCharacterCamPosition());
    }
    if (BlackOutScreen* screen = BlackOut()) screen->FadeOut();
}

void GymLevel::StartGymIntroPath() {
    SetGymCeilingShown(true);
}

void GymLevel::EndGymIntroPath() {
    Schedule(&GymLevel::HideCeiling, 3.75f);
}

void GymLevel::HideCeiling() {
    SetGymCeilingShown(false);
}

// The one place that shows or hides the ceiling. The intro and death paths show it; HideCeiling
// and FadeOut hide it.
void GymLevel::SetGymCeilingShown(bool shown) {
    SetActive(gymCeiling.Get(), shown);
}

// ---- the coach's death ------------------------------------------------------------------------

void GymLevel::OnUpdate() {
    // Passed by reference into RunDeathSequence, so the last value set survives an exception and
    // is appended to the message. If QuestLog::Complete throws, for example, the message ends in
    // 248.
    int progress = 219;
    try {
        BaseCharacter* coach = CharacterOf(coachBrackett.Get());
        bool dead = coach && coach->Dead;
        // Runs on the change from alive to dead, not on each frame in which he is dead. The
        // barricade flag is a second lock: once the sequence has set it, it cannot run again. A
        // missing coach never counts as dead.
        if (!coachBrackettAlreadyDead && dead && !coachBrackettPreviouslyDead &&
            !temporaryBarriacadesBrokenDown)
            RunDeathSequence(progress);
        coachBrackettPreviouslyDead = dead;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " LINE NUMBER: " + std::to_string(progress));
    }
}

// The follow-ups are queued first, so they are already pending when the direct steps below begin:
// kids after 0.75 s, the death path after 2 s, the aliens after 5 s.
void GymLevel::RunDeathSequence(int& progress) {
    Schedule(&GymLevel::SendKidsToRooms, 0.75f);
    Schedule(&GymLevel::ReleaseDaredev, 5);
    Schedule(&GymLevel::StartBrackettDeathCameraPath, 2);
    progress = 228;
    // Set early, before the steps that rely on scene references, so the sequence is not started
    // again on the next frame if one of them throws.
    temporaryBarriacadesBrokenDown = true;
    GameUtils::BreakDownTemporaryBarricades();
    progress = 233;
    // Unlike SpendCoachTriggers, this uses the triggers without a null test, so the scene has to
    // set them; the same goes for the force field trigger below. A progress value after each step
    // shows how far the sequence came.
    CoachBrackettConversationTrigger->triggered = true;
    progress = 236;
    CoachBrackettConversationTrigger2->triggered = true;
    progress = 238;
    KidsConversationTrigger->triggered = true;
    progress = 240;
    coachBrackett->DestroyCrazyEyes();
    platform::Time::SetTimeScale(kTimeScaleAfterDeath);
    progress = 244;
    ForceFieldCameraTrigger->GetObject().SetActive(true);
    progress = 246;
    // Called directly, so Milo's door opens at once and he is sent out 1 s later, while the other
    // gym doors stay locked until ReleaseDaredev.
    OpenMiloDoor();
    progress = 248;
    QuestLog::Complete("Stop Coach Brackett");
    progress = 251;
    for (GymKid* kid : GetObject().GetWorld().FindObjectsOfType<GymKid>()) {
        progress = 261;
        kid->DestroyCrazyEyes();
        kid->MindControlled = false;
        if (BaseCharacter* c = CharacterOf(kid)) c->CombatTarget = nullptr;
        progress = 259;
        // Runs once per kid found, so the saved count rises by the number of gym kids, provided
        // the page exists.
        if (KidsSavedPage::Current()) KidsSavedPage::IncrementKidSaved();
    }
    progress = 264;
    // Comes after the quest and the kid count, so both are already updated when the game is saved.
    GameManager::SaveGameState();
    progress = 268;
}

void GymLevel::StartBrackettDeathCameraPath() {
    if (BrackettDeadCameraTrigger) BrackettDeadCameraTrigger->Trigger();
    SetGymCeilingShown(true);
}

// Despite the name, it steps through nothing: each call draws an index at random, so several kids
// may get the same room. Null means there are no room points.
platform::Object* GymLevel::GetAndIncrementGymKidRootTransform() {
    if (GymKidRoomTransforms.empty()) {
        platform::Log::Warning("GymLevel: no room points for the kids");
        return nullptr;
    }
    int count = static_cast<int>(GymKidRoomTransforms.size());
    // The upper bound is left out of the draw. With five points it is 4, so the kids get indexes 0
    // to 3 and index 4 stays Milo's. With a single point, kids and Milo share it.
    gymKidRootTransformIndex = platform::Random::Range(0, count - 1);
    if (gymKidRootTransformIndex >= count) gymKidRootTransformIndex = 0;
    return GymKidRoomTransforms[static_cast<size_t>(gymKidRootTransformIndex)].Get();
}

// Shared by the death sequence and the re-entry setup. It sends each kid running to a random room,
// ends the slow motion and starts the wait for their arrival.
void GymLevel::SendKidsToRooms() {
    for (GymKid* kid : GetObject().GetWorld().FindObjectsOfType<GymKid>()) {
        Object* room = GetAndIncrementGymKidRootTransform();
        // Leaves only the loop, so the time scale is still restored below.
        if (!room) break;  // logged; nowhere to send them
        if (platform::NavAgent* agent = AgentOf(*kid)) {
            agent->SetDestination(room->GetTransform().Position());
            agent->SetAcceleration(kKidAcceleration);
        }
        if (BaseCharacter* c = CharacterOf(kid)) c->SetSpeed(kKidSpeed);
    }
    platform::Time::SetTimeScale(1);
    // Gives the kids 15 s to run before the first check; after that RotateKids repeats every 2 s.
    Schedule(&GymLevel::RotateKids, 15);
}

// Turns those who have arrived toward one common point and calls itself again until every kid and
// Milo are in place. Kids already there are simply turned again on each pass.
void GymLevel::RotateKids() {
    bool allThere = true;
    for (GymKid* kid : GetObject().GetWorld().FindObjectsOfType<GymKid>()) {
        platform::NavAgent* agent = AgentOf(*kid);
        // A kid without a nav agent counts as not there and so holds up the ending. With no kids
        // in the scene, allThere stays true and only Milo is waited for.
        if (agent && GameUtils::HasNavMeshAgentArrived(*agent)) {
            kid->GetObject().GetTransform().LookAt(kKidsLookAt);
        } else {
            platform::Log::Debug(kid->GetObject().Name() + " still isn't there");
            allThere = false;
        }
    }
    platform::NavAgent* miloAgent = miloFerrant ? AgentOf(*miloFerrant) : nullptr;
    if (miloAgent && GameUtils::HasNavMeshAgentArrived(*miloAgent)) {
        miloFerrant->GetObject().GetTransform().LookAt(kKidsLookAt);
        // The one way out of the polling: the hall conversation is switched on before the save,
        // and returning here skips the next scheduled check.
        if (allThere) {
            SetActive(MiloHallConvoTrigger.Get(), true);
            GameManager::SaveGameState();
            return;
        }
    } else if (miloFerrant) {
        platform::Log::Debug(miloFerrant->GetObject().Name() + " still isn't there");
    }
    Schedule(&GymLevel::RotateKids, 2);
}

// Queued only by the death sequence, 5 s after the coach falls. It saves before the doors open and
// the aliens wake, then lets out squads 1 and 3.
void GymLevel::ReleaseDaredev() {
    if (coachBrackettAlreadyDead) return;
    GameManager::SaveGameState();
    // Clears the locks before the three doors below are told to open.
    UnlockAllDoors();
    if (Door* d = DoorNamed("door: Gym_4.1")) d->OpenClockwise(true);
    if (Door* d = DoorNamed("door: Gym_4.2")) d->OpenCounterClockwise(false);
    if (Door* d = DoorNamed("door: Girl_Gym_01")) d->OpenCounterClockwise(false);
    Release(scout1);
    Release(tunneler1);
    Release(operator1);
    Release(surveyor1);
    Release(scout3);
    Release(tunneler3);
    Release(operator3);
    Release(surveyor3);
}

// ---- the doors --------------------------------------------------------------------------------

Door* GymLevel::DoorNamed(const std::string& name) const {
    for (const auto& door : doors)
        if (door && door->GetObject().Name() == name) return door.Get();
    return nullptr;
}

// Shuts the doors as well as locking them, by writing their fields directly; a target angle of 0
// is the closed position.
void GymLevel::LockAllDoors() {
    for (const auto& door : doors) {
        if (!door) continue;
        door->isOpen = false;
        door->targetAngle = 0;
        door->Locked = true;
    }
}

// Clears the lock only. The doors stay at their present angle until something opens them.
void GymLevel::UnlockAllDoors() {
    for (const auto& door : doors)
        if (door) door->Locked = false;
}

// Unlocks its own door, so it works during the death sequence while the rest are still locked.
// Milo is sent out 1 s later even if the door is not found, which gives the door time to swing.
void GymLevel::OpenMiloDoor() {
    if (Door* door = DoorNamed(kMiloDoor)) {
        door->Locked = false;
        door->OpenCounterClockwise(false);
    }
    Schedule(&GymLevel::SendOutMilo, 1);
}

// The last point is reserved for Milo, since the kids' draw leaves it out when there are two or
// more. The empty test must come first, because back() on an empty vector is undefined.
void GymLevel::SendOutMilo() {
    if (!miloFerrant || GymKidRoomTransforms.empty()) return;
    if (platform::NavAgent* agent = AgentOf(*miloFerrant))
        agent->SetDestination(GymKidRoomTransforms.back()->GetTransform().Position());
}
