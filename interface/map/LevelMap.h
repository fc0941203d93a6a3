// LevelMap: the school map panel with vent travel. It marks where the hero is and makes one marker
// per vent door of the scene from a template; the vents discovered (kept in the inventory record)
// are shown, the others hidden. A marker's button selects its vent; entering it moves the hero there
// behind a fade within the zone, or sets the arrival position and loads the vent's zone scene.
//
// A vent is known across zone scenes by its key: the marker template's name, "(Clone)", and the
// door's distance from the world origin rounded to a whole number (halves to even).
//
// Reads from the scene: the marker template (an Image whose object has a Button), the highlight, the
// enter button and heading, the you-are-here marker, the map offset and multipliers, further objects
// to mark; its own Image and AnimatedUIElement. Reached through UIManager::Current's LevelMap.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class Door;
namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class LevelMap final : public platform::Component {
public:
    platform::Ref<platform::RectTransform> YouAreHereRectTransform;
    platform::Ref<platform::Image> VentMarker;
    platform::Ref<platform::Image> HighlightMarker;
    platform::Ref<platform::Button> EnterVentButton;
    platform::Ref<platform::Text> EnterVentHeaderText;
    platform::Vec2 Offset{0};
    float MultiplierX = 1;  // map units per world unit along x
    float MultiplierZ = 1;  // map units per world unit along z (map y)
    std::vector<platform::Ref<platform::Object>> OtherMarkerCubes;
    platform::Ref<platform::Image> mapBackgroundImage;
    platform::Ref<AnimatedUIElement> animUiElem;
    float onAlpha = 1;
    std::vector<platform::Ref<platform::Image>> otherMarkers;
    // Process-wide; they outlive the scene.
    static inline std::string currentSelectedVentName;
    static inline platform::Vec3 movePosition{0};
    // Key and marker of each vent door, in the order found. Two doors with one key (a fault of the
    // scene data, logged when placed) keep a marker each.
    std::vector<std::pair<std::string, platform::Ref<platform::Object>>> ventMarkers;
    std::vector<std::pair<platform::Ref<Door>, std::string>> doorToVentMarkerNames;
    std::vector<std::string> enabledVentNames;

    static void ResetStatics();
    // The scene a vent of this zone leads to; empty for an unknown zone.
    static std::string SceneForZone(const std::string& zone);

    platform::Vec2 MapPoint(const platform::Vec3& worldPosition) const;
    std::string VentKey(const Door& door) const;

    void Show();
    void ShowFromNotebook();
    void Hide();
    void Hide(bool triggerEvent);
    void HideWithoutEvent();
    void HideAndShowGameMenu();
    // The close button: back to the notebook when the map was opened from it, else Hide().
    void Close();
    void ShowVentUI();
    void HideVentUI();
    void SelectVent(const std::string& name, const platform::Vec2& markerPosition);
    void EnterVent();
    bool IsVentEnabled(const Door& door) const;
    void AddEnabledVent(const Door& door);
    void AddEnabledVent(const std::string& markerName);
    const std::vector<std::string>& GetEnabledVentNames() const { return enabledVentNames; }
    void PlaceVents();
    void EnableDisableVents();
    void MovePlayer();
    void EnablePlayerNavMeshAgent();
    void PlaceOtherMarkers();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<LevelMap>& t);

private:
    bool openedFromNotebook = false;
    void SetBackgroundAlpha(float a);
    void SetVentUIActive(bool active);
};
