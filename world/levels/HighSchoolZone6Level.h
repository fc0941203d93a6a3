// HighSchoolZone6Level: the auto shop, the last school zone. The students Tobias Ostrand and Wren
// Holloway talk, then change at once into Agamemnon and Meneleaus; each beaten boss turns back into
// his student, and with both beaten the garage opens, the gates fall and the scepter lies ready.
// The scepter struck on the force-field beam starts the final path, whose events lower the field,
// lift the beam, swing the garage, send the leader, his henchmen and the kids off and end the game
// with the credits. Re-entry replays the encounter while a boss lives, or keeps the way open.
// Reads from the scene: the effects, the camera-path, conversation and audio triggers, the credits
// panel, the dark room's light colour; the bosses, students, garage door, leader, henchmen, beam and
// kids by type; the shop ceiling, the dark room and the two shop doors by name.
// Offers: StartFinalPath (the scepter), HandleConversationFinished, the camera-path event methods.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class Agamemnon;
class AudioTrigger;
class CameraPathTrigger;
class CeilingSurface;
class ConversationTrigger;
class CreditsPanel;
class DrZadara;
class ForceFieldBeam;
class GarageDoor;
class Kid;
class Meneleaus;
class PressureSuitGuy;
class TobiasOstrand;
class WrenHolloway;
namespace platform {
class ParticleEffect;
}  // namespace platform

class HighSchoolZone6Level final : public platform::Component {
public:
    platform::Ref<::Agamemnon> Agamemnon;
    platform::Ref<::Meneleaus> Meneleaus;
    platform::Ref<::TobiasOstrand> TobiasOstrand;
    platform::Ref<::WrenHolloway> WrenHolloway;
    platform::Ref<platform::ParticleEffect> TransformationEffectA, TransformationEffectM, SmokeEffect;
    platform::Ref<::GarageDoor> GarageDoor;
    platform::Ref<::DrZadara> DrZadara;
    std::vector<platform::Ref<PressureSuitGuy>> PressureSuitGuys;
    platform::Ref<CameraPathTrigger> FinalPathTrigger;
    platform::Ref<ConversationTrigger> FinalConversationTrigger;
    platform::Ref<AudioTrigger> BossMusicTrigger, CreditsTrigger;
    platform::Ref<ConversationTrigger> BossConversationTrigger;
    platform::Ref<CameraPathTrigger> BossTrigger;
    platform::Color DarkRoomLightColor;
    bool triggeredSwapAgamemnon = false;
    bool triggeredSwapMeneleaus = false;
    bool triggeredShieldDestruct = false;
    platform::Ref<ForceFieldBeam> forceFieldBeam;
    std::vector<platform::Ref<Kid>> kids;
    platform::Ref<::CreditsPanel> CreditsPanel;
    platform::Ref<CeilingSurface> ShopCeiling;

    void HandleConversationFinished(const std::string& conversationName);
    void StartFinalPath();
    void BossCameraPathStart();
    void BossCameraPathEnd() {}
    void HideShopCeiling();
    void FinishTransformToBosses();
    void SwapTobiasForAgamemnon();
    void SwapWrenForMeneleaus();
    void ToggleGarageDoor();
    void ReleaseBeam();
    void LowerForceField();
    void HeadForTheHills();
    void RunKids();
    void EndGame();
    void EndGame1();
    void PlaySuccessMusic();
    void LockDoors();
    void BossCheck();
    void SwapAgamemnonForTobias();
    void SwapMenelausForWren();
    void EnableAgamemnonNavMeshAgent();
    void EnableMeneleausnNavMeshAgent();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<HighSchoolZone6Level>& t);

private:
    void ReArmEncounter();
    void BothBeaten();
};
