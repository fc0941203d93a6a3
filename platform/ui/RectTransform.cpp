/*
 * Works out rectangles from anchors, pivot and size, parents first, and writes the resulting
 * positions into the Transforms. Link() caches the parent and canvases per hierarchy version,
 * NeedsLayout() compares remembered versions with current ones, and LayOut() does the arithmetic.
 * Dirty marks are not pushed down the tree: a child notices that its parent's rectVersion_ has
 * moved. Reading or setting a rectangle brings it up to date first. LayOutFromScratch() repeats
 * the calculation without writing to the elements.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Rectangle versions are unique over every rectangle, so a parent found anew at a freed one's
// address never passes for the old one.
uint64_t gRectVersions = 0;

// Walks to the top without stopping at the first canvas, so the last one found, the highest, wins.
// Null when there is none, o itself included.
Canvas* OutermostCanvas(Object& o) {
    Canvas* found = nullptr;
    for (Object* at = &o; at; at = at->GetTransform().Parent())
        if (auto* c = at->GetComponent<Canvas>()) found = c;
    return found;
}

Vec2 ScreenSize(const World& world) {
    const Backend& backend = const_cast<World&>(world).GetBackend();
    return {static_cast<float>(backend.ScreenWidth()), static_cast<float>(backend.ScreenHeight())};
}

}  // namespace

void RectTransform::OnCreate() {
    GetObject().MarkUIElement();
    GetWorld().LayoutChanged();
}

// A rectangle that was off the drawn canvases may have missed the frame passes meanwhile.
void RectTransform::OnEnable() {
    GetWorld().LayoutChanged();
}

// Refreshes the cached links once per hierarchy version. Only the direct parent counts: if it has
// no RectTransform, parent_ is null even when a higher ancestor has one.
void RectTransform::Link() {
    uint64_t now = Transform::HierarchyVersion();
    if (linkedAt_ == now) return;
    linkedAt_ = now;
    Object* parent = GetTransform().Parent();
    parent_ = parent ? parent->GetComponent<RectTransform>() : nullptr;
    canvas_ = GetComponent<Canvas>();
    root_ = OutermostCanvas(GetObject());
    // Another parent or canvas can mean another rectangle, and the remembered versions may not
    // show it.
    dirty_ = true;
}

RectTransform* RectTransform::ParentRect() {
    Link();
    return parent_;
}

Canvas* RectTransform::RootCanvas() {
    Link();
    return root_;
}

void RectTransform::MarkDirty() {
    dirty_ = true;
    GetWorld().LayoutChanged();
}

// A screen canvas that is the outermost one takes the screen's rectangle, whatever lies above it.
bool RectTransform::NeedsLayout() {
    // A changed local version means the Transform was written since the last layout, which may be
    // a move to take into the anchored position.
    if (dirty_ || GetTransform().LocalVersion() != localAt_) return true;
    if (canvas_ && canvas_->ScreenSpace() && root_ == canvas_) return ScreenSize(GetWorld()) != screenAt_;
    // Only meaningful once the parent is laid out, which is why both UpdateLayout() forms go up
    // the tree before asking.
    return parent_ && parent_->rectVersion_ != parentRectAt_;
}

void RectTransform::UpdateLayout() {
    Link();
    bool screenRoot = canvas_ && canvas_->ScreenSpace() && root_ == canvas_;
    // A screen root takes its size from the screen, so the climb ends there.
    if (parent_ && !screenRoot) parent_->UpdateLayout();
    if (NeedsLayout()) LayOut();
}

// The form for laying out many elements: ancestors shared by several of them are visited once per
// pass. Each pass needs a new number, and a change made after an element's visit waits for a later
// pass or the form without a number.
void RectTransform::UpdateLayout(uint64_t pass) {
    if (passAt_ == pass) return;
    passAt_ = pass;
    Link();
    bool screenRoot = canvas_ && canvas_->ScreenSpace() && root_ == canvas_;
    if (parent_ && !screenRoot) parent_->UpdateLayout(pass);
    if (NeedsLayout()) LayOut();
}

void RectTransform::LayOut() {
    ++layoutCount_;
    Transform& t = GetTransform();
    if (canvas_ && canvas_->ScreenSpace() && root_ == canvas_) {
        // The screen's pixels are this canvas's world space.
        Vec2 screen = ScreenSize(GetWorld());
        // Laid out in canvas units; the Transform's scale turns them into pixels.
        float scale = canvas_->ScaleFactor(screen);
        // With a 1920 x 1080 screen and scale 1.5 the size is 1280 x 720; a centred pivot gives
        // bounds from (-640, -360) to (640, 360) and puts the Transform at (960, 540).
        Vec2 size = screen / scale;
        SetRect({-pivot_ * size, (Vec2(1) - pivot_) * size});
        Vec3 position(pivot_ * screen, 0);
        if (t.Position() != position) t.SetPosition(position);
        if (t.Rotation() != math::Identity()) t.SetRotation(math::Identity());
        if (t.LocalScale() != Vec3(scale, scale, 1)) t.SetLocalScale(Vec3(scale, scale, 1));
        screenAt_ = screen;
    } else if (!parent_) {
        SetRect({-pivot_ * sizeDelta_, (Vec2(1) - pivot_) * sizeDelta_});
    } else {
        // Bounds are relative to the element's own pivot, while the anchors are points in the
        // parent's local space.
        const UIRect& pr = parent_->rect_;
        Vec2 parentSize = pr.Size();
        Vec2 aMin = pr.Min + anchorMin_ * parentSize;
        Vec2 aMax = pr.Min + anchorMax_ * parentSize;
        Vec2 size = aMax - aMin + sizeDelta_;
        SetRect({-pivot_ * size, (Vec2(1) - pivot_) * size});
        Vec3 local = t.LocalPosition();
        // Whoever moved the Transform since the last layout moved the anchored position too.
        if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
            anchoredPosition_ += Vec2(local) - written_;
        // On one axis: a parent from -100 to 100 with anchors 0.25 and 0.75 gives aMin -50 and
        // aMax 50. A size delta of 20 makes the size 120, and with pivot 0.5 and anchored position
        // 10 the target is -50 + 50 + 10 = 10.
        Vec2 target = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
        if (local.x != target.x || local.y != target.y) t.SetLocalPosition(Vec3(target, local.z));
        // Kept to recognise moves by others: if 10 was written and 13 is found next time, the
        // anchored position grows by 3. Until hasWritten_ is set there is nothing to compare with,
        // so the first layout overrides the Transform's x and y.
        written_ = target;
        hasWritten_ = true;
        parentRectAt_ = parent_->rectVersion_;
    }
    // The layout's own writes are no one else's move.
    localAt_ = t.LocalVersion();
    dirty_ = false;
}

// A rectangle of another size changes what is drawn even where the pivot stays put.
void RectTransform::SetRect(const UIRect& r) {
    // Keeping the version for an equal rectangle spares the children a new layout.
    if (r.Min == rect_.Min && r.Max == rect_.Max) return;
    rect_ = r;
    rectVersion_ = ++gRectVersions;
    GetWorld().UIChanged();
    GetWorld().LayoutChanged();
}

// The second update makes the rectangle and Transform match the new anchor on return. The size
// delta stays, so the size changes with the anchor span: under a parent 200 wide, moving the
// minimum from 0 to 0.5 takes 100 off the width.
void RectTransform::SetAnchorMin(const Vec2& a) {
    UpdateLayout();
    anchorMin_ = a;
    MarkDirty();
    UpdateLayout();
}

void RectTransform::SetAnchorMax(const Vec2& a) {
    UpdateLayout();
    anchorMax_ = a;
    MarkDirty();
    UpdateLayout();
}

// The anchored position is kept, so the rectangle shifts about it: at width 100, going from pivot
// 0.5 to 0 changes the bounds from -50..50 to 0..100.
void RectTransform::SetPivot(const Vec2& p) {
    UpdateLayout();
    pivot_ = p;
    MarkDirty();
    UpdateLayout();
}

Vec2 RectTransform::AnchoredPosition() {
    UpdateLayout();
    if (!parent_) return Vec2(GetTransform().LocalPosition());
    return anchoredPosition_;
}

// The first update must come before the write: a pending outside move would otherwise be added on
// top of p. Without a parent rectangle the Transform's own x and y are the position, and z is
// kept.
void RectTransform::SetAnchoredPosition(const Vec2& p) {
    UpdateLayout();
    if (!parent_) {
        Vec3 local = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition(Vec3(p, local.z));
        return;
    }
    anchoredPosition_ = p;
    MarkDirty();
    UpdateLayout();
}

void RectTransform::SetSizeDelta(const Vec2& s) {
    UpdateLayout();
    sizeDelta_ = s;
    MarkDirty();
    UpdateLayout();
}

// Solves the size formula for the delta, on one axis only. Under a parent 200 wide with anchors
// 0.25 and 0.75, a size of 120 needs 120 - 0.5 * 200 = 20. Without a parent rectangle the delta is
// the size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UpdateLayout();
    int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = parent_ ? parent_->rect_.Size()[i] : 0;
    sizeDelta_[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
    MarkDirty();
    UpdateLayout();
}

UIRect RectTransform::Rect() {
    UpdateLayout();
    return rect_;
}

// In local space the order is bottom-left, top-left, top-right, bottom-right.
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

// The local z is ignored, so a point off the element's plane is judged by its local x and y alone.
// Coordinates that are not finite count as outside.
bool RectTransform::ContainsWorldPoint(const Vec3& world) {
    UpdateLayout();
    Vec3 local = GetTransform().InverseTransformPoint(world);
    return std::isfinite(local.x) && std::isfinite(local.y) && rect_.Contains(Vec2(local));
}

// ---- the full layout, from scratch --------------------------------------------------------------

namespace {

bool CanvasAbove(const Object& o) {
    const Object* parent = o.GetTransform().Parent();
    return parent && parent->GetComponentInParent<Canvas>(true);
}

}  // namespace

// Takes pending outside moves into account in its results only, leaving anchoredPosition_ and
// written_ as they are. Replaces the contents of out.
void LayOutFromScratch(World& world, std::vector<ScratchRect>& out) {
    out.clear();
    const Vec2 screen = ScreenSize(world);
    std::unordered_map<RectTransform*, ScratchRect> done;
    // Every link is looked up afresh, as the full layout once did each frame.
    std::function<ScratchRect(RectTransform&)> of = [&](RectTransform& rt) {
        // A parent is worked out once, however many children ask for it.
        if (auto it = done.find(&rt); it != done.end()) return it->second;
        ScratchRect r;
        r.Rect = &rt;
        const Transform& t = rt.GetTransform();
        r.LocalScale = t.LocalScale();
        r.AnchoredPosition = rt.anchoredPosition_;
        const Vec2 pivot = rt.pivot_;
        Canvas* canvas = rt.GetComponent<Canvas>();
        Object* parentObject = t.Parent();
        RectTransform* parent = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
        if (canvas && canvas->ScreenSpace() && !CanvasAbove(rt.GetObject())) {
            float scale = canvas->ScaleFactor(screen);
            Vec2 size = screen / scale;
            r.Bounds = {-pivot * size, (Vec2(1) - pivot) * size};
            r.LocalPosition = Vec3(pivot * screen, 0);
            r.LocalScale = Vec3(scale, scale, 1);
            r.Screen = true;
        } else if (!parent) {
            r.Bounds = {-pivot * rt.sizeDelta_, (Vec2(1) - pivot) * rt.sizeDelta_};
            r.LocalPosition = t.LocalPosition();
        } else {
            const UIRect pr = of(*parent).Bounds;
            Vec2 parentSize = pr.Size();
            Vec2 aMin = pr.Min + rt.anchorMin_ * parentSize;
            Vec2 aMax = pr.Min + rt.anchorMax_ * parentSize;
            Vec2 size = aMax - aMin + rt.sizeDelta_;
            r.Bounds = {-pivot * size, (Vec2(1) - pivot) * size};
            Vec3 local = t.LocalPosition();
            if (rt.hasWritten_ && (local.x != rt.written_.x || local.y != rt.written_.y))
                r.AnchoredPosition += Vec2(local) - rt.written_;
            r.LocalPosition = Vec3(aMin + (aMax - aMin) * pivot + r.AnchoredPosition, local.z);
        }
        done.emplace(&rt, r);
        return r;
    };
    world.ForEachEnabled<Canvas>([&](Canvas& canvas) {
        // A nested canvas is reached through the outermost one; starting from it as well would
        // list its rectangles twice.
        if (CanvasAbove(canvas.GetObject())) return;
        canvas.GetObject().ForEachInHierarchy(
            [&](Object& o) {
                for (const auto& c : o.Components())
                    if (auto* rt = dynamic_cast<RectTransform*>(c.get())) out.push_back(of(*rt));
            },
            false);
    });
}

}  // namespace platform
