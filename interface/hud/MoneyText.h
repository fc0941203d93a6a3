// MoneyText: the short floating notice that shows each change of the money balance ("+$1.50" in
// green for money found, "-$1.00" in red for a purchase). It rises for about a second and fades.
// Reads from the scene: its own Text (the black shadow) and RectTransform, ChildText (the coloured
// label). Offers: Current, SendText.
#pragma once

#include <string>

#include "core/flow/CurrentInstance.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

class MoneyText final : public platform::Component {
public:
    platform::Ref<platform::Text> ChildText;

    static MoneyText* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    void SendText(const std::string& textString, const platform::Color& color);
    bool IsRising() const { return riseUp; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { current.ClearIf(this); }

    static void Describe(platform::TypeInfo<MoneyText>& t);

private:
    static inline CurrentInstance<MoneyText> current;

    platform::Ref<platform::Text> text;
    platform::Ref<platform::RectTransform> textRect;
    bool riseUp = false;
};
