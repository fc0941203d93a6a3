/*
 * Runs the auditorium boss fight by trading places between a student and a boss who are both in
 * the scene from the start. OnCreate finds the actors and parks the boss; a delayed MaxDamageCheck
 * then brings a revisited scene into line with who is already dead. The change and the turn-back
 * are chains of scheduled methods, and OnUpdate starts the turn-back once the boss has died. The
 * triggeredSwap flag makes sure that its rewards are given once per visit. Separately, a pair of
 * methods switches the light-drop view on and off, saving and restoring the camera and shadow
 * settings.
 */
#include "world/levels/HighSchoolZone2Level.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Patroclaus.h"
#include "characters/hero/GameCam.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/students/MaxDamage.h"
#include "core/audio/AudioTrigger.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/flow/SceneTrigger.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/SelectorOption.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderModule.h"
#include "world/cages/Cage.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/AuditoriumDoorHatch.h"
#include "world/levels/BossSwap.h"
#include "world/levels/LevelScriptHelpers.h"
#include "world/lights/StageLight.h"
#include "world/props/LightPanelPodium.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace {
using boss_swap::SetAgentEnabled;
using level_script::SetActive;
constexpr float kLightDropFieldOfView = 20;
constexpr float kLightDropShadowDistance = 150;
constexpr float kSparksHeight = 2;

// Prefers the camera the UI manager holds and searches the scene only when there is none. The
// result can still be null, so callers test it.
GameCam* TheGameCam() {
    UIManager* ui = UIManager::Current();
    if (ui && ui->GameCam) return ui->GameCam.Get();
    return platform::FindObjectOfType<GameCam>();
}
}  // namespace

// DoorHatch, Patroclaus and MaxDamage are not registered here, because OnCreate finds them by
// type.
void HighSchoolZone2Level::Describe(platform::TypeInfo<HighSchoolZone2Level>& t) {
    t.Summary("The auditorium.");
    t.Field("LightDropCamTransform", &HighSchoolZone2Level::LightDropCamTransform);
    t.Field("TransformationEffect", &HighSchoolZone2Level::TransformationEffect);
    t.Field("Sparks", &HighSchoolZone2Level::Sparks);
    t.Field("Explosion", &HighSchoolZone2Level::Explosion);
    t.Field("SpotLightColors", &HighSchoolZone2Level::SpotLightColors);
    t.Field("BackButton", &HighSchoolZone2Level::BackButton);
    t.Field("Pemberton", &HighSchoolZone2Level::Pemberton);
    t.Field("PembertonConversationTrigger", &HighSchoolZone2Level::PembertonConversationTrigger);
    t.Field("BasementSceneTrigger", &HighSchoolZone2Level::BasementSceneTrigger);
    t.Field("HatchObstacle", &HighSchoolZone2Level::HatchObstacle);
    t.Field("OpeningTrigger", &HighSchoolZone2Level::OpeningTrigger);
    t.Field("LevelMusicTrigger", &HighSchoolZone2Level::LevelMusicTrigger);
    t.Field("BossMusicTrigger", &HighSchoolZone2Level::BossMusicTrigger);
    t.Method("SetLightDropCamera", &HighSchoolZone2Level::SetLightDropCamera);
    t.Method("DisableLightDropCamera", &HighSchoolZone2Level::DisableLightDropCamera);
    t.Method("SwapMaxDamageForPatroclaus", &HighSchoolZone2Level::SwapMaxDamageForPatroclaus);
    t.Method("SwapMaxDamageForPatroclausTransform",
             &HighSchoolZone2Level::SwapMaxDamageForPatroclausTransform);
    t.Method("EnablePatroclausNavMeshAgent", &HighSchoolZone2Level::EnablePatroclausNavMeshAgent);
    t.Method("SwapPatroclusForMaxDamage", &HighSchoolZone2Level::SwapPatroclusForMaxDamage);
    t.Method("EndOpeningPath", &HighSchoolZone2Level::EndOpeningPath);
    t.Method("ReleaseKids", &HighSchoolZone2Level::ReleaseKids);
    t.Method("HideBackButton", &HighSchoolZone2Level::HideBackButton);
    t.Method("MaxDamageCheck", &HighSchoolZone2Level::MaxDamageCheck);
}

