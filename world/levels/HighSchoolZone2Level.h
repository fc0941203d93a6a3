// HighSchoolZone2Level: the auditorium. The opening path turns the student Max Damage into Patroclaus,
// who fights invisibly; tapping the light panel podium gives a fixed camera from which the hero drops
// stage lights on him. His death turns him back into the student, opens the hatch, brings out the
// teacher and the way to the basement, counts every auditorium kid as saved and saves. On re-entry a
// living boss is changed again; a dead one stays gone and the way to the basement stays open.
// Reads from the scene: the light-drop pose, the effects, the spotlight colours, the back button, the
// teacher and his trigger, the basement scene trigger, the hatch obstacle, the opening trigger, the
// music triggers; the hatch, the boss, the student and the auditorium kids by type.
// Offers: SetLightDropCamera, ReleaseStageLight, AllowLightDrop, the camera-path event methods.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class AudioTrigger;
class AuditoriumDoorHatch;
class AuditoriumKid;
class BaseCharacter;
class CameraPathTrigger;
class ConversationTrigger;
class CustomButton;
class MaxDamage;
class Patroclaus;
class SceneTrigger;
class StageLight;
namespace platform {
class NavObstacle;
class ParticleEffect;
}  // namespace platform

class HighSchoolZone2Level final : public platform::Component {
public:
    platform::Ref<platform::Object> LightDropCamTransform;
    platform::Ref<platform::ParticleEffect> TransformationEffect, Sparks, Explosion;
    std::vector<platform::Color> SpotLightColors;
    platform::Ref<CustomButton> BackButton;
    platform::Ref<BaseCharacter> Pemberton;
    platform::Ref<AuditoriumDoorHatch> DoorHatch;
    platform::Ref<ConversationTrigger> PembertonConversationTrigger;
    platform::Ref<SceneTrigger> BasementSceneTrigger;
    platform::Ref<platform::NavObstacle> HatchObstacle;
    platform::Ref<CameraPathTrigger> OpeningTrigger;
    platform::Ref<AudioTrigger> LevelMusicTrigger, BossMusicTrigger;
    platform::Ref<::Patroclaus> Patroclaus;
    platform::Ref<::MaxDamage> MaxDamage;
    bool triggeredSwap = false;
    float prevFieldOfView = 45;
    float prevShadowDrawDistance = 60;
    std::vector<platform::Ref<AuditoriumKid>> auditoriumKids;
    static inline bool AllowLightDrop = false;  // stage lights fall only while set

    void SetLightDropCamera();
    void DisableLightDropCamera();
    void ReleaseStageLight(StageLight& stageLight);
    void SwapMaxDamageForPatroclaus();
    void SwapMaxDamageForPatroclausTransform();
    void EnablePatroclausNavMeshAgent();
    void SwapPatroclusForMaxDamage();
    void EndOpeningPath();
    void ReleaseKids();
    void HideBackButton();
    void MaxDamageCheck();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void ResetStatics() { AllowLightDrop = false; }
    static void Describe(platform::TypeInfo<HighSchoolZone2Level>& t);

private:
    void OpenWayToBasement(bool withSound);
    BaseCharacter* BossCharacter() const;
    BaseCharacter* StudentCharacter() const;

    bool lightDropViewOn = false;
};
