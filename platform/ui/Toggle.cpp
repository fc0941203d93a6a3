/*
 * Mirrors the on state in the checkmark's enabled flag; the notifying setter does nothing when the
 * state stays the same.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::ShowState() {
    if (Graphic* g = Checkmark.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetIsOnAndNotify(bool on) {
    if (on == isOn_) return;
    SetIsOn(on);
    Notify("OnValueChanged", OnValueChanged, handlers_, on);
}

}  // namespace platform
