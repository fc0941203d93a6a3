/*
 * Runs two boss fights, in the library and in the science rooms, on the same plan. The bosses are
 * parked at creation, and a delayed TransformationCheck re-arms or closes each fight according to
 * who is dead. A swap method puts a boss in his student's place, the end of a conversation starts
 * the fight music, and OnUpdate notices the death and schedules the swap back, which completes the
 * quest and saves. Each fight has its own flag against a second swap back, so the two can be won
 * in either order. The camera-path methods show ceilings for the cut scenes and hide them
 * afterwards.
 */
#include "world/levels/HighSchoolZone4Level.h"

#include "characters/base/BaseCharacter.h"
#include "characters/base/PatrolPoint.h"
#include "characters/bosses/Odysseus.h"
#include "characters/bosses/TelemonianAias.h"
#include "characters/students/AnselmRutherby.h"
#include "characters/students/BenediktQuenbyCorwin.h"
#include "core/audio/AudioTrigger.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/UIManager.h"
#include "interface/inventory/Inventory.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/areas/CeilingSurface.h"
#include "world/cages/Crystal.h"
#include "world/levels/BossSwap.h"
#include "world/levels/LevelScriptHelpers.h"
#include "world/props/Beaker.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace {
using boss_swap::BodyHidden;
using boss_swap::Park;
using boss_swap::SetAgentEnabled;
using boss_swap::ShowStudentAt;
using level_script::CharacterOf;
using level_script::SetActive;
const Vec3 kAjaxPatrolFrom{144, -20, 180};
const Vec3 kAjaxPatrolTo{215, -20, 180};
constexpr int kBlueKeysOfTheBosses = 2;

// Returns null in two cases: no object of that name, which is logged, and an object without a
// CeilingSurface, which is not.
CeilingSurface* CeilingNamed(platform::World& world, const std::string& name) {
    platform::Object* o = world.Find(name);
    if (!o) platform::Log::Warning("HighSchoolZone4Level: no \"" + name + "\"");
    return o ? o->GetComponent<CeilingSurface>() : nullptr;
}

// A living boss whose cut scene has played goes back to waiting for it; a beaten one's fight is spent.
template <class Student>
void ReArmFight(platform::Component* boss, Student* student, CameraPathTrigger* opening) {
    // With no boss character or no opening trigger there is nothing to decide, and the student is
    // left alone too.
    BaseCharacter* bossCharacter = CharacterOf(boss);
    if (!bossCharacter || !opening) return;
    // Marking the trigger as fired keeps the opening of a won fight from being due again.
    if (bossCharacter->Dead) {
        opening->triggered = true;
        return;
    }
    // A trigger that has not fired and is still active means the cut scene has yet to play, so
    // nothing needs putting back. Either sign alone, fired or switched off, is enough to re-arm.
    if (!opening->triggered && opening->GetObject().ActiveSelf()) return;
    // The swap killed the student to make room for the boss. He has to be alive again before the
    // cut scene can change him a second time.
    if (BaseCharacter* c = CharacterOf(student)) c->UnDie();
    opening->GetObject().SetActive(true);
    opening->Reset();
}
}  // namespace

