/*
 * Writes the scene's barricades, cages, crystals and doors into a scene record by object name, and
 * puts a scene back into the state such a record describes. For the first three kinds loading acts
 * on absence: a name that is not in its list means broken or opened. The barricade pass may strike
 * names from the record's locked doors, so it has to run before the closed-door pass reads that
 * list.
 */
#include "core/flow/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "core/save/SceneState.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"

namespace {
constexpr float kArrivalGateDistance = 5;

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void GameManager::SaveDoorsState(SceneState& record) {
    std::vector<DoorBarricade*> gates;
    std::vector<Cage*> cages;
    std::vector<Crystal*> crystals;
    std::vector<Door*> doors;
    platform::FindObjectsOfTypes(gates, cages, crystals, doors);
    for (DoorBarricade* gate : gates) {
        auto* collider = gate->GetComponent<platform::BoxCollider>();
        // A barricade counts as standing while its collider is enabled. Temporary ones are never
        // recorded, and loading passes over them too.
        if (!gate->Temporary && collider && collider->Enabled())
            record.EnabledBarricades.push_back(gate->GetObject().Name());
    }
    // A cage that has begun to open is left out even while Prisoner is still set, so the next load
    // opens it.
    for (Cage* cage : cages)
        if (cage->Prisoner && !cage->IsOpening()) record.EnabledCages.push_back(cage->GetObject().Name());
    for (Crystal* crystal : crystals)
        if (crystal->Prisoner) record.EnabledCrystals.push_back(crystal->GetObject().Name());
    for (Door* door : doors) {
        const std::string& name = door->GetObject().Name();
        (door->IsOpen() ? record.OpenDoors : record.ClosedDoors).push_back(name);
        if (door->Locked) record.LockedDoors.push_back(name);
    }
}

void GameManager::loadBarricadesCagesCrystals(SceneState& record) {
    for (DoorBarricade* gate : platform::FindObjectsOfType<DoorBarricade>()) {
        if (gate->Temporary) continue;
        if (!Lists(record.EnabledBarricades, gate->GetObject().Name())) {
            gate->GetObject().SetActive(false);  // broken before
            continue;
        }
        gate->BreakOnStart = false;
        // A gate standing where the hero arrives would shut him in: it goes, and its doors open.
        // Without an arrival point (a reload, a new game) there is nothing to clear.
        if (StartingCharacterPosition == platform::Vec3(0) ||
            platform::math::Distance(gate->GetTransform().Position(), StartingCharacterPosition) >=
                kArrivalGateDistance)
            continue;
        // Reached only by a gate nearer than 5 to the arrival point: one at 4.9 is cleared away,
        // one at exactly 5 stays.
        gate->FindDoors();
        gate->UnlockDoors();
        for (const auto& door : gate->Doors) {
            if (!door) continue;
            auto& locked = record.LockedDoors;
            // Without this, loadClosedDoors would find the name in LockedDoors and lock the door
            // again. Only the record in memory changes here.
            locked.erase(std::remove(locked.begin(), locked.end(), door->GetObject().Name()), locked.end());
        }
        gate->GetObject().SetActive(false);
    }
    // Kids freed before leave their containers again, without being counted a second time.
    for (Cage* cage : platform::FindObjectsOfType<Cage>())
        if (!Lists(record.EnabledCages, cage->GetObject().Name())) cage->OpenFromRecord();
    for (Crystal* crystal : platform::FindObjectsOfType<Crystal>())
        if (!Lists(record.EnabledCrystals, crystal->GetObject().Name())) crystal->BreakFromRecord(1);
}

void GameManager::loadClosedDoors(const SceneState& record) {
    std::vector<Door*> doors = platform::FindObjectsOfType<Door>();
    for (const std::string& name : record.ClosedDoors) {
        auto door =
            std::find_if(doors.begin(), doors.end(), [&](Door* d) { return d->GetObject().Name() == name; });
        if (door == doors.end()) continue;
        (*door)->isOpen = false;
        (*door)->targetAngle = 0;
        // The lock is only ever set here, never taken off. A door recorded as both open and locked
        // is not reached, since the loop walks ClosedDoors.
        if (Lists(record.LockedDoors, name)) (*door)->Locked = true;
    }
}
