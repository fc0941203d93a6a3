// The scene record gathered the plain way, one search of the scene by type for each kind it reads,
// as the game gathered it before its single walk. Tests hold the game's gather to it byte for byte,
// and the save bench times both.
#pragma once

#include "core/save/SceneState.h"

namespace vovo::test {

SceneState GatherSceneStateBySearches();

}  // namespace vovo::test
