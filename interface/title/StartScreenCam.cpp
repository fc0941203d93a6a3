/*
 * Runs the title intro as a chain of timed steps, then hands over to a chosen scene. OnCreate
 * hides what comes later and OnStart schedules BreakStone, which in turn schedules SeparateStone
 * and FadeInButtons. These callbacks set flags that OnUpdate reads each frame to move the pieces
 * and raise the label alpha. The music position matters twice: it decides whether a press may skip
 * ahead, and BreakStone moves it forward to match the picture. Scene references are null-checked
 * before use, so an unassigned one only drops its own part of the show.
 */
#include "interface/title/StartScreenCam.h"

#include <algorithm>
#include <array>

#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/Inventory.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

using platform::Vec3;

namespace {
// Used both as the delay before the scheduled break and as the music position a skipped intro
// jumps to, so changing it moves the two together.
constexpr float kBreakAt = 17.288f;
constexpr double kShortcutBefore = 14.5;
// The loop begins after the intro's last step, so it does not replay the break: pieces part at
// 18.288, buttons start at 19.288, the loop at 19.322. One round lasts 134.237 s.
constexpr double kLoopStart = 19.322;
constexpr double kLoopEnd = 153.559;
constexpr float kSeparateDelay = 1;
constexpr float kButtonsDelay = 2;
constexpr float kShakeSize = 0.02f;
constexpr float kShakePeriod = 0.05f;
constexpr float kShakeDecay = 4;
constexpr float kBurstGrowth = 0.5f;
constexpr float kApartGrowth = 1;

// Directions have unit length, so exp alone sets how fast the pieces travel.
const Vec3 kBurstDirection = glm::normalize(Vec3(0, 0.15f, -1));
// Entry i belongs to the i-th element of the pieces array in OnUpdate (0 is Stone1), so both must
// keep the same order and size.
const std::array<Vec3, 5> kPieceDirections{
    glm::normalize(Vec3(1, -0.25f, -1.5f)), glm::normalize(Vec3(-1, 0, -1.5f)),
    glm::normalize(Vec3(0.5f, 0.5f, -1.5f)), glm::normalize(Vec3(0.5f, -0.35f, -1.5f)),
    glm::normalize(Vec3(1, 0.25f, -1.5f))};

void SetShown(platform::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

platform::Text* FirstLabel(platform::Button* button) {
    if (!button) return nullptr;
    auto labels = button->GetObject().GetComponentsInChildren<platform::Text>(true);
    return labels.empty() ? nullptr : labels.front();
}

// Sets the whole colour, so the label turns white whatever tint the scene gave it.
void SetLabelAlpha(platform::Text* label, float a) {
    if (label) label->SetColor(platform::Color(1, 1, 1, a));
}

void SetPressable(platform::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}
}  // namespace

// Only the scene references and the callable methods are registered; running state such as
// brokeStone and exp is not.
void StartScreenCam::Describe(platform::TypeInfo<StartScreenCam>& t) {
    t.Summary("The title scene's camera and intro.");
    t.Field("Logo", &StartScreenCam::Logo);
    t.Field("Grid", &StartScreenCam::Grid);
    t.Field("LightingBolt", &StartScreenCam::LightingBolt);
    t.Field("Explosion", &StartScreenCam::Explosion);
    t.Field("WholeStone", &StartScreenCam::WholeStone);
    t.Field("Stone1", &StartScreenCam::Stone1);
    t.Field("Stone2", &StartScreenCam::Stone2);
    t.Field("Stone3", &StartScreenCam::Stone3);
    t.Field("Stone4", &StartScreenCam::Stone4);
    t.Field("Stone5", &StartScreenCam::Stone5);
    t.Field("NewGameButton", &StartScreenCam::NewGameButton);
    t.Field("ContinueButton", &StartScreenCam::ContinueButton);
    t.Field("LevelSelectDropdown", &StartScreenCam::LevelSelectDropdown);
    t.Method("NewGameButtonPress", &StartScreenCam::NewGameButtonPress);
    t.Method("ContinueButtonPress", &StartScreenCam::ContinueButtonPress);
    t.Method("LoadHighSchoolZone1", &StartScreenCam::LoadHighSchoolZone1);
    t.Method("BreakStone", &StartScreenCam::BreakStone);
    t.Method("SeparateStone", &StartScreenCam::SeparateStone);
    t.Method("FadeInButtons", &StartScreenCam::FadeInButtons);
    t.Method("ShakeReverse", &StartScreenCam::ShakeReverse);
}

void StartScreenCam::OnCreate() {
    audioSource = GetComponent<platform::AudioSource>();
    SetShown(Grid.Get(), false);
    SetShown(Logo.Get(), false);
    newGameButtonText = FirstLabel(NewGameButton.Get());
    continueButtonText = FirstLabel(ContinueButton.Get());
    SetLabelAlpha(newGameButtonText.Get(), 0);
    SetLabelAlpha(continueButtonText.Get(), 0);
    SetPressable(NewGameButton.Get(), false);
    SetPressable(ContinueButton.Get(), false);
    for (platform::Object* piece : {Stone1.Get(), Stone2.Get(), Stone3.Get(), Stone4.Get(), Stone5.Get()})
        SetShown(piece, false);
    // Continue stays hidden until OnStart finds a usable save record. Its label was looked up
    // above, while the button had not yet been switched off here.
    if (platform::Button* cont = ContinueButton.Get()) cont->GetObject().SetActive(false);
}

void StartScreenCam::OnStart() {
    startPosition = GetTransform().Position();
    Schedule(&StartScreenCam::BreakStone, kBreakAt);
    std::optional<SaveState> save = SaveState::LoadSaveState();
    // A record that names a scene this game lacks (left by a developer scene or an older build)
    // could only fail to load: it counts as none, and stays until a new game clears it.
    if (save && !platform::Scenes::Exists(save->LastSceneName)) {
        platform::Log::Warning("the save record names scene \"" + save->LastSceneName +
                               "\", which this game lacks; there is no game to continue");
        save.reset();
    }
    if (save) {
        if (platform::Button* cont = ContinueButton.Get()) cont->GetObject().SetActive(true);
        continueScene = save->LastSceneName;
        continuePosition = save->LastPosition.ToVector3();
    }
}

// Without an audio source this reads 0, which is below the shortcut limit, so a press is then
// accepted at any time.
double StartScreenCam::MusicTime() const {
    platform::AudioSource* music = audioSource.Get();
    return music ? music->GetTime() : 0;
}

void StartScreenCam::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    platform::Transform& cam = GetTransform();
    cam.SetPosition(cam.Position() + Vec3(0, 0, 1) * dt);
    // The camera drifts one unit per second and returns to its start after one unit, so a round
    // takes about a second. The small overshoot is dropped, not carried over.
    if (cam.Position().z > startPosition.z + 1) cam.SetPosition(startPosition);

