// Gathering the active scene into its scene record.
#include <cstdio>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Scepter.h"
#include "core/flow/GameManager.h"
#include "core/save/SceneState.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/props/Vase.h"
#include "world/triggers/CameraPathTrigger.h"

namespace {

std::string ToText(const platform::Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

CharacterState StateOf(BaseCharacter& character) {
    CharacterState state;
    const platform::Transform& t = character.GetTransform();
    state.CharacterName = character.HierarchyName;
    state.Health = character.Health;
    state.Position = SVector3(t.Position());
    state.Rotation = SVector3(t.EulerAngles());
    auto* agent = character.GetComponent<platform::NavAgent>();
    state.Destination = agent && agent->Enabled() ? SVector3(agent->Destination()) : SVector3();
    return state;
}

}  // namespace

SceneState SceneState::GatherCurrentSceneState() {
    SceneState record;
    record.SceneName = platform::Scenes::ActiveName();
    record.PlayedOpeningPath = true;
    // One walk of the scene finds every kind the record reads; each list is in hierarchy order.
    std::vector<HighSchoolBasementLevel*> basements;
    std::vector<BaseCharacter*> characters;
    std::vector<ConsumableItem*> items;
    std::vector<Vase*> vases;
    std::vector<Scepter*> scepters;
    std::vector<CameraPathTrigger*> triggers;
    platform::FindObjectsOfTypes(basements, characters, items, vases, scepters, triggers);
    if (!basements.empty()) {
        record.CurrentConversationIndex = basements.front()->CurrentConversationIndex;
        record.PlayedIntroConversation1 = basements.front()->PlayedGilVarnumIntro;
    }

    record.CharacterStates.reserve(characters.size() + GameManager::DeadCharacterStates.size());
    for (BaseCharacter* character : characters) {
        record.CharacterStates.push_back(StateOf(*character));
        if (character->GetObject().Name() == "GenericStudentMale1")
            platform::Log::Debug("SAVING POSITION " + character->GetObject().Name() + " " +
                                 ToText(character->GetTransform().Position()));
    }
    record.CharacterStates.insert(record.CharacterStates.end(), GameManager::DeadCharacterStates.begin(),
                                  GameManager::DeadCharacterStates.end());

    GameManager::SaveDoorsState(record);
    for (ConsumableItem* item : items)
        if (item->IsVisible) record.EnabledConsumableItems.push_back(item->GetObject().Name());
    // An item hidden in a whole vase still lies in the scene: the vase hides it again on the next visit.
    for (Vase* vase : vases) {
        ConsumableItem* item = vase->Item.Get();
        if (item && !item->IsVisible && !vase->Broken)
            record.EnabledConsumableItems.push_back(item->GetObject().Name());
    }
    // So does a scepter still in its boss's hand: its item form is only hidden while he holds it,
    // and a boss beaten on a later visit must still drop it.
    for (Scepter* scepter : scepters) {
        ConsumableItem* item = scepter->ConsumableItem.Get();
        if (item && !item->IsVisible && scepter->GetTransform().Parent())
            record.EnabledConsumableItems.push_back(item->GetObject().Name());
    }
    for (CameraPathTrigger* trigger : triggers)
        if (!trigger->Triggered()) record.EnabledCameraPathTriggers.push_back(trigger->GetObject().Name());
    return record;
}

void SceneState::SaveCurrentSceneState() {
    Save(GatherCurrentSceneState());
}
