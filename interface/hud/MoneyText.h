// PLACEHOLDER: the floating notice itself (rise, fade) is not drawn yet; SendText only keeps the last text.
// MoneyText: the short floating text that shows each change of the money balance.
// Offers: Current, SendText.
#pragma once

#include "core/flow/CurrentInstance.h"

#include <string>

#include "platform/core/TypeInfo.h"

class MoneyText final : public platform::Component {
public:
    static MoneyText* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    void SendText(const std::string& text, const platform::Color& color) {
        LastText = text;
        LastColor = color;
    }

    std::string LastText;
    platform::Color LastColor;

    void OnDestroy() override { current.ClearIf(this); }

private:
    static inline CurrentInstance<MoneyText> current;
};
