// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// OkPrompt: the prompt that leads to the level map. Only its presence is used so far (the UI manager holds it
// for others and reports it when missing); its own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class OkPrompt final : public platform::Component {};
