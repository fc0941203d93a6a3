// Every component type the scenes can name, with its execution order, and every process-wide static
// of the game, so a test can start from a clean slate.
#pragma once

#include <vector>

namespace platform {
class TypeInfoBase;
}  // namespace platform

namespace vovo {

// Idempotent.
void RegisterTypes();
// The types RegisterTypes registered (the platform's and the game's, not a test's own), by name.
const std::vector<const platform::TypeInfoBase*>& RegisteredTypes();
// Puts every game static back to its value at process start.
void ResetStatics();

}  // namespace vovo
