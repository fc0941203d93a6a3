#include "interface/screens/ItemsScreenSlot.h"

#include <cmath>

#include "interface/items/ConsumableItem.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using platform::Vec3;

void ItemsScreenSlot::Describe(platform::TypeInfo<ItemsScreenSlot>& t) {
    t.Field("Button", &ItemsScreenSlot::Button);
    t.Field("IsQuickSlot", &ItemsScreenSlot::IsQuickSlot);
    t.Method("Show", &ItemsScreenSlot::Show);
    t.Method("Hide", &ItemsScreenSlot::Hide);
}

// On 4:3 screens and narrower the quick slot moves 30 right and 40 up on the 1280 x 720 reference
// screen. It stands in front of the camera, so the move is that share of the view's width and
// height at its depth; the same move in metres would throw it far off the screen.
Vec3 ItemsScreenSlot::NarrowScreenShift(const platform::Camera& camera, float depth) {
    float height = 2 * depth * std::tan(glm::radians(camera.FieldOfView) / 2);
    float width = height * camera.Aspect();
    return {30.0f / 1280 * width, 40.0f / 720 * height, 0};
}

// The quick slot's hidden place lies three button heights above along its own up, in its parent's
// space.
void ItemsScreenSlot::OnStart() {
    platform::Transform& tr = GetTransform();
    if (platform::Camera* camera = platform::Camera::Main();
        IsQuickSlot && camera && camera->Aspect() <= 1.3433333331098158)
        tr.SetLocalPosition(tr.LocalPosition() + NarrowScreenShift(*camera, tr.LocalPosition().z));
    approach.enabledPosition = tr.LocalPosition();
    approach.targetPosition = approach.enabledPosition;
    platform::RectTransform* rect = Button ? Button->Rect() : nullptr;
    float height = rect ? rect->SizeDelta().y : 0;
    approach.disabledPosition = approach.enabledPosition + tr.LocalRotation() * Vec3(0, 1, 0) * height * 3.0f;
}

void ItemsScreenSlot::SetConsumableItem(::ConsumableItem* item) {
    if (!item) {
        // Null only drops the reference; the item's object keeps its parent and pose.
        consumableItem = nullptr;
        return;
    }
    if (item == consumableItem.Get()) return;
    consumableItem = item;
    platform::Transform& tr = item->GetTransform();
    tr.SetParent(nullptr, true);
    // The factor is the length of the scale vector: a slot scaled (1, 1, 1) gives about 1.73, not
    // 1.
    tr.SetLocalScale(item->InventorySlotScale * glm::length(GetTransform().LocalScale()));
    tr.SetParent(&GetObject(), false);
    tr.SetLocalPosition(item->InventorySlotPosOffset);
    tr.SetLocalEulerAngles(item->InventorySlotRotation);
    item->SetRenderers(true);
}

void ItemsScreenSlot::OnUpdate() {
    ::ConsumableItem* item = consumableItem.Get();
    if (Button) Button->SetInteractable(item && item->GetObject().ActiveSelf());
    if (IsQuickSlot) approach.Step(GetTransform(), platform::Time::DeltaTime());
}
