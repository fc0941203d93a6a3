/*
 * Runs the last school fight as a chain of timed steps and polled flags. OnCreate finds and parks
 * the bosses, OnStart schedules the door locking and the check of who is already beaten, and the
 * end of the students' talk puts the bosses in their places. From then on OnUpdate watches for
 * deaths and schedules each turn-back; three flags make sure that each of its branches runs once.
 * The finale's steps do not call one another, apart from EndGame leading to EndGame1, and are
 * offered by name through Describe.
 */
#include "world/levels/HighSchoolZone6Level.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/bosses/Meneleaus.h"
#include "characters/creatures/DrZadara.h"
#include "characters/creatures/PressureSuitGuy.h"
#include "characters/kids/Kid.h"
#include "characters/students/StudentBody.h"
#include "characters/students/TobiasOstrand.h"
#include "characters/students/WrenHolloway.h"
#include "characters/weapons/Scepter.h"
#include "core/audio/AudioTrigger.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/UIManager.h"
#include "interface/overlays/CreditsPanel.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/areas/CeilingSurface.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/Door.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/BossSwap.h"
#include "world/levels/LevelScriptHelpers.h"
#include "world/lights/ForceField.h"
#include "world/lights/ForceFieldBeam.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace {
using boss_swap::BodyHidden;
using boss_swap::Park;
using boss_swap::SetAgentEnabled;
using level_script::AgentOf;
using level_script::CharacterOf;
using level_script::SetActive;
// Measured along kRight from each kid's own position, so the kids keep their spacing as they run.
constexpr float kKidsRunDistance = 200;
constexpr float kScepterOffset = 2;
// Worn by a revived student while he waits. The change does not depend on wearing it down, since
// the swap methods call Die directly.
constexpr float kStudentHealthWhileWaiting = 999999;
constexpr const char* kLockedDoors[] = {"door: Auto_Office_03", "door: Auto_Shop_Main_Garage"};
const Vec3 kRight{1, 0, 0};

// A missing component, or one without a BaseCharacter, counts as not dead. A boss absent from the
// scene therefore never counts as beaten, and the both-beaten branches stay closed.
bool IsDead(platform::Component* c) {
    BaseCharacter* character = CharacterOf(c);
    return character && character->Dead;
}

// His body back at the boss's pose, without the glowing eyes.
template <class Student>
void ShowStudentAt(Student* student, platform::Component* boss) {
    // The boss supplies the pose, so callers run this while they still hold him and switch his
    // object off afterwards.
    if (!student || !boss) return;
    boss_swap::ShowStudentAt(student, boss);
    StudentBody::ShowEyes(student->eyes, false);
}

// Undoes the Die that a swap called on the student, so that he can stand, talk and be changed
// again. His eyes go back on because ShowStudentAt leaves them off after a turn-back.
template <class Student>
void Revive(Student* student) {
    if (!student) return;
    if (BaseCharacter* c = student->BaseCharacter.Get()) {
        c->Health = kStudentHealthWhileWaiting;
        c->UnDie();
    }
    student->EnableEyes();
}

// The agent goes off before the transform is written, because an active navigation agent moves the
// transform itself and could pull the boss back. The caller must schedule the matching Enable
// method, or the boss stays without navigation.
template <class Student>
void PutBossInPlace(platform::Component& boss, Student& student) {
    SetAgentEnabled(&boss, false);
    boss.GetTransform().SetPosition(student.GetTransform().Position());
    boss.GetTransform().SetRotation(student.GetTransform().Rotation());
}

// Accepts null, so a scene without the garage door needs no check at the call.
void CloseGarage(GarageDoor* garage) {
    if (garage) garage->Close();
}
}  // namespace