void HighSchoolZone4Level::Describe(platform::TypeInfo<HighSchoolZone4Level>& t) {
    t.Summary("The library and the science rooms.");
    t.Field("AjaxPatrolPoints", &HighSchoolZone4Level::AjaxPatrolPoints);
    t.Field("Effect", &HighSchoolZone4Level::Effect);
    t.Field("TransformationEffectT", &HighSchoolZone4Level::TransformationEffectT);
    t.Field("TransformationEffectO", &HighSchoolZone4Level::TransformationEffectO);
    t.Field("OdysseusMusic", &HighSchoolZone4Level::OdysseusMusic);
    t.Field("AjaxMusic", &HighSchoolZone4Level::AjaxMusic);
    t.Field("LevelMusic", &HighSchoolZone4Level::LevelMusic);
    t.Field("OdysseusTransition", &HighSchoolZone4Level::OdysseusTransition);
    t.Field("AjaxTransition", &HighSchoolZone4Level::AjaxTransition);
    t.Field("OpeningTriggerT", &HighSchoolZone4Level::OpeningTriggerT);
    t.Field("OpeningTriggerO", &HighSchoolZone4Level::OpeningTriggerO);
    t.Field("YellowColor", &HighSchoolZone4Level::YellowColor);
    t.Field("BlueColor", &HighSchoolZone4Level::BlueColor);
    t.Field("GreenColor", &HighSchoolZone4Level::GreenColor);
    t.Field("PurpleColor", &HighSchoolZone4Level::PurpleColor);
    t.Field("RedColor", &HighSchoolZone4Level::RedColor);
    t.Method("HandleConversationFinished", &HighSchoolZone4Level::HandleConversationFinished);
    // The swap also has a version taking a bool, so the bare name would be ambiguous. The cast
    // picks the one without arguments.
    t.Method("SwapAnselmForOdysseus",
             static_cast<void (HighSchoolZone4Level::*)()>(&HighSchoolZone4Level::SwapAnselmForOdysseus));
    t.Method("SwapBenediktForTelemonianAias", static_cast<void (HighSchoolZone4Level::*)()>(
                                                  &HighSchoolZone4Level::SwapBenediktForTelemonianAias));
    t.Method("OdysseusCameraPathStart", &HighSchoolZone4Level::OdysseusCameraPathStart);
    t.Method("OdysseusCameraPathEnd", &HighSchoolZone4Level::OdysseusCameraPathEnd);
    t.Method("TelemonianCameraPathStart", &HighSchoolZone4Level::TelemonianCameraPathStart);
    t.Method("TelemonianCameraPathEnd", &HighSchoolZone4Level::TelemonianCameraPathEnd);
    t.Method("EnableCeilings", &HighSchoolZone4Level::EnableCeilings);
    t.Method("HideScienceRoomCeilings", &HighSchoolZone4Level::HideScienceRoomCeilings);
    t.Method("HideLibraryCeiling", &HighSchoolZone4Level::HideLibraryCeiling);
    t.Method("TransformationCheck", &HighSchoolZone4Level::TransformationCheck);
    t.Method("SwapOdysseusForAnselm", &HighSchoolZone4Level::SwapOdysseusForAnselm);
    t.Method("SwapTelemonianForBenedikt", &HighSchoolZone4Level::SwapTelemonianForBenedikt);
    t.Method("PlayOdysseusSuccess", &HighSchoolZone4Level::PlayOdysseusSuccess);
    t.Method("PlayAjaxSuccess", &HighSchoolZone4Level::PlayAjaxSuccess);
    t.Method("EnableOdysseusNavMeshAgent", &HighSchoolZone4Level::EnableOdysseusNavMeshAgent);
    t.Method("EnableTelemonianNavMeshAgent", &HighSchoolZone4Level::EnableTelemonianNavMeshAgent);
}

// ---- creation and start -----------------------------------------------------------------------

void HighSchoolZone4Level::OnCreate() {
    platform::World& world = GetWorld();
    // Both lists are emptied before they are filled, so a repeated call would not enter the same
    // object twice.
    Beakers.clear();
    for (Beaker* beaker : world.FindObjectsOfType<Beaker>(true)) {
        // All beakers, and the crystals below, are given the level's one Effect reference, so it
        // is set in a single place.
        beaker->Effect = Effect;
        Beakers.push_back(beaker);
    }
    Crystals.clear();
    for (Crystal* crystal : world.FindObjectsOfType<Crystal>(true)) {
        crystal->Effect = Effect;
        Crystals.push_back(crystal);
    }
    // The leading :: names the class; inside this class the plain name means the member being
    // assigned.
    Odysseus = world.FindObjectOfType<::Odysseus>(true);
    BenediktQuenbyCorwin = world.FindObjectOfType<::BenediktQuenbyCorwin>(true);
    TelemonianAias = world.FindObjectOfType<::TelemonianAias>(true);
    AnselmRutherby = world.FindObjectOfType<::AnselmRutherby>(true);
    // The bosses are put away already at creation, ahead of the check that OnStart schedules with
    // a delay of 2.
    Park(Odysseus.Get());
    Park(TelemonianAias.Get());
    if (platform::Object* paper = world.Find("prop: stack_of_paper.433(Clone)")) paper->SetActive(false);
    LibraryCeiling = CeilingNamed(world, "surface-ceiling: Library");
    ScienceCeiling1 = CeilingNamed(world, "surface-ceiling: Room_16");
    ScienceCeiling2 = CeilingNamed(world, "surface-ceiling: Room_17");
    ScienceCeiling3 = CeilingNamed(world, "surface-ceiling: Room_18");
}

