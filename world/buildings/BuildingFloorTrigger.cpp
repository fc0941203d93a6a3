/*
 * Switches the upper storey's renderers and exterior object together, and the wall cap the
 * opposite way, each time the hero enters the trigger. OnCreate finds the three targets by exact
 * object name, and OnTriggerEnter handles each one separately, so a missing target does not stop
 * the others.
 */
#include "world/buildings/BuildingFloorTrigger.h"

#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/buildings/BuildingFloor.h"
#include "world/buildings/BuildingFloorWallcap.h"
#include "world/levels/PetesHouseLevel.h"

namespace {
constexpr const char* kSecondFloor = "building-floor: Second Floor";
constexpr const char* kSecondFloorExterior = "outside: Second Floor Exterior";
constexpr const char* kFirstFloorWallCap = "building-floor-wall-cap: First Floor Wall Cap";
}  // namespace

void BuildingFloorTrigger::OnCreate() {
    platform::Object* floor = platform::Find(kSecondFloor);
    SecondFloor = floor ? floor->GetComponent<BuildingFloor>() : nullptr;
    SecondFloorExterior = platform::Find(kSecondFloorExterior);
    platform::Object* cap = platform::Find(kFirstFloorWallCap);
    FirstFloorWallCap = cap ? cap->GetComponent<BuildingFloorWallcap>() : nullptr;
    // Only a missing storey is logged; the exterior and the wall cap may be absent silently.
    if (!SecondFloor) platform::Log::Warning(std::string("BuildingFloorTrigger: no ") + kSecondFloor);
}

void BuildingFloorTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!GameUtils::IsHero(other.GetObject())) return;
    const bool show = ShowOnCollision;
    // Set from ShowOnCollision rather than toggled, so entering the same trigger twice gives the
    // same state; showing and hiding need triggers with opposite settings.
    PetesHouseLevel::SecondFloorVisible = show;
    // Only renderers shown or hidden now switch; colliders stay as they are.
    if (BuildingFloor* floor = SecondFloor.Get())
        for (platform::MeshRenderer* r : floor->GetObject().GetComponentsInChildren<platform::MeshRenderer>())
            r->SetEnabled(show);
    if (BuildingFloorWallcap* cap = FirstFloorWallCap.Get())
        if (auto* r = cap->GetComponent<platform::MeshRenderer>()) r->SetEnabled(!show);
    if (platform::Object* exterior = SecondFloorExterior.Get()) exterior->SetActive(show);
}