// Registers the fields and methods under their names as text. The bosses, students, garage, beam,
// kids and ceiling are not among the fields because OnCreate looks them up itself. A renamed
// method needs its string kept in step, including odd spellings such as
// EnableMeneleausnNavMeshAgent.
void HighSchoolZone6Level::Describe(platform::TypeInfo<HighSchoolZone6Level>& t) {
    t.Summary("The auto shop, the last school zone.");
    t.Field("TransformationEffectA", &HighSchoolZone6Level::TransformationEffectA);
    t.Field("TransformationEffectM", &HighSchoolZone6Level::TransformationEffectM);
    t.Field("SmokeEffect", &HighSchoolZone6Level::SmokeEffect);
    t.Field("FinalPathTrigger", &HighSchoolZone6Level::FinalPathTrigger);
    t.Field("FinalConversationTrigger", &HighSchoolZone6Level::FinalConversationTrigger);
    t.Field("BossMusicTrigger", &HighSchoolZone6Level::BossMusicTrigger);
    t.Field("CreditsTrigger", &HighSchoolZone6Level::CreditsTrigger);
    t.Field("BossConversationTrigger", &HighSchoolZone6Level::BossConversationTrigger);
    t.Field("BossTrigger", &HighSchoolZone6Level::BossTrigger);
    t.Field("DarkRoomLightColor", &HighSchoolZone6Level::DarkRoomLightColor);
    t.Field("CreditsPanel", &HighSchoolZone6Level::CreditsPanel);
    t.Method("HandleConversationFinished", &HighSchoolZone6Level::HandleConversationFinished);
    t.Method("StartFinalPath", &HighSchoolZone6Level::StartFinalPath);
    t.Method("BossCameraPathStart", &HighSchoolZone6Level::BossCameraPathStart);
    t.Method("BossCameraPathEnd", &HighSchoolZone6Level::BossCameraPathEnd);
    t.Method("HideShopCeiling", &HighSchoolZone6Level::HideShopCeiling);
    t.Method("FinishTransformToBosses", &HighSchoolZone6Level::FinishTransformToBosses);
    t.Method("ToggleGarageDoor", &HighSchoolZone6Level::ToggleGarageDoor);
    t.Method("ReleaseBeam", &HighSchoolZone6Level::ReleaseBeam);
    t.Method("LowerForceField", &HighSchoolZone6Level::LowerForceField);
    t.Method("HeadForTheHills", &HighSchoolZone6Level::HeadForTheHills);
    t.Method("RunKids", &HighSchoolZone6Level::RunKids);
    t.Method("EndGame", &HighSchoolZone6Level::EndGame);
    t.Method("EndGame1", &HighSchoolZone6Level::EndGame1);
    t.Method("PlaySuccessMusic", &HighSchoolZone6Level::PlaySuccessMusic);
    t.Method("LockDoors", &HighSchoolZone6Level::LockDoors);
    t.Method("BossCheck", &HighSchoolZone6Level::BossCheck);
    t.Method("SwapAgamemnonForTobias", &HighSchoolZone6Level::SwapAgamemnonForTobias);
    t.Method("SwapMenelausForWren", &HighSchoolZone6Level::SwapMenelausForWren);
    t.Method("EnableAgamemnonNavMeshAgent", &HighSchoolZone6Level::EnableAgamemnonNavMeshAgent);
    t.Method("EnableMeneleausnNavMeshAgent", &HighSchoolZone6Level::EnableMeneleausnNavMeshAgent);
}

// ---- creation and start -----------------------------------------------------------------------

