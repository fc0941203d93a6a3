// GameManager: the per-level driver. When the scene is created it finds the hero, applies the
// scene's saved state, prepares the selection markers and places the hero at the arrival pose; when
// it starts it collects the characters, listens for swipes, raises the level-start event and writes
// the save record; each frame it runs the debug toggle and the input step, keeps the combat marker
// on the hero's target and scrolls the force field. It owns the statics that outlive a scene.
//
// Reads from the scene: the objects "BasicSelectMarker", "CombatSelectMarker" and (optional)
// "surface-wall: Force_Field"; the hero (the object with Vovo); UIManager; the main camera's GameCam.
#pragma once

#include "core/flow/CurrentInstance.h"

#include <vector>

#include "core/events/GameEventCategory.h"
#include "core/save/CharacterState.h"
#include "platform/core/TypeInfo.h"

class BaseCharacter;
class SceneState;
class Door;
class UIManager;
enum class SwipeDirection;
namespace platform {
class MeshRenderer;
struct RaycastHit;
}  // namespace platform

class GameManager final : public platform::Component {
public:
    // Process-wide; they survive scene changes.
    static platform::Ref<BaseCharacter> CurrentPlayerCharacter;
    static std::vector<platform::Ref<BaseCharacter>> AllBaseCharacters;
    static platform::Vec3 StartingCharacterPosition;  // zero: no arrival pose
    static float StartingCameraAngle;
    static platform::Quat StartingCharacterRotation;  // all four components 0 until first set
    static std::vector<CharacterState> DeadCharacterStates;

    platform::Ref<BaseCharacter> StartingCharacter;
    platform::Ref<platform::Object> CombatSelectorMarker;
    platform::Ref<platform::Object> BasicSelectorMarker;
    std::vector<GameEventCategory> GameEvents;
    bool BasementUnlocked = false;
    float lastTimeTappedVovo = 0;
    bool ForceAllowInput = false;

    static GameManager* Current();
    static void ResetStatics();

    // Writes the scene record, the inventory record and the save record, in that order.
    static void SaveGameState();
    // The nearest living character of the given side within the radius of the point, or none; on
    // equal distances the first the cast met.
    static BaseCharacter* GetLivingBaseCharacterClosestTo(const platform::Vec3& point, float radius,
                                                          bool isEnemy);

    // A tap on a vent door: the first tap discovers the vent and keeps it in the inventory record,
    // a later one opens the map's vent screen; the OK prompt says which.
    void TapVent(Door& vent);

    void ShowForceField();
    void HideForceField();

    // The input step: the controls take the points they claim, and each remaining point is a tap on
    // the scene, unless a screen covers it or the tap lock is on.
    void updateInput();
    // True when the hit was handled and the tap's later hits are not to be tried.
    bool handleRayCastHit(const platform::RaycastHit& hit);
    // Horizontal swipes turn the camera while the settings allow it.
    void HandleSwipe(SwipeDirection direction);

    // The scene record: applied when the scene is created; taken items are hidden once the
    // inventory has been restored.
    void loadState();
    void setBaseCharacterHierarchyNames();
    void HideUsedItems();

    // The doors, gates, cages and crystals of the scene record: gathered at a save, applied while
    // the scene is created (the gates, cages and crystals before the characters, the doors after).
    static void SaveDoorsState(SceneState& record);
    void loadBarricadesCagesCrystals(SceneState& record);
    void loadClosedDoors(const SceneState& record);

    // Named calls.
    void TriggerStart();
    void SaveSaveState();
    void UpdateConsumableMarkers();
    void AllowSceneObjectClick();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    const std::vector<platform::Ref<platform::Object>>& BasicSelectorMarkers() const {
        return basicSelectorMarkers;
    }
    // The item markers' refresh: a sphere of this radius cast upward for this length from the hero.
    static constexpr float kMarkerRadius = 12;
    static constexpr float kMarkerCastLength = 0.1f;
    // Where the markers go for the refresh cast's hits, in the hits' order: one for each hit collider
    // of an item the hero could take, at most `count`.
    static void ConsumableMarkerSpots(const BaseCharacter& hero,
                                      const std::vector<platform::RaycastHit>& hits, size_t count,
                                      std::vector<platform::Vec3>& spots);

    static void Describe(platform::TypeInfo<GameManager>& t);

private:
    void PlaceAtArrivalPose();
    bool sceneTapsAllowed() const;
    // The tap lock: no scene tap is taken for a moment after one was.
    void lockSceneTaps();
    bool tapScene(const platform::Vec2& point);
    void toggleTarget(platform::Object& tapped);

    platform::Ref<UIManager> uiManager;
    bool canClickSceneObject = true;
    std::vector<platform::Ref<platform::Object>> basicSelectorMarkers;
    platform::Ref<platform::MeshRenderer> forceFieldMeshRender;
    static CurrentInstance<GameManager> current;
};
