// Every component type the scenes can name, with its execution order, and every process-wide static
// of the game, so a test can start from a clean slate.
#pragma once

namespace vovo {

// Idempotent.
void RegisterTypes();
// Puts every game static back to its value at process start.
void ResetStatics();

}  // namespace vovo