void HighSchoolZone6Level::OnCreate() {
    // The true argument takes in hidden objects as well. A search that finds nothing leaves an
    // empty reference, which the later methods test before use.
    platform::World& world = GetWorld();
    Agamemnon = world.FindObjectOfType<::Agamemnon>(true);
    Meneleaus = world.FindObjectOfType<::Meneleaus>(true);
    TobiasOstrand = world.FindObjectOfType<::TobiasOstrand>(true);
    WrenHolloway = world.FindObjectOfType<::WrenHolloway>(true);
    forceFieldBeam = world.FindObjectOfType<ForceFieldBeam>(true);
    DrZadara = world.FindObjectOfType<::DrZadara>(true);
    // Emptied before filling, here and for the kids, so that a second call would not list anyone
    // twice.
    PressureSuitGuys.clear();
    for (PressureSuitGuy* guy : world.FindObjectsOfType<PressureSuitGuy>(true))
        PressureSuitGuys.push_back(guy);
    GarageDoor = world.FindObjectOfType<::GarageDoor>(true);
    kids.clear();
    for (Kid* kid : world.FindObjectsOfType<Kid>(true))
        kids.push_back(kid);
    if (platform::Object* ceiling = world.Find("surface-ceiling: Auto_Shop_Main_Garage"))
        ShopCeiling = ceiling->GetComponent<CeilingSurface>();

    // Both bosses are put aside until the talk ends. Meneleaus gets his patrol points before he is
    // parked, and SwapWrenForMeneleaus counts on them when it sends him to point 1.
    Park(Agamemnon.Get());
    if (BaseCharacter* meneleaus = CharacterOf(Meneleaus.Get())) meneleaus->SetPatrolPoints();
    Park(Meneleaus.Get());
}

// The garage is closed at once instead of standing open until LockDoors runs two seconds later.
void HighSchoolZone6Level::OnStart() {
    CloseGarage(GarageDoor.Get());
    for (const auto& kid : kids)
        if (BaseCharacter* c = CharacterOf(kid.Get())) c->DisableCrazyEyes();
    // Both due at the same instant: they run in this order, so the garage stays open once both are beaten.
    Schedule(&HighSchoolZone6Level::LockDoors, 2);
    Schedule(&HighSchoolZone6Level::BossCheck, 2);
    if (platform::Object* darkRoom = GetWorld().Find("area-room: Dark_Room_MediaWing"))
        if (auto* light = darkRoom->GetComponentInChildren<platform::Light>(true))
            light->LightColor = DarkRoomLightColor;
}

// A door that cannot be found is logged and skipped, so the other one is still locked. BothBeaten
// walks the same list of names to undo this.
void HighSchoolZone6Level::LockDoors() {
    for (const char* name : kLockedDoors) {
        platform::Object* o = GetWorld().Find(name);
        Door* door = o ? o->GetComponent<Door>() : nullptr;
        if (door)
            door->Locked = true;
        else
            platform::Log::Warning(std::string("HighSchoolZone6Level: no \"") + name + "\" to lock");
    }
    CloseGarage(GarageDoor.Get());
}

// Sorts out the state found on entry. On a first visit the cut scene is unspent and both bosses
// live, so only the eyes are set. With one boss dead and the cut scene spent, the whole encounter
// is armed again, for both bosses. With both dead, the scepter is laid out, the way opened and the
// boss objects hidden.
void HighSchoolZone6Level::BossCheck() {
    bool agamemnonDead = IsDead(Agamemnon.Get());
    bool meneleausDead = IsDead(Meneleaus.Get());
    // An inactive trigger object counts as spent, as well as one whose flag is set. Without a
    // BossTrigger this is false and nothing is armed again.
    bool cutSceneSpent = BossTrigger && (BossTrigger->triggered || !BossTrigger->GetObject().ActiveSelf());
    if ((!agamemnonDead || !meneleausDead) && cutSceneSpent) ReArmEncounter();
    // Tests the values read at the top. ReArmEncounter needs at least one living boss, so the two
    // branches can never both run.
    if (agamemnonDead && meneleausDead) {
        // The scepter is released before Agamemnon's object is switched off below, as a child
        // would be hidden along with him. With Tobias at x = 10 it is laid at x = 12, beside him;
        // without Tobias it stays where it was released.
        if (BaseCharacter* boss = CharacterOf(Agamemnon.Get()); boss && boss->Scepter) {
            ::Scepter* scepter = boss->Scepter.Get();
            scepter->Release();
            if (TobiasOstrand)
                scepter->GetTransform().SetPosition(TobiasOstrand->GetTransform().Position() +
                                                    kRight * kScepterOffset);
        }
        BothBeaten();
        SetActive(Agamemnon.Get(), false);
        SetActive(Meneleaus.Get(), false);
        SetActive(BossMusicTrigger.Get(), false);
    }
    // Deaths are asked for again here, because ReArmEncounter may just have revived a boss. If
    // only Agamemnon was dead before, he is alive by now and Tobias gets his glowing eyes like
    // Wren.
    if (TobiasOstrand) StudentBody::ShowEyes(TobiasOstrand->eyes, !IsDead(Agamemnon.Get()));
    if (WrenHolloway) StudentBody::ShowEyes(WrenHolloway->eyes, !IsDead(Meneleaus.Get()));
}