    if (platform::Input::PrimaryPressed() && MusicTime() < kShortcutBefore) {
        // Drops the pending timer before breaking by hand. A later press does no harm, since
        // BreakStone returns at once when the stone is already broken.
        Cancel(&StartScreenCam::BreakStone);
        BreakStone();
    }

    if (platform::AudioSource* music = audioSource.Get()) {
        // Covers a track that has stopped or run off its end; the check below covers one still
        // playing past the loop's end.
        if (!music->IsPlaying()) {
            music->SetTime(kLoopStart);
            music->Play();
        }
        if (music->GetTime() > kLoopEnd) music->SetTime(kLoopStart);
    }

    std::array<platform::Object*, 5> pieces{Stone1.Get(), Stone2.Get(), Stone3.Get(), Stone4.Get(),
                                            Stone5.Get()};
    // In this first phase the five pieces move together. exp grows from 0 by 0.5 per second, so
    // after the one-second delay their speed is about 0.5.
    if (brokeStone && !separateStone) {
        for (platform::Object* piece : pieces)
            if (piece) piece->GetTransform().Translate(kBurstDirection * dt * exp, platform::Space::World);
        exp += kBurstGrowth * dt;
    }
    // Each piece now takes its own direction. exp is carried over, not reset, so the speed
    // continues without a jump: about 0.5 at the start and 1.5 a second later.
    if (separateStone) {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i])
                pieces[i]->GetTransform().Translate(kPieceDirections[i] * dt * exp, platform::Space::World);
        exp += kApartGrowth * dt;
    }

    Vec3 step(0);
    if (glm::length(shakeOffset) > 0.0001f) {
        step = cam.InverseTransformDirection(shakeOffset) * static_cast<float>(shakeReverse);
        // At 60 frames a second the factor is about 0.933, taking 0.02 below 0.0001 in some 77
        // frames, or 1.3 s. The min keeps the factor from going negative on frames longer than
        // 0.25 s.
        shakeOffset *= 1 - std::min(kShakeDecay * dt, 1.0f);
    } else {
        shakeOffset = Vec3(0);
        // Multiplying alone would never bring the offset cleanly to zero, so the threshold ends
        // the shake and stops the repeating sign flip.
        Cancel(&StartScreenCam::ShakeReverse);
    }
    for (platform::Object* piece : pieces)
        if (piece) piece->GetTransform().Translate(step, platform::Space::Self);

    if (fadeInButtons) {
        platform::Text* label = newGameButtonText.Get();
        // The new game label's alpha drives both labels, which keeps them in step. It rises by dt,
        // so the fade takes about a second; without that label, alpha is 1 at once.
        float a = label ? label->GetColor().a : 1;
        a = a < 1 ? a + dt : 1;
        SetLabelAlpha(newGameButtonText.Get(), a);
        SetLabelAlpha(continueButtonText.Get(), a);
    }
}

