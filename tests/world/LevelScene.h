// Helpers for tests on the real level scenes: load one, check its log, walk its navigation mesh,
// stand the hero somewhere and tap a point of the world through the input backend.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Camera.h"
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

}  // namespace vovo::test
