/*
 * Finds the floor under a character with a downward ray and, when that floor means a new area,
 * moves the character to the area's layer; for the hero it also changes lights, lids and ceilings.
 * OnCreate collects areas, characters and doors once, and OnUpdate then spreads the ray tests over
 * frames through a cyclic index. A test leads from AreaChangeCheck through doAreaChangeCheck to
 * changeArea, and for the hero on to relight. The relight queue, visited list and layer bits are
 * members that are reset at the start of each relight.
 */
#include "world/areas/AreaManager.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/flow/LevelRoot.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/areas/Area.h"
#include "world/areas/AreaLid.h"
#include "world/areas/CeilingSurface.h"
#include "world/areas/FloorSurface.h"
#include "world/doors/Door.h"

using platform::Ref;

CurrentInstance<AreaManager> AreaManager::current;

namespace {
constexpr float kFloorRay = 5;

// Rays skip the "Ignore Raycast" layer unless asked otherwise.
uint32_t DefaultRaycastLayers() {
    int ignore = platform::Layers::NameToLayer("Ignore Raycast");
    // A negative index must not reach the shift, which would be undefined, so it selects every
    // layer. Index 2 would give ~4, all bits except bit 2.
    return ignore < 0 ? platform::Layers::kAll : ~(1u << ignore);
}

uint32_t Bit(int layer) {
    // The mask keeps the shift within 0 to 31, the width of the word.
    return 1u << (layer & 31);
}

Area* AreaAbove(platform::Object& floor) {
    for (platform::Object* o : GameUtils::GetAllParentsRecursive(floor))
        if (Area* a = o->GetComponent<Area>()) return a;
    return nullptr;
}
}  // namespace

void AreaManager::Describe(platform::TypeInfo<AreaManager>& t) {
    t.Summary(
        "Keeps every character on the layer of the area it stands in, and relights the level when the hero "
        "enters another area: one indoor area of each layer has its lights on (the entered one, and for "
        "every other layer the area nearest by doors), outdoor areas keep theirs, and the entered area loses "
        "its lid and its ceiling.");
    t.Field("DoorAxis", &AreaManager::DoorAxis);
    t.Field("DoorSpeed", &AreaManager::DoorSpeed);
    t.Field("LidMaterial", &AreaManager::LidMaterial);
}

void AreaManager::OnCreate() {
    current.Set(this);
    AllAreas.clear();
    for (Area* a : platform::FindObjectsOfType<Area>())
        AllAreas.push_back(a);
    AllCharacters.clear();
    waitingCharacters.clear();
    for (BaseCharacter* c : platform::FindObjectsOfType<BaseCharacter>(true)) {
        if (c->GetObject().ActiveInHierarchy())
            AllCharacters.push_back(c);
        else
            waitingCharacters.push_back(c);
    }
    AllDoors.clear();
    for (Door* d : platform::FindObjectsOfType<Door>())
        AllDoors.push_back(d);

    currentZone.clear();
    if (LevelRoot* root = platform::FindObjectOfType<LevelRoot>()) {
        const std::string& name = root->GetObject().Name();
        // Takes the part after the last underscore, or the whole name without one: "Level_Zone2"
        // gives "Zone2", while "Level_House" leaves currentZone empty. Lower case serves only the
        // search, so the stored key keeps its capitals and must match an area's Zone exactly.
        std::string last = name.substr(name.rfind('_') == std::string::npos ? 0 : name.rfind('_') + 1);
        std::string lower = last;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        if (lower.find("zone") != std::string::npos) currentZone = last;
    }
    initializeLidsAndCeilings();
}

void AreaManager::OnDestroy() {
    current.ClearIf(this);
}

void AreaManager::initializeLidsAndCeilings() {
    for (const auto& a : AllAreas)
        if (Area* area = a.Get())
            for (const auto& l : area->AreaLids)
                if (AreaLid* lid = l.Get()) lid->SetMaterial(LidMaterial);
}

void AreaManager::OnUpdate() {
    AreaChangeCheck();
}

// Characters that were inactive when the level was made (squads a script releases later) join the
// rotation once they are activated, so they take the layer of the area they stand in.
void AreaManager::takeActivatedCharacters() {
    for (size_t i = 0; i < waitingCharacters.size();) {
        BaseCharacter* c = waitingCharacters[i].Get();
        // Only a character that still exists and is still inactive stays waiting. An empty
        // reference is erased without joining, and after an erase the index stays put because the
        // next entry has moved into its place.
        if (c && !c->GetObject().ActiveInHierarchy()) {
            ++i;
            continue;
        }
        if (c) AllCharacters.push_back(c);
        waitingCharacters.erase(waitingCharacters.begin() + static_cast<long>(i));
    }
}

