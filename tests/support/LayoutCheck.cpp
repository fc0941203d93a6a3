/*
 * Checks the live UI layout against one computed from scratch each time the UI module reports a
 * finished layout. The constructor registers Compare() as that callback and the destructor clears
 * it, so the world must outlive this object. Differences are tallied, and only the first is
 * described in words.
 */
#include "tests/support/LayoutCheck.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/UIModule.h"

using platform::Vec2;
using platform::Vec3;

namespace vovo::test {

namespace {

// Nine significant digits tell any two floats apart, so a mismatch in the last bit still shows in
// the message.
std::string Text(const Vec2& v) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.9g, %.9g)", v.x, v.y);
    return s;
}

std::string Text(const Vec3& v) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
    return s;
}

// A screen canvas's world position goes through its parent's inverse when it has one.
bool Near(const Vec3& a, const Vec3& b) {
    // The tolerance holds per axis: 10.0005 passes against 10, 10.002 does not.
    return std::abs(a.x - b.x) <= 1e-3f && std::abs(a.y - b.y) <= 1e-3f && std::abs(a.z - b.z) <= 1e-3f;
}

}  // namespace

LayoutCheck::LayoutCheck(platform::World& world) : world_(world) {
    if (auto* ui = world.GetModule<platform::UIModule>()) ui->SetAfterLayout([this] { Compare(); });
}

// The callback captures this, so it must not stay registered once the object is gone.
LayoutCheck::~LayoutCheck() {
    if (auto* ui = world_.GetModule<platform::UIModule>()) ui->SetAfterLayout(nullptr);
}

void LayoutCheck::Compare() {
    ++frames_;
    platform::LayOutFromScratch(world_, scratch_);
    for (const platform::ScratchRect& want : scratch_) {
        ++rectangles_;
        platform::RectTransform& rt = *want.Rect;
        const platform::Transform& t = rt.GetTransform();
        const platform::UIRect& rect = rt.LaidOutRect();
        std::string what;
        // The chain stops at the first mismatch, so a rectangle adds at most one difference. Only
        // screen canvas positions get a tolerance; the rest must match exactly.
        if (rect.Min != want.Bounds.Min || rect.Max != want.Bounds.Max)
            what = "rectangle " + Text(rect.Min) + "-" + Text(rect.Max) + ", a full layout gives " +
                   Text(want.Bounds.Min) + "-" + Text(want.Bounds.Max);
        else if (rt.LaidOutAnchoredPosition() != want.AnchoredPosition)
            what = "anchored position " + Text(rt.LaidOutAnchoredPosition()) + ", a full layout gives " +
                   Text(want.AnchoredPosition);
        else if (want.Screen ? !Near(t.Position(), want.LocalPosition)
                             : t.LocalPosition() != want.LocalPosition)
            what = "position " + Text(want.Screen ? t.Position() : t.LocalPosition()) +
                   ", a full layout gives " + Text(want.LocalPosition);
        else if (t.LocalScale() != want.LocalScale)
            what = "scale " + Text(t.LocalScale()) + ", a full layout gives " + Text(want.LocalScale);
        if (what.empty()) continue;
        // With three mismatches the count ends at 3, while first_ keeps the text of the first.
        if (differences_++ == 0)
            first_ = "frame " + std::to_string(world_.GetTime().FrameCount) + " in " +
                     world_.ActiveSceneName() + ": \"" + rt.GetObject().Path() + "\" has " + what;
    }
}

}  // namespace vovo::test
