// Credits: the one script of the "Credits" scene; it returns to the title scene 8 s after it starts.
#pragma once

#include "platform/core/TypeInfo.h"

class Credits final : public platform::Component {
public:
    void LoadStartScreen();

    void OnStart() override;

    static void Describe(platform::TypeInfo<Credits>& t) {
        t.Summary("The one script of the \"Credits\" scene.");
        t.Method("LoadStartScreen", &Credits::LoadStartScreen);
    }
};