void HighSchoolZone4Level::OnStart() {
    Schedule(&HighSchoolZone4Level::TransformationCheck, 2);
}

void HighSchoolZone4Level::TransformationCheck() {
    // Re-arming comes first and handles both fights alike. The lines after it deal only with
    // bosses who are dead.
    ReArmFight(Odysseus.Get(), AnselmRutherby.Get(), OpeningTriggerO.Get());
    ReArmFight(TelemonianAias.Get(), BenediktQuenbyCorwin.Get(), OpeningTriggerT.Get());
    BaseCharacter* odysseus = CharacterOf(Odysseus.Get());
    BaseCharacter* ajax = CharacterOf(TelemonianAias.Get());
    if (ajax && ajax->Dead) {
        // He lets go of what he holds before his object is switched off; items still held at that
        // point could vanish along with him.
        ajax->ReleaseHoldingItems();
        TelemonianAias->GetObject().SetActive(false);
    }
    // A won fight's gates stay down on re-entry, so the hero is never shut in.
    if ((odysseus && odysseus->Dead) || (ajax && ajax->Dead)) GameUtils::BreakDownTemporaryBarricades();
    // These flags tell OnUpdate that the swap back is over. Without them a boss found dead on
    // re-entry could complete his quest and save all over again.
    if (odysseus && odysseus->Dead) triggeredSwapOdysseus = true;
    if (ajax && ajax->Dead) triggeredSwapTelemonian = true;
    // The bosses' two pieces join the one the hero may already have found in zone 5: a piece he
    // carries is never taken back, or the blue gate, which wants three, could never break.
    int& blue = Inventory::KeyCounts[KeyColor::Blue];
    // Both bosses must be dead. A count of 0 becomes 2 and 1 becomes 3, while 2 or more is left
    // alone, so a visit with the pieces already in hand adds nothing. As blue is a reference, the
    // sum goes straight into the inventory.
    if (odysseus && odysseus->Dead && ajax && ajax->Dead && blue <= 1) blue += kBlueKeysOfTheBosses;
}

// ---- the changes ------------------------------------------------------------------------------

void HighSchoolZone4Level::SwapAnselmForOdysseus(bool triggerEvent) {
    // Tested before anything changes, so the student is not killed when there is no boss to take
    // his place.
    if (!AnselmRutherby || !Odysseus) {
        platform::Log::Warning("HighSchoolZone4Level: Anselm or Odysseus is missing; no change");
        return;
    }
    AnselmRutherby->Die();
    if (TransformationEffectO) TransformationEffectO->Play();
    // The agent stays off while the boss is moved, as it could otherwise act on the same
    // transform. The scheduled method at the end turns it on again 0.1 later.
    SetAgentEnabled(Odysseus.Get(), false);
    Odysseus->GetTransform().SetPosition(AnselmRutherby->GetTransform().Position());
    Odysseus->GetTransform().SetRotation(AnselmRutherby->GetTransform().Rotation());
    Odysseus->EnableAttackMode();
    // Passing false makes the same change without announcing it as an event.
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::BossesBossTransformation);
    Schedule(&HighSchoolZone4Level::EnableOdysseusNavMeshAgent, 0.1f);
}

