// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Recticle: the ammunition selector. Only what the touch controls call is here so far (the chosen
// entry, showing and hiding); the selectors' issue builds it whole.
#pragma once

#include "interface/inventory/AmmoInventoryItem.h"
#include "platform/core/TypeInfo.h"

class Recticle final : public platform::Component {
public:
    platform::Ref<AmmoInventoryItem> Current;

    void ShowAndEnable() {
        GetObject().SetActive(true);
        showing = true;
    }
    void LightenAndEnable() {}
    void HideAndDisable(bool deactivate) {
        showing = false;
        if (deactivate) GetObject().SetActive(false);
    }
    bool IsShown() const { return showing; }

    static void Describe(platform::TypeInfo<Recticle>& t) { t.Field("Current", &Recticle::Current); }

private:
    bool showing = false;
};
