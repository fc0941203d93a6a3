// PanelApproach: the motion of a panel that travels between a shown and a hidden place of its own
// (the vent prompt, the backpack screen, the notebook, the HUD quick slot). A plain value that the
// panel holds; the panel's show and hide only set the target and the flag, and each frame the panel
// calls Step on its own transform.
//
//     PanelApproach approach{PanelApproach::Law::OkPrompt};     // a field of the panel
//     // when created or started:
//     approach.enabledPosition = GetTransform().LocalPosition();
//     approach.disabledPosition = approach.enabledPosition + 20.0f * GetTransform().Up();
//     approach.targetPosition = approach.enabledPosition;
//     // Show():  approach.isShowing = true;  approach.targetPosition = approach.enabledPosition;
//     // Hide():  approach.isShowing = false; approach.targetPosition = approach.disabledPosition;
//     // OnUpdate():
//     approach.Step(GetTransform(), platform::Time::DeltaTime());
//
// All three positions are local positions (the panel's parent's space). Within the snap distance of
// the target the panel is set onto it; otherwise it moves by its law's step, never past the target:
//
//     law               snap    step while showing     step while hiding
//     OkPrompt          0.001   gap x dt x 10          unit(gap) x (s + 0.5) x dt x 10,
//     InventoryManager  0.001   gap x dt x 10            s = distance from enabledPosition
//     Notebook          0.001   gap / 1.1 x dt x 5     the same as showing
//     QuickSlot         0.01    gap x dt x 10          the same as showing
//
// So a shown panel closes in on its place at ten times the gap per second, and the prompt and the
// backpack screen leave theirs slowly and speed up with the distance covered (20 units in about
// 0.37 s). isShowing matters only to the OkPrompt and InventoryManager laws; the panel reads it as its own.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

class PanelApproach {
public:
    // By the panel that uses it; QuickSlot is the HUD's quick slot (other item slots stay put).
    enum class Law { OkPrompt, InventoryManager, Notebook, QuickSlot };

    Law law = Law::OkPrompt;
    platform::Vec3 enabledPosition{0};
    platform::Vec3 disabledPosition{0};
    platform::Vec3 targetPosition{0};
    bool isShowing = false;

    PanelApproach() = default;
    explicit PanelApproach(Law l) : law(l) {}

    float SnapDistance() const { return law == Law::QuickSlot ? 0.01f : 0.001f; }

    // The local position one frame of dt later.
    platform::Vec3 Next(const platform::Vec3& localPosition, float dt) const;
    // Moves the transform's local position by one frame of dt.
    void Step(platform::Transform& transform, float dt) const;
};
