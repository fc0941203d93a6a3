// Showing, hiding and asking after the hero's weapons from the interface. A weapon whose own
// Show or IsShowing is not there yet falls back to its renderers, the mirror of what its Hide does.
#pragma once

#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace weapons {

template <class W>
void Hide(W* w) {
    if (w) w->Hide();
}

template <class W>
void Show(W* w) {
    if (!w) return;
    if constexpr (requires { w->Show(); }) {
        w->Show();
    } else {
        for (auto* r : w->GetObject().template GetComponentsInChildren<platform::MeshRenderer>(true))
            r->SetEnabled(true);
    }
}

template <class W>
bool IsShowing(W* w) {
    if (!w) return false;
    if constexpr (requires { bool(w->IsShowing()); }) {
        return w->IsShowing();
    } else if constexpr (requires { bool(w->IsShowing); }) {
        return w->IsShowing;
    } else {
        for (auto* r : w->GetObject().template GetComponentsInChildren<platform::MeshRenderer>(true))
            if (r->Enabled()) return true;
        return false;
    }
}

}  // namespace weapons
