/*
 * Turns a canvas's settings into the scale its UI is laid out at, and tells the world when a
 * setting changes. A setter ignores an equal value; otherwise it stores the new one and reports
 * it, through Relayout() where rectangles depend on it. RectTransform's layout then asks
 * ScaleFactor() for the pixels per canvas unit.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::OnCreate() {
    GetObject().MarkUIElement();
    GetWorld().LayoutChanged();
}

// Its rectangles may have missed the frame passes while it was off.
void Canvas::OnEnable() {
    GetWorld().LayoutChanged();
}

// Marks only the canvas's own rectangle dirty; those below it follow once its version changes.
void Canvas::Relayout() {
    GetWorld().UIChanged();
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    Relayout();
}

// The order shapes no rectangle, so no layout is asked for.
void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    GetWorld().UIChanged();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    if (mode == scaleMode_) return;
    scaleMode_ = mode;
    Relayout();
}

void Canvas::SetReferenceResolution(Vec2 size) {
    if (size == referenceResolution_) return;
    referenceResolution_ = size;
    Relayout();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    if (mode == matchMode_) return;
    matchMode_ = mode;
    Relayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (match == matchWidthOrHeight_) return;
    matchWidthOrHeight_ = match;
    Relayout();
}

float Canvas::ScaleFactor(Vec2 screen) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return 1;
    Vec2 reference = referenceResolution_;
    // Written as negations so that a NaN side also gives 1, and the logarithms below only see
    // positive ratios.
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float sx = screen.x / reference.x;
    float sy = screen.y / reference.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended in log space: doubling one side and halving the other balance out.
    float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 give exp2(0.5 - 0.5) = 1, where a plain average would give
    // 1.25.
    return std::exp2(std::log2(sx) * (1 - match) + std::log2(sy) * match);
}

bool Canvas::IsRoot() const {
    // The search starts at the parent, so a canvas does not find itself; the answer is kept until
    // the hierarchy version moves.
    if (rootAt_ != Transform::HierarchyVersion()) {
        rootAt_ = Transform::HierarchyVersion();
        Object* parent = GetTransform().Parent();
        isRoot_ = !parent || !parent->GetComponentInParent<Canvas>(true);
    }
    return isRoot_;
}

}  // namespace platform
