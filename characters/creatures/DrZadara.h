// DrZadara: the alien leader of zone 6, beside his BaseCharacter. He stands until the story makes
// him flee 70 units along world +Z.
// Offers: HeadForTheHills, which the zone 6 script calls.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class DrZadara final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;

    void HeadForTheHills();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<DrZadara>& t) {
        t.Summary("The alien leader of zone 6, beside his BaseCharacter.");
        t.Method("HeadForTheHills", &DrZadara::HeadForTheHills);
    }
};
