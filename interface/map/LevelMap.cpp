/*
 * Draws vents and the hero on the school map and carries out travel between vents. Shortly after
 * start a marker is made for each teleport door, and a second later the markers are switched on or
 * off by the inventory record. A tap on a marker stores the door's name in a static; EnterVent
 * turns that name back into a door and either fades into another scene or moves the hero within
 * this one through a chain of scheduled calls. Marker keys, not door names, are what the saved
 * list of discovered vents holds.
 */
#include "interface/map/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/InventoryState.h"
#include "interface/controls/UIManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/doors/Door.h"

using platform::Ref;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kStartDelay = 0.5f;
constexpr float kShowDiscoveredDelay = 1;
constexpr float kMoveDelay = 1;
constexpr float kAgentDelay = 1;
constexpr float kArrivalAhead = 2;  // the hero comes out this far to the vent's right
const std::string kDefaultTemplateName = "Vent Marker";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SetImageShown(platform::Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}

// Does nothing for an object without a RectTransform.
void SetAnchored(platform::Object& o, const Vec2& p) {
    if (auto* rect = o.GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(p);
}

// Looked up at each use and may be null, so callers check it.
BlackOutScreen* TheBlackOutScreen() {
    return platform::FindObjectOfType<BlackOutScreen>();
}
}  // namespace

void LevelMap::Describe(platform::TypeInfo<LevelMap>& t) {
    t.Summary("The school map panel with vent travel.");
    t.Field("YouAreHereRectTransform", &LevelMap::YouAreHereRectTransform);
    t.Field("VentMarker", &LevelMap::VentMarker);
    t.Field("HighlightMarker", &LevelMap::HighlightMarker);
    t.Field("EnterVentButton", &LevelMap::EnterVentButton);
    t.Field("EnterVentHeaderText", &LevelMap::EnterVentHeaderText);
    t.Field("Offset", &LevelMap::Offset);
    t.Field("MultiplierX", &LevelMap::MultiplierX);
    t.Field("MultiplierZ", &LevelMap::MultiplierZ);
    t.Field("OtherMarkerCubes", &LevelMap::OtherMarkerCubes);
    t.Method("Show", &LevelMap::Show);
    t.Method("ShowFromNotebook", &LevelMap::ShowFromNotebook);
    // Hide is overloaded, so the cast picks the version without parameters for the named call.
    t.Method("Hide", static_cast<void (LevelMap::*)()>(&LevelMap::Hide));
    t.Method("HideWithoutEvent", &LevelMap::HideWithoutEvent);
    t.Method("HideAndShowGameMenu", &LevelMap::HideAndShowGameMenu);
    t.Method("Close", &LevelMap::Close);
    t.Method("ShowVentUI", &LevelMap::ShowVentUI);
    t.Method("HideVentUI", &LevelMap::HideVentUI);
    t.Method("EnterVent", &LevelMap::EnterVent);
    t.Method("PlaceVents", &LevelMap::PlaceVents);
    t.Method("EnableDisableVents", &LevelMap::EnableDisableVents);
    t.Method("MovePlayer", &LevelMap::MovePlayer);
    t.Method("EnablePlayerNavMeshAgent", &LevelMap::EnablePlayerNavMeshAgent);
    t.Method("PlaceOtherMarkers", &LevelMap::PlaceOtherMarkers);
}

// The selection and the arrival point are static and outlive a scene, so they need an explicit
// reset.
void LevelMap::ResetStatics() {
    currentSelectedVentName.clear();
    movePosition = Vec3(0);
}

// An unlisted zone gives an empty string, which EnterVent treats as a door with no zone set. There
// is no entry for "zone7".
std::string LevelMap::SceneForZone(const std::string& zone) {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"zone1", "HighSchool_Zone1"},    {"zone2", "HighSchool_Zone2"}, {"zone3", "HighSchool_Zone3"},
        {"zone4", "HighSchool_Zone4"},    {"zone5", "HighSchool_Zone5"}, {"zone6", "HighSchool_Zone6"},
        {"zone8", "HighSchool_Basement"},
    };
    for (const auto& [z, scene] : table)
        if (z == zone) return scene;
    return {};
}

// Seen from above: world x becomes map x, world z becomes map y, and height is dropped. With
// multipliers 2 and 3 and an offset of (10, 20), the position (5, 1, 4) lands at (20, 32). Hero,
// vents and other markers share this, so they stay aligned.
Vec2 LevelMap::MapPoint(const Vec3& p) const {
    return Vec2(p.x * MultiplierX, p.z * MultiplierZ) + Offset;
}

