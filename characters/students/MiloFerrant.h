// MiloFerrant: the student whom the gym level frees after the coach fight, beside his
// BaseCharacter. He has no boss form; the gym level finds him by type and drives his character.
// Reads from the scene: the character, when it starts.
// Offers: BaseCharacter.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class MiloFerrant final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<MiloFerrant>& t) {
        t.Summary("The student whom the gym level frees after the coach fight, beside his BaseCharacter.");
    }

    platform::Ref<::BaseCharacter> BaseCharacter;

    void OnStart() override;
};