// Follows the same steps as the swap for Odysseus, with a patrol set up in addition. A change to
// the shared steps usually belongs in both methods.
void HighSchoolZone4Level::SwapBenediktForTelemonianAias(bool triggerEvent) {
    if (!BenediktQuenbyCorwin || !TelemonianAias) {
        platform::Log::Warning("HighSchoolZone4Level: Benedikt or Telemonian Aias is missing; no change");
        return;
    }
    BenediktQuenbyCorwin->Die();
    if (TransformationEffectT) TransformationEffectT->Play();
    SetAgentEnabled(TelemonianAias.Get(), false);
    TelemonianAias->GetTransform().SetPosition(BenediktQuenbyCorwin->GetTransform().Position());
    TelemonianAias->GetTransform().SetRotation(BenediktQuenbyCorwin->GetTransform().Rotation());
    TelemonianAias->EnableAttackMode(triggerEvent);
    if (BaseCharacter* ajax = CharacterOf(TelemonianAias.Get())) {
        // Index 1 is the point that is moved to x = 215 below, so that is the end of the line
        // selected when the patrol is updated.
        ajax->CurrentPatrolPointIndex = 1;
        ajax->SetPatrolPoints();
        // The level's own points are a fallback, used only if SetPatrolPoints left the list empty.
        if (ajax->PatrolPoints.empty()) ajax->PatrolPoints = AjaxPatrolPoints;
        // Both the length and the two references are tested, because an entry may exist and still
        // be empty. Points beyond the first two keep their places.
        if (ajax->PatrolPoints.size() >= 2 && ajax->PatrolPoints[0] && ajax->PatrolPoints[1]) {
            ajax->PatrolPoints[1]->GetTransform().SetPosition(kAjaxPatrolTo);
            ajax->PatrolPoints[0]->GetTransform().SetPosition(kAjaxPatrolFrom);
        } else {
            platform::Log::Warning("HighSchoolZone4Level: Telemonian Aias has fewer than two patrol points");
        }
        // Called after the points have been moved, so that the patrol works from the new
        // positions; it runs even when the warning was logged.
        ajax->PatrolUpdate();
    }
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::BossesBossTransformation);
    Schedule(&HighSchoolZone4Level::EnableTelemonianNavMeshAgent, 0.1f);
}

void HighSchoolZone4Level::EnableOdysseusNavMeshAgent() {
    SetAgentEnabled(Odysseus.Get(), true);
}

void HighSchoolZone4Level::EnableTelemonianNavMeshAgent() {
    SetAgentEnabled(TelemonianAias.Get(), true);
}

// ---- the fights -------------------------------------------------------------------------------

void HighSchoolZone4Level::HandleConversationFinished(const std::string& conversationName) {
    platform::Log::Debug("HighSchoolZone4Level heard the end of " + conversationName);
    if (conversationName == "Odysseus Fight") {
        // The transition music stops before the fight music starts, so the two do not play over
        // each other.
        if (OdysseusTransition) OdysseusTransition->Stop();
        if (OdysseusMusic) OdysseusMusic->Play();
        GameUtils::TriggerEvent(GameEvents::GameTransitionStop);
    } else if (conversationName == "Telemonian Ajax Fight") {
        if (AjaxTransition) AjaxTransition->Stop();
        if (AjaxMusic) AjaxMusic->Play();
    }
}

void HighSchoolZone4Level::OnUpdate() {
    BaseCharacter* odysseus = CharacterOf(Odysseus.Get());
    // Besides the death, the student's body must be hidden, which shows that he is still changed.
    // Once he is visible there is nothing to turn back.
    if (!triggeredSwapOdysseus && odysseus && odysseus->Dead && BodyHidden(AnselmRutherby.Get())) {
        // The flag goes up before the 1.5 delay begins; otherwise each update during the wait
        // would schedule another swap back.
        triggeredSwapOdysseus = true;
        Schedule(&HighSchoolZone4Level::SwapOdysseusForAnselm, 1.5f);
    }
    BaseCharacter* ajax = CharacterOf(TelemonianAias.Get());
    if (!triggeredSwapTelemonian && ajax && ajax->Dead && BodyHidden(BenediktQuenbyCorwin.Get())) {
        triggeredSwapTelemonian = true;
        Schedule(&HighSchoolZone4Level::SwapTelemonianForBenedikt, 1.5f);
    }
}