// The copy's name, which the marker gets, and the distance rounded with halves to even.
std::string LevelMap::VentKey(const Door& door) const {
    // The template's name is part of the key, so renaming the template changes the key of every
    // vent and saved names no longer match.
    platform::Image* tmpl = VentMarker.Get();
    std::string name = tmpl ? tmpl->GetObject().Name() : kDefaultTemplateName;
    // This is the distance from the world origin. A door at (3, 0, 4) gives 5, hence "Vent
    // Marker(Clone)5" with the default name; 2.5 rounds to 2 and 3.5 to 4. Moving a door can
    // change its key, and doors at the same rounded distance share one.
    float distance = glm::length(door.GetTransform().Position());
    return name + "(Clone)" + std::to_string(static_cast<long long>(std::nearbyint(distance)));
}

void LevelMap::OnCreate() {
    animUiElem = GetComponent<AnimatedUIElement>();
    mapBackgroundImage = GetComponent<platform::Image>();
    // The visible alpha must be read here, before the first Hide sets it to 0; both ways of
    // showing the map restore this value.
    if (platform::Image* bg = mapBackgroundImage.Get()) onAlpha = bg->GetColor().a;
}

void LevelMap::OnStart() {
    // These wait half a second and then hide the vent controls and the map and place the markers.
    // The variant without the event is used so that starting a scene does not raise a page turn.
    Schedule(&LevelMap::HideVentUI, kStartDelay);
    Schedule(&LevelMap::HideWithoutEvent, kStartDelay);
    Schedule(&LevelMap::PlaceVents, kStartDelay);
    // Only the images are switched off, so the templates stay available for copying; PlaceVents
    // switches the image on again in its copies, and SelectVent does so for the highlight.
    SetImageShown(VentMarker.Get(), false);
    SetImageShown(HighlightMarker.Get(), false);
    // The selection is static, so one may still be present from an earlier scene, and the button
    // then starts enabled.
    if (platform::Button* enter = EnterVentButton.Get())
        enter->SetInteractable(!currentSelectedVentName.empty());
    // The discovered vents are known from the start, so a save before the markers show keeps them.
    if (std::optional<InventoryState> record = InventoryState::LoadInventoryState())
        enabledVentNames = record->EnabledVents;
}

void LevelMap::OnUpdate() {
    platform::RectTransform* here = YouAreHereRectTransform.Get();
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!here || !hero) return;
    const Vec2 point = MapPoint(hero->GetTransform().Position());
    if (here->AnchoredPosition() != point) here->SetAnchoredPosition(point);  // a hero at rest moves no UI
}

// Meant to run once per map: it appends to the marker lists and does not clear them, so a second
// run would add a second set.
void LevelMap::PlaceVents() {
    platform::Image* tmpl = VentMarker.Get();
    if (!tmpl) return;
    platform::Object& original = tmpl->GetObject();
    platform::Transform& ot = original.GetTransform();
    for (Door* door : platform::FindObjectsOfType<Door>()) {
        // Ordinary doors get no marker.
        if (!door->Teleport) continue;
        Vec2 point = MapPoint(door->GetTransform().Position());
        platform::Object* marker = platform::Instantiate(original, ot.Position(), ot.Rotation(), ot.Parent());
        SetImageShown(marker->GetComponent<platform::Image>(), true);
        SetAnchored(*marker, point);
        if (auto* button = marker->GetComponent<platform::Button>()) {
            std::string doorName = door->GetObject().Name();
            // The handler holds a Ref rather than a bare pointer, so a click after the map is gone
            // does nothing. It keeps copies of the door's name and map point, because these locals
            // end with the loop pass.
            button->AddClickHandler([self = Ref<LevelMap>(this), doorName, point] {
                if (LevelMap* map = self.Get()) map->SelectVent(doorName, point);
            });
        }
        std::string key = VentKey(*door);
        marker->SetName(key);
        // The new key is compared with those placed before it. A clash is only logged; both
        // markers are kept, and since visibility goes by key, they are switched on and off
        // together.
        for (const auto& [otherDoor, otherKey] : doorToVentMarkerNames)
            if (otherKey == key && otherDoor)
                platform::Log::Warning("VENT KEY " + key + " IS SHARED BY " + otherDoor->GetObject().Name() +
                                       " AND " + door->GetObject().Name());
        doorToVentMarkerNames.emplace_back(door, key);
        ventMarkers.emplace_back(key, marker);
        platform::Log::Debug("Adding door to map");
    }
    // New markers stay as copied until this runs a second later and applies the record.
    Schedule(&LevelMap::EnableDisableVents, kShowDiscoveredDelay);
}

