// RectTransform: the rectangle of a UI element inside its parent's rectangle. Reads from the
// scene: AnchorMin, AnchorMax (fractions of the parent rectangle), Pivot (a fraction of its own),
// AnchoredPosition (the pivot's offset from the anchor point) and SizeDelta (the size beyond the
// anchors' span). Local scale and rotation are the object's Transform's.
//
// The element's Transform holds its place: layout writes the pivot's local position from the
// anchored position, and code that moves the Transform (tweens move world positions) moves the
// anchored position with it. A rectangle whose parent has none keeps its Transform's position.
// Offers world corners (bottom-left, top-left, top-right, bottom-right), the pivot's world
// position, the local rectangle and SetSizeWithCurrentAnchors.
#pragma once

#include <array>

#include "platform/core/TypeInfo.h"

namespace platform {

class Canvas;

// A rectangle in an element's local space (pixels on a screen canvas).
struct UIRect {
    Vec2 Min{0};
    Vec2 Max{0};
    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
};

enum class Axis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    static void Describe(TypeInfo<RectTransform>& t) {
        t.Summary("The rectangle of a UI element inside its parent's rectangle.");
        t.Field("AnchorMin", &RectTransform::anchorMin_);
        t.Field("AnchorMax", &RectTransform::anchorMax_);
        t.Field("Pivot", &RectTransform::pivot_);
        t.Field("AnchoredPosition", &RectTransform::anchoredPosition_);
        t.Field("SizeDelta", &RectTransform::sizeDelta_);
    }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    void SetAnchorMin(const Vec2& a);
    void SetAnchorMax(const Vec2& a);
    void SetPivot(const Vec2& p);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(const Vec2& p);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& s);
    // Makes the rectangle this wide (or tall) with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle about the pivot, in local space.
    UIRect Rect();
    Vec2 Size() { return Rect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> WorldCorners();
    Vec3 PivotWorldPosition();

    // The rectangle under a world point, when the point is projected along the element's normal.
    bool ContainsWorldPoint(const Vec3& world);

    // Brings this rectangle and its ancestors up to date with the current sizes and anchors.
    void UpdateLayout();

    RectTransform* ParentRect() const;

    void OnCreate() override { GetObject().MarkUIElement(); }

private:
    void SetRect(const UIRect& r);
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0};
    Vec2 sizeDelta_{100};
    Vec2 written_{0};  // the local position layout last wrote
    bool hasWritten_ = false;
    UIRect rect_;
};

}  // namespace platform
