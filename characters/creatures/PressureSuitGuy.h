// PressureSuitGuy: one of the leader's henchmen in zone 6, beside his BaseCharacter. He stands until
// the story makes him flee 70 units along world +Z.
// Offers: HeadForTheHills, which the zone 6 script calls.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class PressureSuitGuy final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;

    void HeadForTheHills();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<PressureSuitGuy>& t) {
        t.Summary("One of the leader's henchmen in zone 6, beside his BaseCharacter.");
        t.Method("HeadForTheHills", &PressureSuitGuy::HeadForTheHills);
    }
};
