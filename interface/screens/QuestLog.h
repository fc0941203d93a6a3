// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// QuestLog: the quest log. Only its presence is used so far (the UI manager holds it for others and
// reports it when missing); its own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class QuestLog final : public platform::Component {};