// The whole encounter plays again: students waiting, bosses alive, cut scene and talk armed.
void HighSchoolZone6Level::ReArmEncounter() {
    // Both students and both bosses are revived whichever boss had fallen, since the talk changes
    // the two students together.
    Revive(TobiasOstrand.Get());
    Revive(WrenHolloway.Get());
    if (BaseCharacter* c = CharacterOf(Agamemnon.Get())) c->UnDie();
    if (BaseCharacter* c = CharacterOf(Meneleaus.Get())) c->UnDie();
    // BossCheck reads an inactive trigger object as spent, so the object is switched on as well as
    // reset.
    if (BossTrigger) {
        BossTrigger->GetObject().SetActive(true);
        BossTrigger->Reset();
    }
    if (BossConversationTrigger) BossConversationTrigger->Reset();
}

// On re-entry too: the won fight's gates stay down and the shop doors open, so the hero is never shut in.
void HighSchoolZone6Level::BothBeaten() {
    // All three flags are set so that OnUpdate skips its branches: no second turn-back, quest
    // entry, save or success phrase for a fight that was already won.
    triggeredSwapAgamemnon = triggeredSwapMeneleaus = triggeredShieldDestruct = true;
    if (GarageDoor) GarageDoor->Open();
    GameUtils::BreakDownTemporaryBarricades();
    // Reverses LockDoors, which has run just before at the same instant. A missing door passes
    // silently here because LockDoors has already logged it.
    for (const char* name : kLockedDoors) {
        platform::Object* o = GetWorld().Find(name);
        if (Door* door = o ? o->GetComponent<Door>() : nullptr) door->Locked = false;
    }
}

// ---- the change -------------------------------------------------------------------------------

void HighSchoolZone6Level::HandleConversationFinished(const std::string& conversationName) {
    // Only the exact conversation name starts the change, so renaming the conversation in the
    // scene without changing this string would leave the fight unstarted.
    platform::Log::Debug("HighSchoolZone6Level heard the end of " + conversationName);
    if (conversationName != "Wren and Tobias") return;
    // Does not depend on the swaps below. Even if one of them gives up on a missing character, the
    // camera path still ends and the boss music starts after 1.65 seconds.
    Schedule(&HighSchoolZone6Level::FinishTransformToBosses, 1.65f);
    SwapTobiasForAgamemnon();
    SwapWrenForMeneleaus();
}

// Student and boss are needed together; with either missing nothing is touched, so Tobias does not
// die without a boss to take his place.
void HighSchoolZone6Level::SwapTobiasForAgamemnon() {
    if (!TobiasOstrand || !Agamemnon) {
        platform::Log::Warning("HighSchoolZone6Level: Tobias or Agamemnon is missing; no change");
        return;
    }
    // Tobias goes down first, but his transform can still be read, and PutBossInPlace takes the
    // boss's pose from it.
    TobiasOstrand->Die();
    if (TransformationEffectA) TransformationEffectA->Play();
    PutBossInPlace(*Agamemnon, *TobiasOstrand);
    Agamemnon->EnableAttackMode();
    GameUtils::TriggerEvent(GameEvents::BossesBossTransformation);
    // PutBossInPlace has switched the agent off; it comes back 0.1 seconds later, once the new
    // position has been set.
    Schedule(&HighSchoolZone6Level::EnableAgamemnonNavMeshAgent, 0.1f);
}

