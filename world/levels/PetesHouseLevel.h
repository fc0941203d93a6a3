// PetesHouseLevel: the story script of Vovo's house and garden. On the first visit the opening cut
// scene shows the family, the intro text and a fade to a second path, then parks the family far away
// and gives the controls and the tutorial. The back-yard cut scene sends the pressure suits running and
// lets the squirrels jump down from the tree one by one; once they are all dead and the dog is free,
// the level music plays its success. The neighbour's talk leaves a sweet bread for a hero of at most
// three hearts. The outer doors stay locked until the hero holds the gadget and wears the backpack.
// When created it links and re-layers the house's areas; each frame it shows or hides the upper
// storey by the hero's height.
// Reads from the scene: the fields below and the house's objects by name ("building-floor: Second
// Floor", "area-room: Great Room", "door: front door", ...). Offers: HandleConversationFinished,
// DuveruDoorCheck, PlayNormalLevelMusic and RerevoroFree (the dog's cage), SecondFloorVisible, and the
// camera-path event methods.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class AudioTrigger;
class BaseCharacter;
class BuildingFloor;
class BuildingFloorWallcap;
class CameraPathTrigger;
class ConsumableItem;
class ConversationTrigger;
class Door;
class Squirrel;
class TutorialScreen;
namespace platform {
class CameraPathAnimator;
}

class PetesHouseLevel final : public platform::Component {
public:
    platform::Ref<BuildingFloor> SecondFloor;
    platform::Ref<platform::Object> SecondFloorExterior;
    platform::Ref<BuildingFloorWallcap> FirstFloorWallCap;
    platform::Ref<BuildingFloorWallcap> SecondFloorWallCap;
    platform::Ref<platform::Object> SwitchHeightMarker;
    platform::Ref<platform::Object> ShadowPlane1;
    platform::Ref<BaseCharacter> DaredevPressureSuit1;
    platform::Ref<BaseCharacter> DaredevPressureSuit2;
    platform::Ref<AudioTrigger> LevelMusicTrigger;
    platform::Ref<AudioTrigger> SquirrelMusicTrigger;
    platform::Ref<ConsumableItem> SweetBread;
    platform::Ref<ConversationTrigger> MrsLindqvistConversationTrigger;
    platform::Ref<CameraPathTrigger> OpeningCameraPathTrigger;
    platform::Ref<CameraPathTrigger> OpeningCameraPathTrigger2;
    platform::Ref<CameraPathTrigger> OpeningTargetPathTrigger;
    platform::Ref<platform::Object> IntroText;
    platform::Ref<ConversationTrigger> IsoldeConversationTrigger;
    platform::Ref<BaseCharacter> IsoldeThrelkeld;
    platform::Ref<BaseCharacter> SaffiThrelkeld;
    platform::Ref<platform::Object> IsoldeThrelkeldTarget;
    platform::Ref<::TutorialScreen> TutorialScreen;
    platform::Ref<CameraPathTrigger> SquirrelCameraPathTrigger;
    bool AllSquirrelsDead = false;
    bool RerevoroFree = false;
    std::vector<platform::Ref<Squirrel>> Squirrels;
    platform::Ref<platform::Object> TreeBase;
    int currentSquirrelIndex = 0;
    bool allSquirrelsDead = false;
    std::vector<platform::Ref<Squirrel>> allSquirrels;
    // Process-wide, true at start-up and never reset.
    static inline bool SecondFloorVisible = true;
    bool forceHideSecondFloor = false;
    bool alreadyPlayedOpening = false;
    std::vector<platform::Ref<Door>> doorsToLockUntilDuveru;
    platform::Ref<platform::CameraPathAnimator> ZeusPathAnimator;

    void HandleConversationFinished(const std::string& conversationName);
    void DuveruDoorCheck();
    void PlayNormalLevelMusic();

    void PlayOpeningPath();
    void HideGamePanel();
    void FadeInBlack();
    void EndIntroText();
    void HideIntroText();
    void PlayZeusPath();
    void EndOpeningPath();
    void ShowControls();
    void PlayIsoldeConversation();
    void BeginBackYardPath();
    void PlaySquirrelMusic();
    void EndBackYardPath();
    void SetSquirrelTargets();
    void HideSecondFloor();
    void ShowSecondFloor();
    void SweetbreadCheck();
    void DaredevPressureSuitRun();
    void DisableDaredevPressureSuits();
    void ReleaseSquirrel();
    void SquirrelCheck();
    void HideSecondFloorWallCap();
    void OuterDoorsCheck();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<PetesHouseLevel>& t);

    static constexpr float kParkedFamilyDistance = 1400;

private:
    void showSecondFloor();
    void hideSecondFloor();
    void setSecondFloorShown(bool shown);
    void linkAreas();
    bool outerDoorsOpenable() const;
    bool outerDoorsChecked = false;
};
