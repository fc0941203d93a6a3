/*
 * Runs one level from creation to teardown. OnCreate finds the hero and the markers, loads state
 * and places the hero; OnStart collects the characters and books the delayed work; OnUpdate
 * handles taps, input and the moving visuals. The static members outlive any one manager, which
 * lets an arrival pose set beforehand reach the next level's OnCreate. Saving goes through the
 * state classes, and failures are logged here instead of being passed on.
 */
#include "core/flow/GameManager.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/hero/Vovo.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameState.h"
#include "core/flow/GameUtils.h"
#include "core/input/MiniGestureRecognizer.h"
#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveState.h"
#include "interface/controls/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using platform::Ref;
using platform::Vec3;

Ref<BaseCharacter> GameManager::CurrentPlayerCharacter;
std::vector<Ref<BaseCharacter>> GameManager::AllBaseCharacters;
// Exactly zero means that no arrival pose is waiting.
Vec3 GameManager::StartingCharacterPosition{0};
float GameManager::StartingCameraAngle = 0;
// All zeros is not a valid rotation, so it can stand for one that was never set.
platform::Quat GameManager::StartingCharacterRotation{0, 0, 0, 0};
std::vector<CharacterState> GameManager::DeadCharacterStates;
CurrentInstance<GameManager> GameManager::current;

namespace {
constexpr int kItemMarkers = 10;

// Null when there is no main camera or it carries no GameCam, so callers must test the result.
GameCam* MainGameCam() {
    platform::Camera* cam = platform::Camera::Main();
    return cam ? cam->GetComponent<GameCam>() : nullptr;
}
}  // namespace

void GameManager::Describe(platform::TypeInfo<GameManager>& t) {
    t.Summary("The per-level driver.");
    t.Field("StartingCharacter", &GameManager::StartingCharacter);
    t.Field("GameEvents", &GameManager::GameEvents);
    t.Field("BasementUnlocked", &GameManager::BasementUnlocked);
    t.Field("ForceAllowInput", &GameManager::ForceAllowInput);
    t.Method("TriggerStart", &GameManager::TriggerStart);
    t.Method("SaveSaveState", &GameManager::SaveSaveState);
    t.Method("UpdateConsumableMarkers", &GameManager::UpdateConsumableMarkers);
    t.Method("AllowSceneObjectClick", &GameManager::AllowSceneObjectClick);
    t.Method("ShowForceField", &GameManager::ShowForceField);
    t.Method("HideForceField", &GameManager::HideForceField);
}

GameManager* GameManager::Current() {
    return current.Get();
}

// Needed because statics keep their values when a manager goes away; it restores the values they
// are defined with.
void GameManager::ResetStatics() {
    CurrentPlayerCharacter = nullptr;
    AllBaseCharacters.clear();
    StartingCharacterPosition = Vec3(0);
    StartingCameraAngle = 0;
    StartingCharacterRotation = platform::Quat(0, 0, 0, 0);
    DeadCharacterStates.clear();
    current.Clear();
}

void GameManager::SaveGameState() {
    // The inventory record's writer writes the scene record first, so the two always agree.
    // A record that cannot be written is logged; the others are still written. The three go to disk
    // together, off the game thread.
    savefiles::Batch batch;
    // Each save has its own try block so that a failure in the first cannot skip the second. Both
    // must stay within the lifetime of batch to be written together.
    try {
        InventoryState::SaveCurrentInventoryState();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ERROR SAVING GAME STATE: ") + e.what());
    }
    try {
        SaveState::SaveCurrentSaveState();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ERROR SAVING SAVE STATE: ") + e.what());
    }
}

// The hero has to be found before PlaceAtArrivalPose, which moves whatever CurrentPlayerCharacter
// refers to.
void GameManager::OnCreate() {
    setBaseCharacterHierarchyNames();
    Vovo* hero = platform::FindObjectOfType<Vovo>();
    CurrentPlayerCharacter = hero ? hero->GetComponent<BaseCharacter>() : nullptr;
    loadState();
    // Time scale may have been left changed earlier, so the level sets normal speed itself.
    platform::Time::SetTimeScale(1);
    if (platform::Object* wall = platform::Find("surface-wall: Force_Field"))
        forceFieldMeshRender = wall->GetComponent<platform::MeshRenderer>();
    BasicSelectorMarker = platform::Find("BasicSelectMarker");
    CombatSelectorMarker = platform::Find("CombatSelectMarker");
    if (platform::Object* tmpl = BasicSelectorMarker.Get()) {
        // Makes ten hidden copies beside the template, which is not itself added to the list.
        // Without a template the list stays empty.
        for (int i = 0; i < kItemMarkers; ++i) {
            platform::Object* marker = platform::Instantiate(*tmpl);
            marker->GetTransform().SetParent(tmpl->GetTransform().Parent(), true);
            marker->SetActive(false);
            basicSelectorMarkers.push_back(marker);
        }
    }
    PlaceAtArrivalPose();
    GameSettings::Load();
}

