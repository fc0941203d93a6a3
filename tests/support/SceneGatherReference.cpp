/*
 * Builds a SceneState from the live scene, with a separate type search for each kind of object.
 * GatherSceneStateBySearches fills the record from top to bottom, using StateOf for each character
 * found and DoorsBySearches for barricades, cages, crystals and doors. Names are appended in the
 * order the searches return them, and a byte-for-byte comparison sees that order, so moving a loop
 * that shares a list with another changes the result.
 */
#include "tests/support/SceneGatherReference.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Scepter.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/props/Vase.h"
#include "world/triggers/CameraPathTrigger.h"

namespace vovo::test {

namespace {

CharacterState StateOf(BaseCharacter& character) {
    CharacterState state;
    const platform::Transform& t = character.GetTransform();
    state.CharacterName = character.HierarchyName;
    state.Health = character.Health;
    state.Position = SVector3(t.Position());
    state.Rotation = SVector3(t.EulerAngles());
    auto* agent = character.GetComponent<platform::NavAgent>();
    // A character with no agent, or with a disabled one, records a default SVector3 as its
    // destination.
    state.Destination = agent && agent->Enabled() ? SVector3(agent->Destination()) : SVector3();
    return state;
}

void DoorsBySearches(SceneState& record) {
    for (DoorBarricade* gate : platform::FindObjectsOfType<DoorBarricade>()) {
        auto* collider = gate->GetComponent<platform::BoxCollider>();
        // Temporary barricades are never recorded. For the others the collider decides: a missing
        // or disabled one leaves the gate out of the list.
        if (!gate->Temporary && collider && collider->Enabled())
            record.EnabledBarricades.push_back(gate->GetObject().Name());
    }
    // A cage already opening is left out even while its Prisoner is still set.
    for (Cage* cage : platform::FindObjectsOfType<Cage>())
        if (cage->Prisoner && !cage->IsOpening()) record.EnabledCages.push_back(cage->GetObject().Name());
    for (Crystal* crystal : platform::FindObjectsOfType<Crystal>())
        if (crystal->Prisoner) record.EnabledCrystals.push_back(crystal->GetObject().Name());
    // A door lands in exactly one of OpenDoors and ClosedDoors. LockedDoors is filled
    // independently, so a closed, locked door is named in two lists.
    for (Door* door : platform::FindObjectsOfType<Door>()) {
        const std::string& name = door->GetObject().Name();
        (door->IsOpen() ? record.OpenDoors : record.ClosedDoors).push_back(name);
        if (door->Locked) record.LockedDoors.push_back(name);
    }
}

}  // namespace

SceneState GatherSceneStateBySearches() {
    SceneState record;
    record.SceneName = platform::Scenes::ActiveName();
    // Set whatever the scene holds, unlike the two fields below, which keep their defaults when
    // the scene has no HighSchoolBasementLevel.
    record.PlayedOpeningPath = true;
    if (auto* basement = platform::FindObjectOfType<HighSchoolBasementLevel>()) {
        record.CurrentConversationIndex = basement->CurrentConversationIndex;
        record.PlayedIntroConversation1 = basement->PlayedGilVarnumIntro;
    }
    for (BaseCharacter* character : platform::FindObjectsOfType<BaseCharacter>())
        record.CharacterStates.push_back(StateOf(*character));
    // These states come from GameManager's static list, not from the scene, and must follow those
    // of the characters found above.
    record.CharacterStates.insert(record.CharacterStates.end(), GameManager::DeadCharacterStates.begin(),
                                  GameManager::DeadCharacterStates.end());
    DoorsBySearches(record);
    for (ConsumableItem* item : platform::FindObjectsOfType<ConsumableItem>())
        if (item->IsVisible) record.EnabledConsumableItems.push_back(item->GetObject().Name());
    // An item hidden in an unbroken vase counts as enabled too. Visible items were taken by the
    // loop above, so the IsVisible test keeps a name from being added twice.
    for (Vase* vase : platform::FindObjectsOfType<Vase>()) {
        ConsumableItem* item = vase->Item.Get();
        if (item && !item->IsVisible && !vase->Broken)
            record.EnabledConsumableItems.push_back(item->GetObject().Name());
    }
    // The same for a scepter's hidden item, but only while the scepter has a parent; one at the
    // root of the scene adds nothing.
    for (Scepter* scepter : platform::FindObjectsOfType<Scepter>()) {
        ConsumableItem* item = scepter->ConsumableItem.Get();
        if (item && !item->IsVisible && scepter->GetTransform().Parent())
            record.EnabledConsumableItems.push_back(item->GetObject().Name());
    }
    for (CameraPathTrigger* trigger : platform::FindObjectsOfType<CameraPathTrigger>())
        if (!trigger->Triggered()) record.EnabledCameraPathTriggers.push_back(trigger->GetObject().Name());
    return record;
}

}  // namespace vovo::test
