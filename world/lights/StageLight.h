// PLACEHOLDER: only the members that built code calls; the stage lights' issue builds the rest.
// StageLight: a stage light of the auditorium that the zone 2 script drops. Only its presence is
// used so far (scene taps hand it to the level script).
#pragma once

#include "platform/core/TypeInfo.h"

class StageLight final : public platform::Component {};
