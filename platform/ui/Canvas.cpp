#include "platform/ui/Canvas.h"

#include "platform/core/World.h"

namespace platform {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    GetWorld().UIChanged();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    GetWorld().UIChanged();
}

bool Canvas::IsRoot() const {
    Object* parent = GetTransform().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

}  // namespace platform
