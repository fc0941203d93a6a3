// Writing the save record from where the hero stands and the active scene.
#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "core/save/SaveState.h"
#include "platform/core/Services.h"

void SaveState::SaveCurrentSaveState() {
    SaveState state;
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        platform::Vec3 p = hero->GetTransform().Position();
        state.LastPosition = SVector3{p.x, p.y, p.z};
    }
    state.LastSceneName = platform::Scenes::ActiveName();
    SaveSaveState(state);
}
