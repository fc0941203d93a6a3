// Helpers for tests on the real level scenes: load one, check its log, walk its navigation mesh,
// stand the hero somewhere and tap a point of the world through the input backend.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace vovo::test {

inline void LoadLevel(SceneFixture& f, const std::string& scene) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene(scene, &error)) << error;
}

inline void ExpectNoErrors(SceneFixture& f) {
    for (const auto& l : f.Log().Lines())
        EXPECT_NE(l.Level, platform::LogLevel::Error) << l.Text;
}

// A walk over the mesh as it stands now ends within reach of the point.
inline bool Walkable(const platform::Vec3& from, const platform::Vec3& to) {
    std::vector<platform::Vec3> corners;
    if (platform::Navigation::CalculatePath(from, to, &corners) != platform::PathStatus::Complete ||
        corners.empty())
        return false;
    platform::Vec3 end = corners.back();
    return platform::math::Distance(platform::Vec3(end.x, 0, end.z), platform::Vec3(to.x, 0, to.z)) < 1.5f;
}

inline void PutHeroAt(SceneFixture& f, const platform::Vec3& p) {
    platform::Object* hero = f.Find("Vovo");
    hero->GetComponent<platform::NavAgent>()->Warp(p);
    hero->GetTransform().SetPosition(p);
}

// One finger down on the world point for a frame, then up for a frame.
inline void TapAt(SceneFixture& f, const platform::Vec3& world) {
    platform::Vec3 p = platform::Camera::Main()->WorldToScreenPoint(world);
    f.Input().TouchDown(0, {p.x, p.y});
    f.Step(1);
    f.Input().TouchUp(0);
    f.Step(1);
}

// The centre of a UI element on the screen, in pixels (a world-space one as the main camera shows it).
inline platform::Vec2 ScreenCentre(platform::Object& element) {
    std::array<platform::Vec3, 4> c = element.GetComponent<platform::RectTransform>()->WorldCorners();
    platform::Vec3 mid = (c[0] + c[2]) * 0.5f;
    if (element.GetComponentInParent<platform::Canvas>()->ScreenSpace()) return {mid.x, mid.y};
    platform::Vec3 p = platform::Camera::Main()->WorldToScreenPoint(mid);
    return {p.x, p.y};
}

inline bool OnScreen(SceneFixture& f, platform::Object& element) {
    platform::Vec2 p = ScreenCentre(element);
    const platform::Backend& screen = f.World().GetBackend();
    return p.x > 0 && p.y > 0 && p.x < screen.ScreenWidth() && p.y < screen.ScreenHeight();
}

// A finger on the element for a frame, then up, and a moment for what it starts.
inline void Press(SceneFixture& f, const std::string& path, float after = 1) {
    platform::Object* element = f.Find(path);
    ASSERT_NE(element, nullptr) << path;
    ASSERT_TRUE(OnScreen(f, *element)) << path << " is off the screen";
    f.Input().TouchDown(0, ScreenCentre(*element));
    f.Step();
    f.Input().TouchUp(0);
    f.StepSeconds(after);
}

}  // namespace vovo::test
