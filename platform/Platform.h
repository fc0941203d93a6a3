// The platform as a whole: registers every folder's component types and engine modules, in the
// order the modules step within a pass (navigation, physics, animation, audio, UI, rendering).
// Call it once before the first world is made.
#pragma once

namespace platform {

void RegisterPlatformTypes();

}  // namespace platform
