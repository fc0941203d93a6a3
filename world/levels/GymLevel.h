// GymLevel: the story script of the school zone whose heart is the gym. On the first visit the
// opening path plays and the school bell rings; Milo's talk leads to the coach's, and the coach then
// fights. His death slows the game to a quarter, frees and counts the gym kids, sends them to the
// rooms around the gym and Milo out through his door, plays the death path, lets two alien squads
// loose and saves. A visit after his death puts the gym straight into that after-the-fight state.
// Reads from the scene: the room points' root, the camera-path, conversation and audio triggers,
// the alien squads, the twelve gym doors and "surface-ceiling: Gym" (by name); the scene record.
// Offers: HandleConversationFinished, the rooms for freed kids, the camera-path event methods.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class AudioTrigger;
class CameraPathTrigger;
class CeilingSurface;
class CoachBrackett;
class ConversationTrigger;
class DaredevOperator;
class DaredevScout;
class DaredevSurveyor;
class DaredevTunneler;
class Door;
class GameCam;
class MiloFerrant;

class GymLevel final : public platform::Component {
public:
    platform::Ref<platform::Object> GymCameraPath;  // read nowhere
    platform::Ref<platform::Object> GymKidRoomTransformRoot;
    std::vector<platform::Ref<platform::Object>> GymKidRoomTransforms;
    platform::Ref<CameraPathTrigger> BrackettDeadCameraTrigger;
    platform::Ref<CameraPathTrigger> ForceFieldCameraTrigger;
    platform::Ref<DaredevTunneler> tunneler1, tunneler2, tunneler3, tunneler4;
    platform::Ref<DaredevOperator> operator1, operator2, operator3, operator4;
    platform::Ref<DaredevScout> scout1, scout2, scout3, scout4;
    platform::Ref<DaredevSurveyor> surveyor1, surveyor2, surveyor3, surveyor4;
    platform::Ref<AudioTrigger> BossTransitionTrigger;
    platform::Ref<ConversationTrigger> MiloTrigger;  // read nowhere
    platform::Ref<ConversationTrigger> MiloHallConvoTrigger;
    platform::Ref<ConversationTrigger> KidsConversationTrigger;
    platform::Ref<ConversationTrigger> CoachBrackettConversationTrigger;
    platform::Ref<ConversationTrigger> CoachBrackettConversationTrigger2;
    platform::Ref<CameraPathTrigger> OpeningPathTrigger;

    void HandleConversationFinished(const std::string& conversationName);
    void HandleConversationStart(const std::string& conversationName);
    // A random room, never the last one (Milo's); none without rooms.
    platform::Object* GetAndIncrementGymKidRootTransform();

    void PlayOpeningPath();
    void HideGamePanel();
    void SchoolBell();
    void EndOpeningPath();
    void ShowGamePanel();
    void SetEnableGameplay();
    void EnableGameplay();
    void FadeOut();
    void StartGymIntroPath();
    void EndGymIntroPath();
    void HideCeiling();
    void StartCoachBrackettFightConvo();
    void PlayBossTransition();
    void StartBrackettDeathCameraPath();
    void SendKidsToRooms();
    void RotateKids();
    void ReleaseDaredev();
    void LockAllDoors();
    void UnlockAllDoors();
    void OpenMiloDoor();
    void SendOutMilo();
    void SaveFirstVisit();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<GymLevel>& t);

    static constexpr const char* kMiloDoor = "door: Gym_9.2";

private:
    void SetUpReEntry(bool forceFieldTriggerSaved);
    void RunDeathSequence(int& progress);
    void SetGymCeilingShown(bool shown);
    void SpendCoachTriggers();
    Door* DoorNamed(const std::string& name) const;

    std::vector<platform::Ref<Door>> doors;
    platform::Ref<CeilingSurface> gymCeiling;
    platform::Ref<GameCam> gameCam;
    platform::Ref<CoachBrackett> coachBrackett;
    platform::Ref<MiloFerrant> miloFerrant;
    int gymKidRootTransformIndex = 0;
    bool coachBrackettAlreadyDead = false;
    bool coachBrackettPreviouslyDead = false;
    bool temporaryBarriacadesBrokenDown = false;
};
