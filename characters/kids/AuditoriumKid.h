// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// AuditoriumKid: a school kid who sits in the auditorium. Only its presence matters so far (such a
// kid gets no mind-control eyes); the school kids' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class AuditoriumKid final : public platform::Component {};