void LevelMap::EnableDisableVents() {
    platform::Log::Debug("ENABLE DISABLE VENTS");
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    // The record's list replaces the one in memory. Without a record the list is kept, but the
    // markers are still all switched off below.
    if (record) enabledVentNames = record->EnabledVents;
    for (const auto& [key, marker] : ventMarkers) {
        bool on = record && Contains(enabledVentNames, key);
        platform::Log::Debug((on ? "Enabling vent marker " : "Disabling vent marker ") + key);
        if (platform::Object* m = marker.Get()) m->SetActive(on);
    }
}

void LevelMap::SetBackgroundAlpha(float a) {
    if (platform::Image* bg = mapBackgroundImage.Get()) bg->SetAlpha(a);
}

void LevelMap::Hide() {
    Hide(true);
}

// Hiding means a transparent background plus the scale-down animation; the panel's object itself
// stays active, so its updates and scheduled calls are not stopped here.
void LevelMap::Hide(bool triggerEvent) {
    SetBackgroundAlpha(0);
    if (AnimatedUIElement* anim = animUiElem.Get()) anim->ScaleDown();
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::MenusTurnPage);
}

void LevelMap::HideWithoutEvent() {
    Hide(false);
}

// Clears the notebook flag so that Close hides the map instead of going back to the game menu. The
// markers are refreshed each time, so vents recorded since the last opening appear.
void LevelMap::Show() {
    openedFromNotebook = false;
    SetBackgroundAlpha(onAlpha);
    EnableDisableVents();
    if (AnimatedUIElement* anim = animUiElem.Get()) anim->ScaleUp();
    platform::Log::Debug("SHOWING LEVEL MAP");
    GameUtils::TriggerEvent(GameEvents::MenusTurnPage);
}

// Opens the same map for viewing: the vent controls are hidden, so no journey can be started from
// the button, and the flag sends Close back to the game menu.
void LevelMap::ShowFromNotebook() {
    openedFromNotebook = true;
    SetBackgroundAlpha(onAlpha);
    if (AnimatedUIElement* anim = animUiElem.Get()) anim->ScaleUp();
    platform::Log::Debug("SHOWING LEVEL MAP");
    EnableDisableVents();
    GameUtils::TriggerEvent(GameEvents::MenusTurnPage);
    HideVentUI();
}

// Scales the map down without raising the page-turn event here, then hands over to the game menu
// if there is a UI manager.
void LevelMap::HideAndShowGameMenu() {
    if (AnimatedUIElement* anim = animUiElem.Get()) anim->ScaleDown();
    if (UIManager* ui = UIManager::Current()) ui->ShowGameMenu();
}

void LevelMap::Close() {
    // Copied before the reset, so the flag is already clear for the next opening while this call
    // still knows where to go.
    bool toNotebook = openedFromNotebook;
    openedFromNotebook = false;
    if (toNotebook)
        HideAndShowGameMenu();
    else
        Hide();
}

// Switches whole objects, whereas OnStart and SelectVent switch the highlight's image. The
// highlight shows only when both are on. Controls that are not set are skipped.
void LevelMap::SetVentUIActive(bool active) {
    if (platform::Button* enter = EnterVentButton.Get()) enter->GetObject().SetActive(active);
    if (platform::Text* header = EnterVentHeaderText.Get()) header->GetObject().SetActive(active);
    if (platform::Image* highlight = HighlightMarker.Get()) highlight->GetObject().SetActive(active);
}

void LevelMap::ShowVentUI() {
    SetVentUIActive(true);
}

void LevelMap::HideVentUI() {
    SetVentUIActive(false);
}

// Takes the door's name, not the marker key, because EnterVent looks the door up by object name.
// An empty name clears the selection and disables the button.
void LevelMap::SelectVent(const std::string& name, const Vec2& markerPosition) {
    if (platform::Image* highlight = HighlightMarker.Get()) {
        highlight->SetEnabled(true);
        SetAnchored(highlight->GetObject(), markerPosition);
    }
    currentSelectedVentName = name;
    if (platform::Button* enter = EnterVentButton.Get()) enter->SetInteractable(!name.empty());
    GameUtils::TriggerEvent(GameEvents::EnvironmentVentSelect);
}