void GameManager::PlaceAtArrivalPose() {
    GameCam* cam = MainGameCam();
    // With no pose waiting, the hero stays where the scene put it and only the camera is turned.
    if (StartingCharacterPosition == Vec3(0)) {
        if (cam) cam->ForceAngle(180);
        return;
    }
    if (BaseCharacter* hero = CurrentPlayerCharacter.Get()) {
        platform::Transform& t = hero->GetTransform();
        auto* agent = hero->GetComponent<platform::NavAgent>();
        // The agent is off while the position is set directly, so that it does not work against
        // the move, and is turned on again at the new place.
        if (agent) agent->SetEnabled(false);
        t.SetPosition(StartingCharacterPosition);
        // A rotation never set in this run (all four components 0) leaves the scene's rotation.
        const platform::Quat& q = StartingCharacterRotation;
        if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 0) t.SetRotation(q);
        if (agent) agent->SetEnabled(true);
    }
    if (cam) cam->TargetAngle = StartingCameraAngle;
    // The angle and position are used once, so a later level without a new pose falls back to its
    // own placement. The rotation is kept.
    StartingCameraAngle = 0;
    StartingCharacterPosition = Vec3(0);
}

void GameManager::OnStart() {
    uiManager = platform::FindObjectOfType<UIManager>();
    // The list is static and may still hold entries from an earlier level.
    AllBaseCharacters.clear();
    for (BaseCharacter* c : platform::FindObjectsOfType<BaseCharacter>())
        AllBaseCharacters.push_back(c);
    // The handler is registered under this manager, which is how OnDestroy finds it again. It
    // holds a Ref and checks it before use.
    MiniGestureRecognizer::Swipe.Add(this, [self = Ref<GameManager>(this)](SwipeDirection d) {
        if (GameManager* gm = self.Get()) gm->HandleSwipe(d);
    });
    if (BasicSelectorMarker) BasicSelectorMarker->SetActive(false);
    if (CombatSelectorMarker) CombatSelectorMarker->SetActive(false);
    // The level start event goes out at 0.1 seconds, ahead of the save at 0.5. Marker updates
    // begin at 1 second and then run ten times a second.
    Schedule(&GameManager::TriggerStart, 0.1f);
    ScheduleRepeating(&GameManager::UpdateConsumableMarkers, 1, 0.1f);
    Schedule(&GameManager::SaveSaveState, 0.5f);
}

void GameManager::OnDestroy() {
    CurrentPlayerCharacter = nullptr;
    AllBaseCharacters.clear();
    // No swipe may reach a destroyed manager.
    MiniGestureRecognizer::Swipe.Remove(this);
    current.ClearIf(this);
}

void GameManager::OnUpdate() {
    UIManager* ui = uiManager.Get();
    if (ui && GameState::Current().CanSwitchToDebug() && platform::Input::GetKeyDown(platform::Key::Space))
        ui->ToggleDebugInterface();
    bool debugShown = ui && ui->DebugPanel && ui->DebugPanel->GetObject().ActiveInHierarchy();
    // Scene taps count only while the debug panel is visible. The ray follows the camera's forward
    // direction, not the pointer, and only a hit locks further taps.
    if (debugShown && platform::Input::GetMouseButtonDown() && canClickSceneObject) {
        if (platform::Camera* cam = platform::Camera::Main()) {
            platform::Transform& ct = cam->GetTransform();
            platform::RaycastHit hit;
            if (platform::Physics::Raycast(ct.Position(), ct.Forward(), hit)) {
                handleRayCastHit(hit);
                lockSceneTaps();
            }
        }
    }

    GameCam* cam = MainGameCam();
    // Player input waits while the camera moves by itself, unless ForceAllowInput is set. A level
    // without a GameCam always takes input.
    if (ForceAllowInput || !cam || !cam->AutoMove) updateInput();

    platform::Object* marker = CombatSelectorMarker.Get();
    BaseCharacter* hero = CurrentPlayerCharacter.Get();
    TargetableObject* target = hero ? hero->CombatTarget.Get() : nullptr;
    if (marker) {
        if (!target) {
            marker->SetActive(false);
        } else {
            if (!marker->ActiveSelf()) marker->SetActive(true);
            // A character target is followed each frame, with the marker raised 0.01 above its
            // position: (2, 0, 3) gives (2, 0.01, 3). Other targets supply their own marker point.
            Vec3 at = target->BaseCharacter ? target->GetTransform().Position() + Vec3(0, 0.01f, 0)
                                            : target->MarkerPosition;
            marker->GetTransform().SetPosition(at);
        }
    }

    // Scrolls the force field by a tenth of a texture per second at any frame rate: a frame of
    // 0.05 seconds adds 0.005.
    if (platform::MeshRenderer* ff = forceFieldMeshRender.Get())
        ff->SetTextureOffset(ff->TextureOffset() +
                             platform::Vec2(0, 1) * platform::Time::DeltaTime() / 10.0f);
}

void GameManager::ShowForceField() {
    if (forceFieldMeshRender) forceFieldMeshRender->SetEnabled(true);
}

void GameManager::HideForceField() {
    if (forceFieldMeshRender) forceFieldMeshRender->SetEnabled(false);
}

void GameManager::TriggerStart() {
    GameUtils::TriggerEvent(GameEvents::GameLevelStart);
}

// Writes just the save state, without the inventory and scene records that SaveGameState includes.
// OnStart books it, so the exception is caught here rather than left to the scheduler.
void GameManager::SaveSaveState() {
    try {
        SaveState::SaveCurrentSaveState();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ERROR SAVING SAVE STATE: ") + e.what());
    }
}

// Opens the check in OnUpdate again after a tap has locked it.
void GameManager::AllowSceneObjectClick() {
    canClickSceneObject = true;
}
