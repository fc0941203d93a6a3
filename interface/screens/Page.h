// Page: one leaf of the notebook. It swings about its own vertical axis toward its open or its
// closed angle, most of the way within half a second, never past it however long a frame lasts, and
// it switches its controls off while it is not part of the open spread.
// Reads from the scene: openAngle, closedAngle, speed; the buttons, switches, sliders and UI ray
// casters among its children. Offers: open, ForceClose, DisableButtons, EnableButtons.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class Button;
class Slider;
class Toggle;
class UIRaycaster;
}  // namespace platform

class Page final : public platform::Component {
public:
    bool open = false;
    float openAngle = 180;
    float closedAngle = 0;
    float speed = 850;
    std::vector<platform::Ref<platform::Button>> buttons;
    std::vector<platform::Ref<platform::Toggle>> toggles;
    std::vector<platform::Ref<platform::Slider>> sliders;
    std::vector<platform::Ref<platform::UIRaycaster>> rayCasters;

    void ForceClose();
    void DisableButtons();
    void EnableButtons();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Page>& t);

private:
    void Collect();
    void SetYAngle(float y);
    bool collected = false;
};