void HighSchoolZone4Level::SwapOdysseusForAnselm() {
    // The student is shown at the boss's place first, and only then is the boss switched off.
    ShowStudentAt(AnselmRutherby.Get(), Odysseus.Get());
    SetActive(Odysseus.Get(), false);
    QuestLog::Complete("Stop Odysseus in Library");
    GameUtils::BreakDownTemporaryBarricades();
    GameUtils::TriggerEvent(GameEvents::BossesBossTurnBack);
    // The success music follows 3 later, but the save does not wait for it, so leaving early loses
    // only the music.
    Schedule(&HighSchoolZone4Level::PlayOdysseusSuccess, 3);
    GameManager::SaveGameState();
}

void HighSchoolZone4Level::SwapTelemonianForBenedikt() {
    ShowStudentAt(BenediktQuenbyCorwin.Get(), TelemonianAias.Get());
    SetActive(TelemonianAias.Get(), false);
    QuestLog::Complete("Stop Telemonian Aias in Science Lab");
    GameUtils::TriggerEvent(GameEvents::BossesBossTurnBack);
    GameUtils::BreakDownTemporaryBarricades();
    Schedule(&HighSchoolZone4Level::PlayAjaxSuccess, 3);
    GameManager::SaveGameState();
}

void HighSchoolZone4Level::PlayOdysseusSuccess() {
    if (LevelMusic) LevelMusic->PlaySuccess();
}

void HighSchoolZone4Level::PlayAjaxSuccess() {
    // The two wins use different calls, PlaySuccess for Odysseus and PlaySuccess2 here, so they
    // should not be merged into one method.
    if (LevelMusic) LevelMusic->PlaySuccess2();
}

// ---- ceilings during the cut scenes ------------------------------------------------------------

void HighSchoolZone4Level::OdysseusCameraPathStart() {
    SetActive(LibraryCeiling.Get(), true);
}

void HighSchoolZone4Level::OdysseusCameraPathEnd() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    // The ceiling stays for 1 more after the path has ended, and is then hidden again.
    Schedule(&HighSchoolZone4Level::HideLibraryCeiling, 1);
}

void HighSchoolZone4Level::TelemonianCameraPathStart() {
    EnableCeilings();
    // The second call shows the ceilings again should anything have hidden them in between; if
    // not, it changes nothing. For the hiding to come last, the path has to end more than 4 after
    // it starts: an end at 10 hides them at 11.
    Schedule(&HighSchoolZone4Level::EnableCeilings, 5);
}

void HighSchoolZone4Level::TelemonianCameraPathEnd() {
    if (UIManager* ui = UIManager::Current()) ui->EndCameraPath();
    Schedule(&HighSchoolZone4Level::HideScienceRoomCeilings, 1);
}

// This and the method below take no arguments so that they can be handed to Schedule; the real
// work is in SetScienceCeilingsShown.
void HighSchoolZone4Level::EnableCeilings() {
    SetScienceCeilingsShown(true);
}

void HighSchoolZone4Level::HideScienceRoomCeilings() {
    SetScienceCeilingsShown(false);
}

void HighSchoolZone4Level::HideLibraryCeiling() {
    SetActive(LibraryCeiling.Get(), false);
}

// The three science rooms are switched together, so a further room's ceiling has to be added only
// here and in OnCreate.
void HighSchoolZone4Level::SetScienceCeilingsShown(bool shown) {
    SetActive(ScienceCeiling1.Get(), shown);
    SetActive(ScienceCeiling2.Get(), shown);
    SetActive(ScienceCeiling3.Get(), shown);
}
