// PLACEHOLDER: only GoVisible, which a falling stage light calls, is here; the bosses' issue builds the rest.
// Patroclaus: the behaviour component of the auditorium's invisible boss, beside his BaseCharacter.
#pragma once

#include "platform/core/TypeInfo.h"

class Patroclaus final : public platform::Component {
public:
    bool Visible = false;

    void GoVisible() { Visible = true; }

    static void Describe(platform::TypeInfo<Patroclaus>& t) { t.Method("GoVisible", &Patroclaus::GoVisible); }
};
