/*
 * Turns anchors, pivot and size delta into a rectangle about the pivot and a place for the
 * Transform. Layout is pulled, not pushed: the methods that read or change the geometry call
 * UpdateLayout, which lays out the ancestors before the element itself. Most setters run it twice:
 * the first pass folds a move of the Transform into the anchored position under the old settings,
 * the second applies the new one.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace platform {

RectTransform* RectTransform::ParentRect() const {
    Object* parent = GetTransform().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::UpdateLayout() {
    Transform& t = GetTransform();
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas && canvas->ScreenSpace() && canvas->IsRoot()) {
        // The screen's pixels are this canvas's world space.
        const Backend& backend = GetWorld().GetBackend();
        Vec2 screen(static_cast<float>(backend.ScreenWidth()), static_cast<float>(backend.ScreenHeight()));
        // Laid out in canvas units; the Transform's scale turns them into pixels.
        float scale = canvas->ScaleFactor(screen);
        // On a 1920x1080 screen with scale 2 the canvas is 960x540 units. A pivot of 0.5 then
        // gives x from -480 to 480 and a position of (960, 540), so the rectangle covers the
        // screen exactly.
        Vec2 size = screen / scale;
        SetRect({-pivot_ * size, (Vec2(1) - pivot_) * size});
        Vec3 position(pivot_ * screen, 0);
        // These three are written only on a difference, because layout runs on plain reads too and
        // moving a UI element advances the world's UI version.
        if (t.Position() != position) t.SetPosition(position);
        if (t.Rotation() != math::Identity()) t.SetRotation(math::Identity());
        if (t.LocalScale() != Vec3(scale, scale, 1)) t.SetLocalScale(Vec3(scale, scale, 1));
        return;
    }
    RectTransform* parent = ParentRect();
    // With no parent rectangle there is no anchor span, so the size delta is the whole size and
    // the Transform is left alone.
    if (!parent) {
        SetRect({-pivot_ * sizeDelta_, (Vec2(1) - pivot_) * sizeDelta_});
        return;
    }
    parent->UpdateLayout();
    const UIRect& pr = parent->rect_;
    Vec2 parentSize = pr.Size();
    Vec2 aMin = pr.Min + anchorMin_ * parentSize;
    Vec2 aMax = pr.Min + anchorMax_ * parentSize;
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180. Equal anchors span
    // nothing, so the size delta is then the size itself.
    Vec2 size = aMax - aMin + sizeDelta_;
    SetRect({-pivot_ * size, (Vec2(1) - pivot_) * size});
    Vec3 local = t.LocalPosition();
    // Whoever moved the Transform since the last layout moved the anchored position too.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ += Vec2(local) - written_;
    Vec2 target = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
    if (local.x != target.x || local.y != target.y) t.SetLocalPosition(Vec3(target, local.z));
    // Kept so that the next layout can tell a move made elsewhere from its own write.
    written_ = target;
    hasWritten_ = true;
}

// A rectangle of another size changes what is drawn even where the pivot stays put.
void RectTransform::SetRect(const UIRect& r) {
    if (r.Min == rect_.Min && r.Max == rect_.Max) return;
    rect_ = r;
    GetWorld().UIChanged();
}

void RectTransform::SetAnchorMin(const Vec2& a) {
    UpdateLayout();
    anchorMin_ = a;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(const Vec2& a) {
    UpdateLayout();
    anchorMax_ = a;
    UpdateLayout();
}

void RectTransform::SetPivot(const Vec2& p) {
    UpdateLayout();
    pivot_ = p;
    UpdateLayout();
}

Vec2 RectTransform::AnchoredPosition() {
    UpdateLayout();
    if (!ParentRect()) return Vec2(GetTransform().LocalPosition());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    // Takes in any pending move first. Otherwise the layout after the assignment would add that
    // move to p.
    UpdateLayout();
    if (!ParentRect()) {
        Vec3 local = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition(Vec3(p, local.z));
        return;
    }
    anchoredPosition_ = p;
    UpdateLayout();
}

void RectTransform::SetSizeDelta(const Vec2& s) {
    UpdateLayout();
    sizeDelta_ = s;
    UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UpdateLayout();
    int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = 0;
    if (RectTransform* parent = ParentRect()) parentSize = parent->rect_.Size()[i];
    // Solves the size formula of UpdateLayout for the size delta: anchors 0.25 and 0.75 in a
    // parent 400 wide span 200, so asking for 250 stores 50.
    sizeDelta_[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
    UpdateLayout();
}

UIRect RectTransform::Rect() {
    UpdateLayout();
    return rect_;
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    UpdateLayout();
    const Transform& t = GetTransform();
    return {t.TransformPoint(Vec3(rect_.Min.x, rect_.Min.y, 0)),
            t.TransformPoint(Vec3(rect_.Min.x, rect_.Max.y, 0)),
            t.TransformPoint(Vec3(rect_.Max.x, rect_.Max.y, 0)),
            t.TransformPoint(Vec3(rect_.Max.x, rect_.Min.y, 0))};
}

Vec3 RectTransform::PivotWorldPosition() {
    UpdateLayout();
    return GetTransform().Position();
}

bool RectTransform::ContainsWorldPoint(const Vec3& world) {
    UpdateLayout();
    Vec3 local = GetTransform().InverseTransformPoint(world);
    // The local z is ignored, and a point without finite local coordinates counts as outside.
    return std::isfinite(local.x) && std::isfinite(local.y) && rect_.Contains(Vec2(local));
}

}  // namespace platform
