/*
 * Supplies the conditions that goals poll and the lookups that record checks use. The conditions
 * find their object by path again on each call and hold no pointer between frames, so a scene
 * change leaves nothing stale in them. The factories capture their path or scene by value, which
 * lets a goal outlive the caller's string. What a missing object means differs by condition: a
 * missing fighter, cage or gate counts as done, while a missing vent or map counts as not yet.
 */
#include "tests/story/levels/Checks.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "core/save/SaveState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/OkPrompt.h"
#include "interface/map/LevelMap.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "world/cages/Cage.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"

namespace vovo::story {

ButtonPad* Pad() {
    UIManager* ui = UIManager::Current();
    return ui && ui->GamePanel ? ui->GamePanel->ButtonPad.Get() : nullptr;
}

BaseCharacter* Character(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    return o ? o->GetComponent<BaseCharacter>() : nullptr;
}

bool CanMove(PlayerBot& bot) {
    return bot.HeroCanMove();
}

Condition Hostile(std::string path) {
    return [path](PlayerBot& bot) {
        BaseCharacter* c = Character(bot, path);
        // A fighter who is gone or dead passes as well, otherwise a level continued after the
        // fight would wait here until its limit.
        return bot.HeroCanMove() && (!c || c->Dead || c->IsEnemy);
    };
}

bool TalkOver(PlayerBot& bot) {
    return bot.HeroCanMove() && !bot.DialogShowing();
}

bool ArrivalSaved(const std::string& scene) {
    // Reads the save from disk on each call, so a goal polling this waits for the written record
    // and not for the scene change alone.
    auto save = SaveState::LoadSaveState();
    return save && save->LastSceneName == scene;
}

Condition SavedIn(std::string scene) {
    return [scene](PlayerBot&) { return ArrivalSaved(scene); };
}

Condition VentKnown(std::string path) {
    return [path](PlayerBot& bot) {
        UIManager* ui = UIManager::Current();
        LevelMap* map = ui ? ui->LevelMap.Get() : nullptr;
        platform::Object* o = bot.Find(path);
        Door* vent = o ? o->GetComponent<Door>() : nullptr;
        return map && vent && map->IsVentEnabled(*vent);
    };
}

Condition CageOpen(std::string path) {
    return [path](PlayerBot& bot) {
        platform::Object* o = bot.Find(path);
        Cage* cage = o ? o->GetComponent<Cage>() : nullptr;
        // The cage test comes first because a missing object also gives a null cage, and o is
        // dereferenced right after it.
        return !cage || !o->ActiveInHierarchy() || cage->IsOpening();
    };
}

Condition GateBroken(std::string path) {
    return [path](PlayerBot& bot) {
        platform::Object* o = bot.Find(path);
        DoorBarricade* gate = o ? o->GetComponent<DoorBarricade>() : nullptr;
        return !gate || gate->IsBroken();
    };
}

Goal PressPromptOk(std::string name, float limit) {
    return {std::move(name), limit, [](PlayerBot& bot) {
                UIManager* ui = UIManager::Current();
                OkPrompt* prompt = ui ? ui->OkPrompt.Get() : nullptr;
                // The only way to be reached: a tap returns false below, and a later step sees
                // that the prompt has gone.
                if (!prompt || !prompt->IsShowing()) return true;
                platform::Object* o = bot.Find("Main Camera/Ok Prompt/OK");
                auto* rect =
                    o && o->ActiveInHierarchy() ? o->GetComponent<platform::RectTransform>() : nullptr;
                // While the prompt is still sliding, a tap could land where the button no longer
                // is, so it waits until the prompt is within 0.01 of its resting position.
                bool settled = glm::length(prompt->GetTransform().LocalPosition() -
                                           prompt->Approach().enabledPosition) < 0.01f;
                platform::Vec2 pixel;
                if (rect && settled && bot.ScreenPoint(rect->PivotWorldPosition(), pixel)) bot.TapAt(pixel);
                return false;
            }};
}

bool MapDown(PlayerBot&) {
    UIManager* ui = UIManager::Current();
    LevelMap* map = ui ? ui->LevelMap.Get() : nullptr;
    AnimatedUIElement* anim = map ? map->animUiElem.Get() : nullptr;
    // Looks at the target scale and not the current one, so the map counts as down once it starts
    // to shrink. A target of 1 on one axis has length 1 or more and counts as up; 0 counts as
    // down.
    return !anim || glm::length(anim->TargetScale()) <= 0.5f;
}

Goal CloseMap(std::string name, float limit) {
    return PressButton(std::move(name), limit, "Canvas/Level Map/Close", MapDown);
}

bool RecordedDead(const SceneState* scene, const std::string& name) {
    if (!scene) return false;
    // The first entry whose name contains the text decides, so the name passed in must not be part
    // of another character's name.
    for (const CharacterState& c : scene->CharacterStates)
        if (c.CharacterName.find(name) != std::string::npos) return c.Health <= 0;
    return false;
}

// A null scene gives false, the same as an item taken, so callers should first assert that the
// scene's record exists.
bool Lying(const SceneState* scene, const std::string& item) {
    return scene && std::find(scene->EnabledConsumableItems.begin(), scene->EnabledConsumableItems.end(),
                              item) != scene->EnabledConsumableItems.end();
}

bool Listed(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace vovo::story