// Follows the same steps as Tobias's change, with a patrol started at the end. Each swap checks
// its own pair, so one can go ahead when the other cannot.
void HighSchoolZone6Level::SwapWrenForMeneleaus() {
    if (!WrenHolloway || !Meneleaus) {
        platform::Log::Warning("HighSchoolZone6Level: Wren or Meneleaus is missing; no change");
        return;
    }
    WrenHolloway->Die();
    if (TransformationEffectM) TransformationEffectM->Play();
    PutBossInPlace(*Meneleaus, *WrenHolloway);
    Meneleaus->EnableAttackMode();
    if (BaseCharacter* c = CharacterOf(Meneleaus.Get())) {
        // The index is written before PatrolUpdate so that the update works from point 1 and not
        // from an older index.
        c->CurrentPatrolPointIndex = 1;
        c->PatrolUpdate();
    }
    GameUtils::TriggerEvent(GameEvents::BossesBossTransformation);
    Schedule(&HighSchoolZone6Level::EnableMeneleausnNavMeshAgent, 0.1f);
}

void HighSchoolZone6Level::EnableAgamemnonNavMeshAgent() {
    SetAgentEnabled(Agamemnon.Get(), true);
}

void HighSchoolZone6Level::EnableMeneleausnNavMeshAgent() {
    SetAgentEnabled(Meneleaus.Get(), true);
}

// Hands control back to the player, then leaves the ceiling up for one more second before hiding
// it.
void HighSchoolZone6Level::FinishTransformToBosses() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    Schedule(&HighSchoolZone6Level::HideShopCeiling, 1);
    if (BossMusicTrigger) BossMusicTrigger->Play();
}

// The ceiling is shown for the cut scene only; FinishTransformToBosses schedules HideShopCeiling
// to take it away again.
void HighSchoolZone6Level::BossCameraPathStart() {
    SetActive(ShopCeiling.Get(), true);
}

void HighSchoolZone6Level::HideShopCeiling() {
    SetActive(ShopCeiling.Get(), false);
}

// ---- the turn-backs ---------------------------------------------------------------------------

void HighSchoolZone6Level::OnUpdate() {
    // The flag is set in the same frame as the scheduling, otherwise every frame of the 1.5 second
    // wait would schedule another turn-back. The hidden student body is required too, so a dead
    // boss whose student already stands in view starts nothing.
    if (!triggeredSwapAgamemnon && IsDead(Agamemnon.Get()) && BodyHidden(TobiasOstrand.Get())) {
        triggeredSwapAgamemnon = true;
        Schedule(&HighSchoolZone6Level::SwapAgamemnonForTobias, 1.5f);
    }
    if (!triggeredSwapMeneleaus && IsDead(Meneleaus.Get()) && BodyHidden(WrenHolloway.Get())) {
        triggeredSwapMeneleaus = true;
        Schedule(&HighSchoolZone6Level::SwapMenelausForWren, 1.5f);
    }
    // Runs in the same frame as the second death. If Agamemnon dies at 10 s and Meneleaus at 20 s,
    // the turn-backs come at 11.5 s and 21.5 s, the garage opens at 20 s and the success phrase
    // plays at 23 s.
    if (triggeredSwapAgamemnon && triggeredSwapMeneleaus && !triggeredShieldDestruct) {
        triggeredShieldDestruct = true;
        if (GarageDoor) GarageDoor->Open();
        Schedule(&HighSchoolZone6Level::PlaySuccessMusic, 3);
        GameUtils::BreakDownTemporaryBarricades();
    }
}