// A selection left over from another scene names whatever object carries that name here; only a
// vent door of that name counts.
void LevelMap::EnterVent() {
    if (currentSelectedVentName.empty()) return;
    platform::Object* object = platform::Find(currentSelectedVentName);
    Door* door = object ? object->GetComponent<Door>() : nullptr;
    if (!door) return;
    Hide(true);
    platform::Transform& t = door->GetTransform();
    // Worked out before the zone check and used by both routes. A door at (10, 0, 4) whose right
    // is (1, 0, 0) gives (12, 0, 4), so the hero arrives beside the vent rather than in it.
    movePosition = t.Position() + t.Right() * kArrivalAhead;
    std::string scene = SceneForZone(door->Zone);
    // The map is already hidden at this point, so a door without a known zone closes the map and
    // leaves the hero where he is.
    if (scene.empty()) {
        platform::Log::Error("AIR VENT " + object->Name() + " DOES NOT HAVE ZONE SET");
        return;
    }
    GameUtils::TriggerEvent(GameEvents::EnvironmentVentEntered);
    // For another scene the arrival point is handed over through the game manager's static, set
    // before the fade that is given the scene's name. MovePlayer is not used on this route.
    if (scene != platform::Scenes::ActiveName()) {
        GameManager::StartingCharacterPosition = movePosition;
        BlackOutScreen::FadeInActive(scene);
        return;
    }
    // Within the same scene the fade-in starts now, the hero is moved after 1 second, and the
    // agent returns and the screen clears after 2.
    Schedule(&LevelMap::MovePlayer, kMoveDelay);
    if (BlackOutScreen* screen = TheBlackOutScreen()) screen->FadeIn();
}

void LevelMap::MovePlayer() {
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        // The agent is off before the position is set and for a second afterwards, so navigation
        // does not steer the hero during the jump.
        if (auto* agent = hero->GetComponent<platform::NavAgent>()) agent->SetEnabled(false);
        hero->GetTransform().SetPosition(movePosition);
    }
    // Scheduled even when there is no hero, because the next step also fades the screen back.
    Schedule(&LevelMap::EnablePlayerNavMeshAgent, kAgentDelay);
}

void LevelMap::EnablePlayerNavMeshAgent() {
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
        if (auto* agent = hero->GetComponent<platform::NavAgent>()) agent->SetEnabled(true);
    // Outside the hero check, so the screen does not stay black if the hero is gone or has no
    // agent.
    if (BlackOutScreen* screen = TheBlackOutScreen()) screen->FadeOut();
}

// Asks the list in memory, which may already hold vents that the record does not list yet.
bool LevelMap::IsVentEnabled(const Door& door) const {
    return Contains(enabledVentNames, VentKey(door));
}

void LevelMap::AddEnabledVent(const Door& door) {
    AddEnabledVent(VentKey(door));
}

// Appends without looking for duplicates, so callers should ask IsVentEnabled first. The marker
// itself does not change here; that happens in EnableDisableVents, which goes by the record.
void LevelMap::AddEnabledVent(const std::string& markerName) {
    enabledVentNames.push_back(markerName);
    platform::Log::Debug("Adding vent name: " + markerName);
}

void LevelMap::PlaceOtherMarkers() {
    // The previous markers are destroyed first, so the call can be repeated, for example after the
    // cubes have moved, without piling up copies. References to markers already gone are skipped.
    for (const Ref<platform::Image>& marker : otherMarkers)
        if (marker) platform::Destroy(&marker->GetObject());
    otherMarkers.clear();
    platform::Image* tmpl = VentMarker.Get();
    if (!tmpl) return;
    // Copies go under the template's own parent, so their anchored positions use the same frame as
    // the vent markers.
    platform::Object* parent = tmpl->GetObject().GetTransform().Parent();
    for (const Ref<platform::Object>& cube : OtherMarkerCubes) {
        if (!cube) continue;
        platform::Object* marker = platform::Instantiate(tmpl->GetObject(), parent);
        SetAnchored(*marker, MapPoint(cube->GetTransform().Position()));
        // The image is stored, and the next call reaches the object through it to destroy it.
        otherMarkers.push_back(marker->GetComponent<platform::Image>());
        platform::Log::Debug("Adding door to map");
    }
}
