#include "interface/easing/AnimatedUIElement.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/ui/RectTransform.h"

using platform::Vec3;

namespace {

bool Differs(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) >= 1e-10f;
}

// One linear tween step; the progress is cleared only when a tween completes, so a target changed
// mid-way keeps the old start and the progress already reached.
template <class Get, class Set>
void Step(Vec3& start, const Vec3& target, float& t, float speed, Get get, Set set) {
    if (Differs(start, target)) {
        t = std::clamp(t + speed * platform::Time::DeltaTime(), 0.0f, 1.0f);
        set(start + (target - start) * t);
        if (t == 1.0f) {
            set(target);
            t = 0;
            start = target;
        }
    } else {
        // Something else moved the element while it rested: ease back from where it is.
        start = get();
    }
}

}  // namespace

void AnimatedUIElement::Describe(platform::TypeInfo<AnimatedUIElement>& t) {
    t.Summary(
        "Eases an interface element's position and local scale toward targets that controllers set, one "
        "linear tween per change.");
    t.Field("SpeedPos", &AnimatedUIElement::SpeedPos);
    t.Field("SpeedScale", &AnimatedUIElement::SpeedScale);
    t.Field("HideOnStart", &AnimatedUIElement::HideOnStart);
    t.Method("SlideRight", &AnimatedUIElement::SlideRight);
    t.Method("SlideLeft", &AnimatedUIElement::SlideLeft);
    t.Method("SlideUp", &AnimatedUIElement::SlideUp);
    t.Method("SlideDown", &AnimatedUIElement::SlideDown);
    t.Method("ScaleDown", static_cast<void (AnimatedUIElement::*)()>(&AnimatedUIElement::ScaleDown));
    t.Method("ScaleUp", static_cast<void (AnimatedUIElement::*)()>(&AnimatedUIElement::ScaleUp));
}

void AnimatedUIElement::SlideRight(float widthMult) {
    targetPosition += Vec3(1, 0, 0) * widthMult * slideWidth;
}
void AnimatedUIElement::SlideLeft(float widthMult) {
    targetPosition += Vec3(-1, 0, 0) * widthMult * slideWidth;
}
void AnimatedUIElement::SlideUp(float heightMult) {
    targetPosition += Vec3(0, 1, 0) * heightMult * slideHeight;
}
void AnimatedUIElement::SlideDown(float heightMult) {
    targetPosition += Vec3(0, -1, 0) * heightMult * slideHeight;
}

void AnimatedUIElement::SetTargetPosition(const Vec3& pos) {
    targetPosition = WorldToPlace(pos);
}

Vec3 AnimatedUIElement::GetTargetPosition() const {
    return PlaceToWorld(targetPosition);
}

Vec3 AnimatedUIElement::Place() const {
    Vec3 local = GetTransform().LocalPosition();
    if (platform::RectTransform* rect = elementRect.Get()) return Vec3(rect->AnchoredPosition(), local.z);
    return local;
}

void AnimatedUIElement::SetPlace(const Vec3& p) {
    platform::Transform& tr = GetTransform();
    if (platform::RectTransform* rect = elementRect.Get()) {
        rect->SetAnchoredPosition(platform::Vec2(p));
        Vec3 local = tr.LocalPosition();
        if (local.z != p.z) tr.SetLocalPosition(Vec3(local.x, local.y, p.z));
        return;
    }
    tr.SetLocalPosition(p);
}

// The anchored position and the local position differ by the anchor point, which is where the
// element is now.
Vec3 AnimatedUIElement::PlaceToWorld(const Vec3& p) const {
    const platform::Transform& tr = GetTransform();
    Vec3 local = tr.LocalPosition() + (p - Place());
    platform::Object* parent = tr.Parent();
    return parent ? parent->GetTransform().TransformPoint(local) : local;
}

Vec3 AnimatedUIElement::WorldToPlace(const Vec3& world) const {
    const platform::Transform& tr = GetTransform();
    platform::Object* parent = tr.Parent();
    Vec3 local = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    return Place() + (local - tr.LocalPosition());
}

void AnimatedUIElement::ScaleDown() {
    targetScale = Vec3(0);
}

void AnimatedUIElement::ScaleDown(bool instant) {
    ScaleDown();
    if (instant) {
        GetTransform().SetLocalScale(Vec3(0));
        startScale = Vec3(0);
    }
}

void AnimatedUIElement::ScaleUp() {
    targetScale = originalScale;
}

void AnimatedUIElement::ScaleUp(bool instant) {
    ScaleUp();
    if (instant) {
        GetTransform().SetLocalScale(originalScale);
        startScale = originalScale;
    }
}

void AnimatedUIElement::OnStart() {
    platform::Transform& tr = GetTransform();
    elementRect = GetComponent<platform::RectTransform>();
    // The layout places the element from its anchors; its place is where the tweens start from.
    if (platform::RectTransform* rect = elementRect.Get()) rect->UpdateLayout();
    targetPosition = startPosition = Place();
    if (platform::RectTransform* rect = elementRect.Get()) {
        auto c = rect->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        width = std::abs(c[0].x - c[3].x);
        height = std::abs(c[0].y - c[2].y);
        // The same sides measured in the parent's space, where the anchored position lives.
        Vec3 a = c[0], b = c[3], d = c[1];
        if (platform::Object* parent = tr.Parent()) {
            const platform::Transform& pt = parent->GetTransform();
            a = pt.InverseTransformPoint(a), b = pt.InverseTransformPoint(b), d = pt.InverseTransformPoint(d);
        }
        slideWidth = glm::length(b - a);
        slideHeight = glm::length(d - a);
    }
    originalScale = startScale = targetScale = tr.LocalScale();
    if (HideOnStart && SpeedScale != 0) tr.SetLocalScale(Vec3(0));
}

void AnimatedUIElement::OnUpdate() {
    platform::Transform& tr = GetTransform();
    // At rest the place is read again only once the local position has moved (a layout, a move by
    // other code): reading it brings the rectangles up to date, which costs more than the check.
    auto restingPlace = [&] {
        Vec3 local = tr.LocalPosition();
        if (!seen || local != seenLocal) {
            seenPlace = Place();
            seenLocal = tr.LocalPosition();
            seen = true;
        }
        return seenPlace;
    };
    if (SpeedPos != 0)
        Step(startPosition, targetPosition, tPos, SpeedPos, restingPlace, [&](const Vec3& v) {
            SetPlace(v);
            seen = false;
        });
    if (SpeedScale != 0)
        Step(
            startScale, targetScale, tScale, SpeedScale, [&] { return tr.LocalScale(); },
            [&](const Vec3& v) { tr.SetLocalScale(v); });
}
