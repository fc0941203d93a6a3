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
//
// A rectangle is laid out again only when something it depends on changed: its own setters, a
// move of its Transform by someone other than the layout, its parent rectangle's change, a new
// parent, the screen's size (a screen canvas) or its canvas's settings. Every read lays out first
// whichever of the rectangle and its ancestors need it; the UI's frame pass does the rest.
#pragma once

#include <array>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

class Canvas;
class World;
struct ScratchRect;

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
    RectTransform() { Transform::HierarchyChanged(); }
    ~RectTransform() override { Transform::HierarchyChanged(); }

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

    // The rectangle on the parent object, if any.
    RectTransform* ParentRect();
    // The outermost canvas on this object or above it, if any.
    Canvas* RootCanvas();

    // How many times any rectangle was laid out, for tests and benchmarks.
    static uint64_t LayoutCount() { return layoutCount_; }

    // As last laid out, without laying anything out: for tests that hold the layout to a full one.
    const UIRect& LaidOutRect() const { return rect_; }
    Vec2 LaidOutAnchoredPosition() const { return anchoredPosition_; }

    void OnCreate() override;
    void OnEnable() override;

private:
    friend class Canvas;
    friend class UIModule;
    friend void LayOutFromScratch(World& world, std::vector<ScratchRect>& out);

    // The frame's pass: each rectangle is looked at once per pass, its ancestors before it.
    void UpdateLayout(uint64_t pass);
    void Link();
    bool NeedsLayout();
    void LayOut();
    void MarkDirty();
    void SetRect(const UIRect& r);

    static inline uint64_t layoutCount_ = 0;
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0};
    Vec2 sizeDelta_{100};
    Vec2 written_{0};  // the local position layout last wrote
    bool hasWritten_ = false;
    UIRect rect_;

    // What the last layout was made from, to tell whether it still holds.
    bool dirty_ = true;
    uint64_t rectVersion_ = 0;   // moves on with every change of rect_
    uint64_t parentRectAt_ = 0;  // the parent's rectVersion_ laid out against
    uint64_t localAt_ = 0;       // the Transform's LocalVersion after the layout's own writes
    Vec2 screenAt_{0};           // a screen canvas's screen size
    uint64_t passAt_ = 0;        // the last frame pass that looked at this rectangle
    // Links to the parent's rectangle, this object's canvas and the outermost canvas, good while
    // the hierarchy version stays at linkedAt_.
    uint64_t linkedAt_ = 0;
    RectTransform* parent_ = nullptr;
    Canvas* canvas_ = nullptr;
    Canvas* root_ = nullptr;
};

// A rectangle laid out from scratch by the full layout: what every laid-out rectangle must hold.
struct ScratchRect {
    RectTransform* Rect = nullptr;
    UIRect Bounds;
    Vec2 AnchoredPosition{0};
    Vec3 LocalPosition{0};  // where the layout puts the Transform (Screen: its world position)
    Vec3 LocalScale{1};
    bool Screen = false;  // an outermost screen canvas, which takes the screen's rectangle
};

// Every rectangle of the drawn canvases (every active rectangle under an enabled outermost
// canvas), laid out from scratch the way a full layout of every canvas would, into out, without
// writing to any of them; every link looked up afresh, as the UI once did every frame. A
// reference for the incremental layout: after the frame's pass each rectangle holds its values.
void LayOutFromScratch(World& world, std::vector<ScratchRect>& out);

}  // namespace platform
