// What the route's levels look at: the HUD's buttons, characters by path, and the records' entries.
#pragma once

#include <string>
#include <vector>

#include "core/save/SceneState.h"
#include "tests/story/Goals.h"

class BaseCharacter;
class ButtonPad;

namespace vovo::story {

ButtonPad* Pad();
BaseCharacter* Character(PlayerBot& bot, const std::string& path);

bool CanMove(PlayerBot& bot);
// The character turns on the hero (or, on a continued game, is beaten already).
Condition Hostile(std::string path);
// The hero can move and the talk has ended.
bool TalkOver(PlayerBot& bot);
// The save names this scene as the last one.
bool ArrivalSaved(const std::string& scene);
Condition SavedIn(std::string scene);
// The level map knows the vent (a tap on it found it and wrote it into the inventory record).
Condition VentKnown(std::string path);
// The vent prompt's OK, pressed where it shows once it has come down into view: it opens the map's
// vent screen. Reached at once when no prompt shows.
Goal PressPromptOk(std::string name, float limit);
// The level map is put away (or on its way down).
bool MapDown(PlayerBot& bot);
// Presses the map's close button until the map is put away.
Goal CloseMap(std::string name, float limit);
// A cage is open (its kid freed) or gone.
Condition CageOpen(std::string path);
// A gate lies broken.
Condition GateBroken(std::string path);

// A dead character's entry in a scene record.
bool RecordedDead(const SceneState* scene, const std::string& name);
// An item still lies in a scene.
bool Lying(const SceneState* scene, const std::string& item);
bool Listed(const std::vector<std::string>& list, const std::string& entry);

}  // namespace vovo::story
