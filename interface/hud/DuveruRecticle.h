// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// DuveruRecticle: the gadget-mode selector. Only what the touch controls call is here so far (the
// chosen beam, showing and hiding, the installed powers); the selectors' issue builds it whole.
#pragma once

#include "characters/weapons/Duveru.h"
#include "core/save/InventoryState.h"
#include "platform/core/TypeInfo.h"

class DuveruRecticle final : public platform::Component {
public:
    DuveruMode Mode = DuveruMode::Unlock;
    bool MindControlPowerUnlocked = false;
    bool PushPullPowerUnlocked = false;

    void OnStart() override {
        if (std::optional<InventoryState> record = InventoryState::LoadInventoryState()) {
            MindControlPowerUnlocked = record->DuveruMindControlPowerUnlocked;
            PushPullPowerUnlocked = record->DuveruPushPullPowerUnlocked;
        }
    }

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

    static void Describe(platform::TypeInfo<DuveruRecticle>& t) { t.Field("Mode", &DuveruRecticle::Mode); }

private:
    bool showing = false;
};
