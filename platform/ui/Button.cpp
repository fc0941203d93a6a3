/*
 * Runs the scene-bound calls and the added handlers through Notify.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Click() {
    if (!IsInteractable()) return;
    Notify("OnClick", OnClick, handlers_);
}

}  // namespace platform
