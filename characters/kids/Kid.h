// Kid: marks a character as a school kid, so that others can spare or collect the kids.
// Reads from the scene: the BaseCharacter beside it.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Kid final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<Kid>& t) {
        t.Summary("Marks a character as a school kid, so that others can spare or collect the kids.");
    }

    platform::Ref<::BaseCharacter> BaseCharacter;

    void OnCreate() override;
};
