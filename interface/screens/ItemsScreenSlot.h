// ItemsScreenSlot: one slot of the items grid, showing a carried item's own object as a small model,
// or the HUD quick slot, which holds a copy of one carried item and slides out of view and back.
// Reads from the scene: Button, IsQuickSlot. Offers: ConsumableItem (get and set), Show, Hide.
#pragma once

#include "interface/easing/PanelApproach.h"
#include "platform/core/TypeInfo.h"

class ConsumableItem;
namespace platform {
class Button;
class Camera;
}  // namespace platform

class ItemsScreenSlot final : public platform::Component {
public:
    platform::Ref<platform::Button> Button;
    bool IsQuickSlot = false;

    ::ConsumableItem* ConsumableItem() const { return consumableItem.Get(); }
    // Places the item in the slot (detached from wherever it was); nothing clears the slot only.
    void SetConsumableItem(::ConsumableItem* item);
    void Show() { approach.targetPosition = approach.enabledPosition; }
    void Hide() { approach.targetPosition = approach.disabledPosition; }
    const PanelApproach& Approach() const { return approach; }
    // The narrow-screen move of a quick slot standing at this depth in front of the camera.
    static platform::Vec3 NarrowScreenShift(const platform::Camera& camera, float depth);

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<ItemsScreenSlot>& t);

private:
    platform::Ref<::ConsumableItem> consumableItem;
    PanelApproach approach{PanelApproach::Law::QuickSlot};
};
