// StorePanel: the basement store-keeper's store, shown while his store conversation runs. Three
// buttons: install the mind-control power (free), install the push-pull power ($20.00) and buy a
// stimpack ($5.00, offered from $1.00 and flooring the balance at 0). The buttons' interactive state,
// refreshed after every purchase, is what guards the purchases.
// Reads from the scene: the three buttons, BalanceText, StimpackTemplate.
// Offers: SetButtons and the three purchases (bound to the buttons).
#pragma once

#include "platform/core/TypeInfo.h"

class ConsumableItem;
namespace platform {
class Button;
class Text;
}  // namespace platform

class StorePanel final : public platform::Component {
public:
    platform::Ref<platform::Button> InstallMindControlButton;
    platform::Ref<platform::Button> InstallPushPullButton;
    platform::Ref<platform::Button> BuyStimpackButton;
    platform::Ref<platform::Text> BalanceText;
    platform::Ref<ConsumableItem> StimpackTemplate;

    void SetButtons();
    void setButton(platform::Button* b, bool enabled);
    void EnablePushPullPower();
    void EnableMindControlPower();
    void BuyStimpack();

    static void Describe(platform::TypeInfo<StorePanel>& t);
};