void StartScreenCam::BreakStone() {
    // Guards against a second run, which would schedule the follow-up steps and restart the shake
    // again.
    if (brokeStone) return;
    brokeStone = true;
    if (platform::ParticleEffect* bolt = LightingBolt.Get()) bolt->Play();
    if (platform::ParticleEffect* blast = Explosion.Get()) blast->Play();
    Schedule(&StartScreenCam::SeparateStone, kSeparateDelay);
    Schedule(&StartScreenCam::FadeInButtons, kButtonsDelay);
    for (platform::Object* piece : {Stone1.Get(), Stone2.Get(), Stone3.Get(), Stone4.Get(), Stone5.Get()})
        SetShown(piece, true);
    // Only the mesh is switched off; the stone's object stays active.
    if (platform::Object* whole = WholeStone.Get())
        if (auto* mesh = whole->GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    // The music is only moved forward. A press at 6 s jumps it to 17.288, while a scheduled break
    // that finds it already past that point leaves it alone.
    if (platform::AudioSource* music = audioSource.Get())
        if (music->GetTime() < kBreakAt) music->SetTime(kBreakAt);
    Shake();
}

void StartScreenCam::Shake() {
    // Sets the starting offset and flips its sign every 0.05 s. OnUpdate applies the offset,
    // shrinks it and cancels the timer.
    shakeOffset = Vec3(1, 0, 0) * kShakeSize;
    ScheduleRepeating(&StartScreenCam::ShakeReverse, kShakePeriod, kShakePeriod);
}

void StartScreenCam::ShakeReverse() {
    shakeReverse = -shakeReverse;
}

void StartScreenCam::SeparateStone() {
    // Ends the shared burst movement in OnUpdate and starts the separate one; brokeStone stays
    // true.
    separateStone = true;
    SetShown(Grid.Get(), true);
    SetShown(Logo.Get(), true);
}

void StartScreenCam::FadeInButtons() {
    // The buttons accept presses from the start of the fade, before their labels are fully
    // visible.
    fadeInButtons = true;
    SetPressable(NewGameButton.Get(), true);
    SetPressable(ContinueButton.Get(), true);
}

// Everything the process holds of a game goes, not only the files, so a second new game in the
// same run starts as clean as the first.
void StartScreenCam::ResetProgress() {
    HealthBar::NumHearts = 3;
    Inventory::MoneyBalance = 0;
    Inventory::KeyCounts = {};
    GameManager::StartingCameraAngle = 0;
    GameManager::StartingCharacterPosition = Vec3(0);
    // A real rotation has length 1, so the all-zero value cannot be mistaken for one.
    GameManager::StartingCharacterRotation = platform::Quat(0, 0, 0, 0);  // never set: the scene's own
    GameManager::DeadCharacterStates.clear();
    QuestLog::ResetStatics();
    KidsSavedPage::ResetStatics();
    BatteryBugGuage::ResetStatics();
    LevelMap::ResetStatics();
}

// Records and in-memory values are cleared before the load is requested, so the new scene cannot
// start from the old game's progress.
void StartScreenCam::NewGameButtonPress() {
    InventoryState::DeleteSavedInventoryState();
    SceneState::DeleteSavedSceneStates();
    SaveState::DeleteSavedSaveState();
    ResetProgress();
    LoadHighSchoolZone1();
}

void StartScreenCam::LoadHighSchoolZone1() {
    platform::Dropdown* list = LevelSelectDropdown.Get();
    // The entry's text itself is the scene name, so relabelling an entry changes which scene is
    // requested. A missing list gives an empty name and takes the same error path as an empty
    // entry.
    std::string scene = list ? list->SelectedText() : std::string();
    if (scene.empty()) {
        platform::Log::Error("the level list names no scene");
        return;
    }
    BlackOutScreen::FadeInActive(scene);
}

void StartScreenCam::ContinueButtonPress() {
    // continueScene is filled only in OnStart from an accepted record, so it is empty if this is
    // called without one.
    if (continueScene.empty()) {
        platform::Log::Error("the save record names no scene");
        return;
    }
    // Set before the fade is requested, so the position is in place when the saved scene loads.
    GameManager::StartingCharacterPosition = continuePosition;
    BlackOutScreen::FadeInActive(continueScene);
}