// ---- creation and start -----------------------------------------------------------------------

void HighSchoolZone2Level::OnCreate() {
    platform::World& world = GetWorld();
    DoorHatch = world.FindObjectOfType<AuditoriumDoorHatch>(true);
    Patroclaus = world.FindObjectOfType<::Patroclaus>(true);
    MaxDamage = world.FindObjectOfType<::MaxDamage>(true);
    if (BackButton) {
        BackButton->GetObject().SetActive(true);
        // The button is made active at creation and scaled down 0.5 later; SetLightDropCamera
        // scales it up again when it is needed.
        Schedule(&HighSchoolZone2Level::HideBackButton, 0.5f);
    }
    if (Patroclaus) {
        boss_swap::Park(Patroclaus.Get());
    } else {
        platform::Log::Warning("HighSchoolZone2Level: no Patroclaus in the scene");
    }
    // Emptied first so that a repeated call could not list a kid twice. The length matters: the
    // turn-back counts one saved kid per entry.
    auditoriumKids.clear();
    for (AuditoriumKid* kid : world.FindObjectsOfType<AuditoriumKid>(true))
        auditoriumKids.push_back(kid);
}

void HighSchoolZone2Level::OnStart() {
    platform::World& world = GetWorld();
    if (platform::Object* table = world.Find("prop: light table")) {
        // The podium is added only if the table has none, so a table that already carries one does
        // not get a second.
        if (!table->GetComponent<LightPanelPodium>()) table->AddComponent<LightPanelPodium>();
    } else {
        platform::Log::Warning("HighSchoolZone2Level: no \"prop: light table\" to tap");
    }
    // An empty colour list leaves each light its scene colour.
    if (!SpotLightColors.empty()) {
        size_t i = 0;
        for (StageLight* light : world.FindObjectsOfType<StageLight>()) {
            // The counter also moves on for a light without a spotlight, so colours follow the
            // place in the list. With three colours, the fourth light (i = 3) takes colour 0
            // again.
            if (platform::Light* spot = light->Spotlight.Get())
                spot->LightColor = SpotLightColors[i % SpotLightColors.size()];
            ++i;
        }
    }
    // These three stay hidden until OpenWayToBasement shows them. They must be hidden before
    // MaxDamageCheck runs, since for a dead boss that check shows them again.
    SetActive(Pemberton.Get(), false);
    SetActive(PembertonConversationTrigger.Get(), false);
    SetActive(BasementSceneTrigger.Get(), false);
    Schedule(&HighSchoolZone2Level::MaxDamageCheck, 1);
}

void HighSchoolZone2Level::HideBackButton() {
    selector::ScaleDown(BackButton.Get(), true);
}

// Folds a missing boss and a missing character into one null, so that callers need a single test.
BaseCharacter* HighSchoolZone2Level::BossCharacter() const {
    return Patroclaus ? Patroclaus->BaseCharacter() : nullptr;
}

BaseCharacter* HighSchoolZone2Level::StudentCharacter() const {
    return MaxDamage ? MaxDamage->BaseCharacter.Get() : nullptr;
}

// Re-entry: a boss still alive after the opening had played is changed again; a dead one stays gone,
// and the way to the basement he opened stays open.
void HighSchoolZone2Level::MaxDamageCheck() {
    BaseCharacter* student = StudentCharacter();
    // The opening counts as spent if its trigger has fired or its own object is switched off.
    // Without a trigger it counts as not spent, and the student is left as he is.
    bool openingSpent =
        OpeningTrigger && (OpeningTrigger->triggered || !OpeningTrigger->GetObject().ActiveSelf());
    if (student && !student->Dead && openingSpent) SwapMaxDamageForPatroclaus();
    BaseCharacter* boss = BossCharacter();
    if (boss && boss->Dead) {
        SetActive(Patroclaus.Get(), false);
        SetActive(BossMusicTrigger.Get(), false);
        // Set by hand because this path restores the outcome directly. Otherwise OnUpdate could
        // see the dead boss and play the turn-back again, with its kid count, quest entry and
        // save.
        triggeredSwap = true;
        // Passing false opens the hatch without its sound, as it was opened on an earlier visit;
        // the turn-back passes true.
        OpenWayToBasement(false);
        GameUtils::BreakDownTemporaryBarricades();
        if (OpeningTrigger) OpeningTrigger->triggered = true;
    }
}

