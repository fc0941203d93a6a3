// HighSchoolZone4Level: the library and the science rooms. Two cut scenes change the students Anselm
// Rutherby into Odysseus and Benedikt Quenby Corwin into Telemonian Aias; each fight opens with a
// conversation and its music, and each boss's death turns him back into the student, breaks the
// temporary gates, completes the quest entry, plays a success phrase and saves. On re-entry a living
// boss's cut scene is re-armed, a beaten one stays gone, and with both beaten the hero holds at least
// two blue key pieces.
// Reads from the scene: the shield boss's patrol points, the effects, the music and transition
// triggers, the two camera-path triggers; the bosses, students, beakers and crystals by type; the
// ceilings and the stack of paper by name.
// Offers: HandleConversationFinished, the camera-path event methods.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class AnselmRutherby;
class AudioTrigger;
class BaseCharacter;
class Beaker;
class BenediktQuenbyCorwin;
class CameraPathTrigger;
class CeilingSurface;
class Crystal;
class Odysseus;
class PatrolPoint;
class TelemonianAias;
namespace platform {
class ParticleEffect;
}  // namespace platform

class HighSchoolZone4Level final : public platform::Component {
public:
    std::vector<platform::Ref<PatrolPoint>> AjaxPatrolPoints;
    std::vector<platform::Ref<Beaker>> Beakers;
    std::vector<platform::Ref<Crystal>> Crystals;
    platform::Ref<platform::ParticleEffect> Effect;
    platform::Ref<platform::ParticleEffect> TransformationEffectT, TransformationEffectO;
    platform::Ref<::Odysseus> Odysseus;
    platform::Ref<::BenediktQuenbyCorwin> BenediktQuenbyCorwin;
    platform::Ref<::TelemonianAias> TelemonianAias;
    platform::Ref<::AnselmRutherby> AnselmRutherby;
    platform::Ref<AudioTrigger> OdysseusMusic, AjaxMusic, LevelMusic, OdysseusTransition, AjaxTransition;
    platform::Ref<CameraPathTrigger> OpeningTriggerT, OpeningTriggerO;
    platform::Ref<CeilingSurface> LibraryCeiling, ScienceCeiling1, ScienceCeiling2, ScienceCeiling3;
    platform::Color YellowColor, BlueColor, GreenColor, PurpleColor, RedColor;  // read nowhere
    bool triggeredSwapOdysseus = false;
    bool triggeredSwapTelemonian = false;

    void HandleConversationFinished(const std::string& conversationName);
    void SwapAnselmForOdysseus() { SwapAnselmForOdysseus(true); }
    void SwapAnselmForOdysseus(bool triggerEvent);
    void SwapBenediktForTelemonianAias() { SwapBenediktForTelemonianAias(true); }
    void SwapBenediktForTelemonianAias(bool triggerEvent);
    void OdysseusCameraPathStart();
    void OdysseusCameraPathEnd();
    void TelemonianCameraPathStart();
    void TelemonianCameraPathEnd();
    void EnableCeilings();
    void HideScienceRoomCeilings();
    void HideLibraryCeiling();
    void TransformationCheck();
    void SwapOdysseusForAnselm();
    void SwapTelemonianForBenedikt();
    void PlayOdysseusSuccess();
    void PlayAjaxSuccess();
    void EnableOdysseusNavMeshAgent();
    void EnableTelemonianNavMeshAgent();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<HighSchoolZone4Level>& t);

private:
    void SetScienceCeilingsShown(bool shown);
};
