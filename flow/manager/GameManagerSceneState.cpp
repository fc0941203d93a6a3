// The game manager's side of the scene record: naming the characters, applying the record when the
// scene is created, and hiding the items that were taken before the last save.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "core/save/SceneState.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace {

constexpr float kNavMeshBackOnDelay = 0.01f;
const Vec3 kOutOfSight(10000, 0, 0);

using NameSet = std::unordered_set<std::string>;

NameSet Names(const std::vector<std::string>& names) {
    return NameSet(names.begin(), names.end());
}

bool Listed(const NameSet& names, const platform::Object& o) {
    return names.count(o.Name()) > 0;
}

// Out of play for good: not drawn, not touchable, far away, and no longer in the scene record.
void PutAway(ConsumableItem& item) {
    // The gathering of the scene record tests this flag for the items it finds, so moving the item
    // away would not be enough.
    item.IsVisible = false;
    item.SetRenderers(false);
    if (item.Collider) item.Collider->SetEnabled(false);
    item.GetTransform().SetPosition(item.GetTransform().Position() + kOutOfSight);
}

void RestoreCameraPathTriggers(const SceneState& record) {
    const NameSet waiting = Names(record.EnabledCameraPathTriggers);
    for (CameraPathTrigger* trigger : platform::FindObjectsOfType<CameraPathTrigger>())
        if (!Listed(waiting, trigger->GetObject())) trigger->GetObject().SetActive(false);
}

void RestoreCharacter(BaseCharacter& character, const CharacterState& state, const NameSet& lyingItems) {
    character.Health = state.Health;
    platform::Transform& t = character.GetTransform();
    t.SetPosition(state.Position.ToVector3());
    t.SetEulerAngles(state.Rotation.ToVector3());
    auto* agent = character.GetComponent<platform::NavAgent>();
    // An agent that is running is switched off after the move and is due back 0.01 seconds later.
    // One that was already off stays off, with nothing scheduled.
    if (agent && agent->Enabled()) {
        agent->SetEnabled(false);
        character.EnableNavMeshAfterDelay(kNavMeshBackOnDelay);
    }
    // A recorded health of 1 still counts as alive; 0 goes on to the steps for the dead.
    if (state.Health >= 1) return;
    character.Dead = true;
    // The body drops what it holds again a second after start; what was taken from it before the
    // save must not come back, and the heart bread is never dropped twice.
    for (auto& held : character.HoldingItems) {
        ConsumableItem* item = held.Get();
        if (!item) continue;
        // Sweet bread is put away even when the record lists its name. Any other held item stays
        // only if its name is among the lying items.
        if (item->Type == ConsumableItemType::SweetBread || !Listed(lyingItems, item->GetObject()))
            PutAway(*item);
    }
    auto& dead = GameManager::DeadCharacterStates;
    // A saved record holds the characters of the scene followed by DeadCharacterStates, so one
    // dead character can appear in it twice. The check by name keeps a single entry, and the list
    // does not grow with every save and load.
    bool known = std::any_of(dead.begin(), dead.end(),
                             [&](const CharacterState& s) { return s.CharacterName == state.CharacterName; });
    if (!known) dead.push_back(state);
}

void RestoreCharacters(const SceneState& record) {
    std::vector<BaseCharacter*> characters = platform::FindObjectsOfType<BaseCharacter>();
    const NameSet lyingItems = Names(record.EnabledConsumableItems);
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    for (const CharacterState& state : record.CharacterStates) {
        // Characters are matched by HierarchyName, which is also what the save stores. A state
        // whose character is no longer found is skipped.
        auto it = std::find_if(characters.begin(), characters.end(),
                               [&](BaseCharacter* c) { return c->HierarchyName == state.CharacterName; });
        // The hero is left as he is: his recorded health, position and rotation are not applied
        // from the scene record.
        if (it == characters.end() || *it == hero) continue;
        RestoreCharacter(**it, state, lyingItems);
    }
}

}  // namespace

// These names tie characters to their saved states, so they have to be in place before a save
// gathers the characters or loadState looks them up.
void GameManager::setBaseCharacterHierarchyNames() {
    for (BaseCharacter* c : platform::FindObjectsOfType<BaseCharacter>())
        c->SetHierarchyName();
}

void GameManager::loadState() {
    // Cleared even when there is no record to load. The list is shared by all scenes, and the dead
    // of the previous one would otherwise be written into this scene's next save.
    DeadCharacterStates.clear();
    std::optional<SceneState> record = SceneState::LoadSceneState();
    if (!record) return;
    loadBarricadesCagesCrystals(*record);
    RestoreCameraPathTriggers(*record);
    RestoreCharacters(*record);
    loadClosedDoors(*record);
}

void GameManager::HideUsedItems() {
    std::optional<SceneState> record = SceneState::LoadSceneState();
    // With no record nothing is hidden, so a first visit shows the scene's items as they were
    // placed.
    if (!record) return;
    const NameSet lying = Names(record->EnabledConsumableItems);
    for (ConsumableItem* item : platform::FindObjectsOfType<ConsumableItem>()) {
        platform::Object& object = item->GetObject();
        if (Listed(lying, object)) continue;
        std::string lower = object.Name();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        // The test ignores case, so an unlisted object called "SodaTemplate" stays active.
        if (lower.find("template") != std::string::npos) continue;
        object.SetActive(false);
    }
}