// ---- the change -------------------------------------------------------------------------------

void HighSchoolZone2Level::SwapMaxDamageForPatroclaus() {
    if (TransformationEffect) TransformationEffect->Play();
    // The bodies change places 0.25 after the effect has started.
    Schedule(&HighSchoolZone2Level::SwapMaxDamageForPatroclausTransform, 0.25f);
}

void HighSchoolZone2Level::SwapMaxDamageForPatroclausTransform() {
    // Both are needed, as each is dereferenced below. The test comes before Die, so a missing boss
    // does not cost the scene its student.
    if (!MaxDamage || !Patroclaus) {
        platform::Log::Warning("HighSchoolZone2Level: the student or the boss is missing; no change");
        return;
    }
    MaxDamage->Die();
    // The agent is off while the transform is written, as an active agent could move the same
    // transform. EnablePatroclausNavMeshAgent switches it on again 0.1 later, at the new place.
    SetAgentEnabled(Patroclaus.Get(), false);
    platform::Transform& from = MaxDamage->GetTransform();
    platform::Transform& to = Patroclaus->GetTransform();
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    GameUtils::TriggerEvent(GameEvents::BossesBossTransformation);
    Schedule(&HighSchoolZone2Level::EnablePatroclausNavMeshAgent, 0.1f);
}

void HighSchoolZone2Level::EnablePatroclausNavMeshAgent() {
    SetAgentEnabled(Patroclaus.Get(), true);
}

// ---- the turn-back ----------------------------------------------------------------------------

void HighSchoolZone2Level::OnUpdate() {
    // Once the turn-back has been started or restored, the remaining tests are skipped for the
    // rest of the visit.
    if (triggeredSwap) return;
    BaseCharacter* boss = BossCharacter();
    if (!boss || !boss->Dead || !MaxDamage) return;
    platform::SkinnedMeshRenderer* body = MaxDamage->Renderer.Get();
    // A student without a renderer passes this test too, and so counts as hidden.
    if (body && body->Enabled()) return;  // the student is shown: nothing turned
    // Set now and not in the scheduled method: OnUpdate keeps running during the 1.5 delay, and
    // each update would otherwise schedule one more turn-back.
    triggeredSwap = true;
    Schedule(&HighSchoolZone2Level::SwapPatroclusForMaxDamage, 1.5f);
}

void HighSchoolZone2Level::SwapPatroclusForMaxDamage() {
    // Only the pose and the renderer need both actors. If one is missing, the hatch, the kid
    // count, the quest and the save below still go ahead.
    if (MaxDamage && Patroclaus) {
        platform::Transform& to = MaxDamage->GetTransform();
        to.SetPosition(Patroclaus->GetTransform().Position());
        to.SetRotation(Patroclaus->GetTransform().Rotation());
        if (platform::SkinnedMeshRenderer* body = MaxDamage->Renderer.Get()) body->SetEnabled(true);
    }
    SetActive(Patroclaus.Get(), false);
    GameUtils::TriggerEvent(GameEvents::BossesBossTurnBack);
    OpenWayToBasement(true);
    GameUtils::BreakDownTemporaryBarricades();
    // Only the number of entries is used: twelve kids found in OnCreate give twelve increments,
    // whatever has become of them since.
    for (size_t i = 0; i < auditoriumKids.size(); ++i)
        KidsSavedPage::IncrementKidSaved();
    QuestLog::Complete("Stop Patroclaus in Auditorium");
    if (LevelMusicTrigger) LevelMusicTrigger->PlaySuccess();
    // Saving comes last, after the quest is completed and the kids are counted, so that the save
    // runs with both done.
    GameManager::SaveGameState();
}