void AreaManager::AreaChangeCheck() {
    if (!waitingCharacters.empty()) takeActivatedCharacters();
    // With four characters the index runs 0, 1, 2, 3, so the hero is tested at 0 and 2. With an
    // empty list it stays where it is and the hero's test still comes before the return.
    if (currentCharacterIndex % 2 == 0) doAreaChangeCheck(GameManager::CurrentPlayerCharacter.Get());
    if (AllCharacters.empty()) return;
    if (currentCharacterIndex >= static_cast<int>(AllCharacters.size())) currentCharacterIndex = 0;
    BaseCharacter* c = AllCharacters[currentCharacterIndex].Get();
    // The hero's own slot is skipped, since the even-index test already covers him.
    if (c != GameManager::CurrentPlayerCharacter.Get()) doAreaChangeCheck(c);
    currentCharacterIndex =
        currentCharacterIndex + 1 >= static_cast<int>(AllCharacters.size()) ? 0 : currentCharacterIndex + 1;
}

bool AreaManager::doAreaChangeCheck(BaseCharacter* character) {
    if (!character) return false;
    auto* collider = character->GetComponent<platform::Collider>();
    if (!collider) return false;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(collider->Bounds().Center, {0, -1, 0}, hit, kFloorRay,
                                    DefaultRaycastLayers(), platform::QueryTriggers::Ignore))
        return false;
    platform::Object& floor = hit.Object();
    if (!floor.GetComponent<FloorSurface>()) return false;
    const bool isHero = character == GameManager::CurrentPlayerCharacter.Get();
    // A matching layer normally means nothing changed. Two areas can share a layer, though, so for
    // the hero a different floor name also counts as a change; neighbouring floors with equal
    // names on one layer would go unnoticed.
    if (character->GetObject().Layer() == floor.Layer() && !(isHero && floor.Name() != lastFloorName))
        return false;
    lastFloorName = floor.Name();
    if (Area* area = AreaAbove(floor)) changeArea(*area, *character);
    return true;
}

void AreaManager::changeArea(Area& area, BaseCharacter& character) {
    PreviousArea = CurrentArea;
    CurrentArea = &area;
    // The floor test compares with the floor's layer, but the character receives the area root's.
    // The two must agree, or the change repeats at every test.
    GameUtils::SetLayerRecursive(character.GetObject(), area.GetObject().Layer());
    if (&character != GameManager::CurrentPlayerCharacter.Get()) return;
    relight(area);

    Area* linked = area.LinkedArea.Get();
    // An empty zone on either side matches everything. With currentZone "Zone2", an area of
    // "Zone3" keeps its lid, yet its ceiling is still hidden below.
    if (currentZone.empty() || area.Zone.empty() || area.Zone == currentZone) {
        if (AreaLid* lid = area.GetObject().GetComponentInChildren<AreaLid>()) {
            lid->Enabled = false;
            GameUtils::TriggerEvent(GameEvents::EnvironmentNewAreaUnlocked, 0);
        }
        if (linked)
            if (AreaLid* lid = linked->GetObject().GetComponentInChildren<AreaLid>()) lid->Enabled = false;
    }
    if (auto* ceiling = area.GetObject().GetComponentInChildren<CeilingSurface>())
        ceiling->GetObject().SetActive(false);
    if (linked)
        if (auto* ceiling = linked->GetObject().GetComponentInChildren<CeilingSurface>())
            ceiling->GetObject().SetActive(false);
}

// Dark everywhere indoors, then a breadth-first walk over the door graph lights the entered area
// and, for every other layer, the area of that layer the walk reaches first. Layers the walk never
// reaches get their first area in AllAreas.
void AreaManager::relight(Area& entered) {
    for (const auto& a : AllAreas)
        if (Area* area = a.Get(); area && !area->IsOutside) area->SetLightsEnabled(false);

    const int enteredLayer = entered.Layer();
    litLayers = 0;
    queue.clear();
    visited.clear();
    queue.push_back(&entered);
    auto isVisited = [&](Area* a) { return std::find(visited.begin(), visited.end(), a) != visited.end(); };
    // The loop goes by index because push_back may move the queue's storage. Areas are marked when
    // taken out, not when queued, so one can be queued twice; its second turn lights nothing, as
    // its layer is already settled.
    for (size_t head = 0; head < queue.size(); ++head) {
        Area* a = queue[head];
        visited.push_back(a);
        const int layer = a->Layer();
        // Entering layer 9 with neighbours on 10, 9 and 10 lights the entered area and the first
        // 10; the other two get no light from this step.
        if (a == &entered || (layer != enteredLayer && !(litLayers & Bit(layer)))) {
            a->SetLightsEnabled(true);
            if (Area* linked = a->LinkedArea.Get()) linked->SetLightsEnabled(true);
            litLayers |= Bit(layer);
        }
        for (const auto& n : a->Neighbors)
            if (Area* next = n.Get(); next && !isVisited(next)) queue.push_back(next);
    }

    for (const auto& r : AllAreas) {
        Area* a = r.Get();
        if (!a || a->IsOutside || isVisited(a) || (litLayers & Bit(a->Layer()))) continue;
        a->SetLightsEnabled(true);
        litLayers |= Bit(a->Layer());
    }
}