// Order matters here: the boss's pose is copied and his scepter released while his object is still
// active, then he is hidden. The save comes last so that it follows the finished quest entry and
// the boss's removal.
void HighSchoolZone6Level::SwapAgamemnonForTobias() {
    ShowStudentAt(TobiasOstrand.Get(), Agamemnon.Get());
    if (Agamemnon && IsDead(Agamemnon.Get()))
        if (auto* scepter = Agamemnon->GetObject().GetComponentInChildren<::Scepter>(true))
            scepter->Release();
    SetActive(Agamemnon.Get(), false);
    QuestLog::Complete("Stop Agamemnon in Auto Shop");
    GameUtils::TriggerEvent(GameEvents::BossesBossTurnBack);
    GameManager::SaveGameState();
}

// Mirrors Agamemnon's turn-back without a scepter. Each turn-back saves by itself, so one victory
// is recorded even if the other boss is still standing.
void HighSchoolZone6Level::SwapMenelausForWren() {
    ShowStudentAt(WrenHolloway.Get(), Meneleaus.Get());
    SetActive(Meneleaus.Get(), false);
    QuestLog::Complete("Stop Meneleaus in Auto Shop");
    GameUtils::TriggerEvent(GameEvents::BossesBossTurnBack);
    GameManager::SaveGameState();
}

void HighSchoolZone6Level::PlaySuccessMusic() {
    if (CreditsTrigger) CreditsTrigger->PlaySuccess();
}

// ---- the finale -------------------------------------------------------------------------------

void HighSchoolZone6Level::StartFinalPath() {
    // Without the trigger the finale cannot begin, so this case is logged where most other missing
    // parts are passed over silently.
    if (FinalPathTrigger)
        FinalPathTrigger->Trigger();
    else
        platform::Log::Warning("HighSchoolZone6Level: no final camera path to start");
}

// Works from the state it finds. The garage is opened when both bosses are beaten, so a call after
// that closes it unless the door was moved in between.
void HighSchoolZone6Level::ToggleGarageDoor() {
    if (GarageDoor) GarageDoor->Toggle();
}

// Sets a flag on the beam and starts the smoke; the lifting itself is not done here.
void HighSchoolZone6Level::ReleaseBeam() {
    if (forceFieldBeam) forceFieldBeam->lift = true;
    if (SmokeEffect) SmokeEffect->Play();
}

// Looked up when needed and without the true argument, unlike the searches in OnCreate, so a
// hidden field is left alone.
void HighSchoolZone6Level::LowerForceField() {
    if (ForceField* field = GetWorld().FindObjectOfType<ForceField>()) {
        field->broken = true;
        field->updateCheck = true;
    }
}

void HighSchoolZone6Level::HeadForTheHills() {
    if (DrZadara) DrZadara->HeadForTheHills();
    for (const auto& guy : PressureSuitGuys)
        if (guy) guy->HeadForTheHills();
}

// A kid at x = 5 is sent to x = 205. One without an agent stays where he is, and the final
// conversation starts at once without waiting for anyone to arrive.
void HighSchoolZone6Level::RunKids() {
    for (const auto& kid : kids) {
        if (!kid) continue;
        if (platform::NavAgent* agent = AgentOf(*kid))
            agent->SetDestination(kid->GetTransform().Position() + kRight * kKidsRunDistance);
    }
    if (FinalConversationTrigger) FinalConversationTrigger->StartConversation();
}

// Leaves two seconds between the end of the finale and the credits.
void HighSchoolZone6Level::EndGame() {
    Schedule(&HighSchoolZone6Level::EndGame1, 2);
}

void HighSchoolZone6Level::EndGame1() {
    if (CreditsPanel)
        CreditsPanel->Show();
    else
        platform::Log::Warning("HighSchoolZone6Level: no credits panel to show");
}