// Shared by the turn-back and by re-entry after a win, so both leave the same things open and
// visible. Anything new that belongs to the open way should be added here.
void HighSchoolZone2Level::OpenWayToBasement(bool withSound) {
    if (DoorHatch) DoorHatch->OpenCounterClockwise(withSound);
    SetActive(Pemberton.Get(), true);
    SetActive(PembertonConversationTrigger.Get(), true);
    SetActive(HatchObstacle.Get(), true);
    SetActive(BasementSceneTrigger.Get(), true);
}

// ---- the light-drop view ----------------------------------------------------------------------

void HighSchoolZone2Level::SetLightDropCamera() {
    if (lightDropViewOn) return;  // a second tap would overwrite the camera values to restore
    lightDropViewOn = true;
    AllowLightDrop = true;
    if (GameManager* gm = GameManager::Current()) gm->ForceAllowInput = true;
    if (GameCam* cam = TheGameCam()) {
        cam->AutoMove = true;
        // Without a pose object the camera stays where it is, but the narrower view and the other
        // changes still apply.
        if (LightDropCamTransform) {
            cam->GetTransform().SetPosition(LightDropCamTransform->GetTransform().Position());
            cam->GetTransform().SetRotation(LightDropCamTransform->GetTransform().Rotation());
        }
    }
    if (platform::Camera* main = platform::Camera::Main()) {
        // The old value is kept before it is replaced, for example 45 before 20. Swapping these
        // two lines would store 20 and leave the view narrow for good.
        prevFieldOfView = main->FieldOfView;
        main->FieldOfView = kLightDropFieldOfView;
    }
    if (GamePanel* panel = GamePanel::Current()) panel->Hide();
    prevShadowDrawDistance = platform::Quality::ShadowDistance();
    platform::Quality::SetShadowDistance(kLightDropShadowDistance);
    selector::ScaleUp(BackButton.Get());
}

void HighSchoolZone2Level::DisableLightDropCamera() {
    AllowLightDrop = false;
    if (GameCam* cam = TheGameCam()) cam->AutoMove = false;
    // The stored values are valid only after SetLightDropCamera has run. A call while the view is
    // off skips them, so it cannot force the defaults of 45 and 60 on the scene, but it still
    // resets the input, panel and button.
    if (lightDropViewOn) {
        if (platform::Camera* main = platform::Camera::Main()) main->FieldOfView = prevFieldOfView;
        platform::Quality::SetShadowDistance(prevShadowDrawDistance);
    }
    lightDropViewOn = false;
    if (GamePanel* panel = GamePanel::Current()) panel->Show();
    selector::ScaleDown(BackButton.Get(), true);
    if (GameManager* gm = GameManager::Current()) gm->ForceAllowInput = false;
}

void HighSchoolZone2Level::ReleaseStageLight(StageLight& stageLight) {
    stageLight.Release(Explosion.Get());
    if (!Sparks) return;
    // The sparks appear 2 units above the light's own position: a light at height 6 gets them at
    // height 8.
    Vec3 at = stageLight.GetTransform().Position() + Vec3(0, 1, 0) * kSparksHeight;
    // Each release plays its own copy, so lights dropped close together do not restart one
    // another's sparks, and the original stays unused as a pattern.
    platform::Object* copy =
        GetWorld().Instantiate(Sparks->GetObject(), at, Sparks->GetTransform().Rotation());
    if (!copy) return;
    // Scale and active state are set outright, so the copy does not depend on how the original is
    // left in the scene.
    copy->GetTransform().SetLocalScale(Vec3(1));
    copy->SetActive(true);
    if (auto* effect = copy->GetComponent<platform::ParticleEffect>()) effect->Play();
}

// ---- camera-path events -----------------------------------------------------------------------

void HighSchoolZone2Level::EndOpeningPath() {
    if (LevelMusicTrigger) LevelMusicTrigger->Play();
}

void HighSchoolZone2Level::ReleaseKids() {
    // The cages are looked up at the moment of the call, so no list of them has to be kept up to
    // date.
    for (Cage* cage : GetWorld().FindObjectsOfType<Cage>())
        cage->LiftCage();
}
