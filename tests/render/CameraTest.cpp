/*
 * Checks how a camera converts between screen pixels and world space, which camera counts as the
 * main one and where the aspect ratio comes from. The tests load small JSON scenes through a
 * SceneFixture and take the camera from Camera::Main(), so a scene has to mark its camera "Main".
 * The expected pixels rest on a 1280 x 720 screen with its centre at (640, 360).
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

TEST(Camera, ScreenPointToRayAndWorldToScreenPointAgree) {
    struct Case {
        const char* Pose;  // the camera object's position and rotation
        const char* Fields;
    } cases[] = {
        {R"("position": [0, 1, -10])", R"("FieldOfView": 60)"},
        {R"("position": [3, 5, 2], "rotation": [30, 45, 0])", R"("FieldOfView": 40)"},
        {R"("position": [-2, 0, 7], "rotation": [-10, 200, 15])", R"("FieldOfView": 75, "Aspect": 1.5)"},
        {R"("position": [0, 0, 0])", R"("TargetTexture": "map", "TargetWidth": 128, "TargetHeight": 256)"},
    };
    // The centre, two opposite corners and two points between. For the 128 x 256 target only (0,
    // 0) and (64, 200) lie within its size, so the round trip has to hold beyond the edges too.
    const Vec2 pixels[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 600}, {64, 200}};
    for (const Case& c : cases) {
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(std::string(R"([{"name": "Cam", )") + c.Pose +
                               R"(, "components": [{"type": "Camera", "Main": true, )" + c.Fields + "}]}]"));
        Camera* cam = Camera::Main();
        ASSERT_NE(cam, nullptr);
        for (Vec2 px : pixels) {
            Ray ray = cam->ScreenPointToRay(px);
            EXPECT_NEAR(glm::length(ray.Direction), 1, 1e-5f);
            // Points at different distances along one ray must all project back to the pixel the
            // ray came from.
            for (float d : {1.0f, 10.0f, 250.0f}) {
                Vec3 s = cam->WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(s.x, px.x, 0.02f) << c.Pose << " " << c.Fields;
                EXPECT_NEAR(s.y, px.y, 0.02f) << c.Pose << " " << c.Fields;
                EXPECT_GT(s.z, 0);
            }
        }
    }
}

TEST(Camera, TheScreenCentreLooksAlongForwardAndScreenYGoesUp) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Cam", "position": [0, 2, 0], "rotation": [0, 90, 0],
      "components": [{"type": "Camera", "Main": true}]}])"));
    Camera* cam = Camera::Main();
    // Turned 90 degrees about y, the camera looks along +x; its right is -z.
    Ray centre = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(centre.Direction.x, 1, 1e-5f);
    // The ray starts on the near plane, not at the camera's own position, whose x is 0.
    EXPECT_NEAR(centre.Origin.x, cam->NearClip, 1e-5f);
    // The point is 10 ahead of the camera and 1 above its height of 2, so x stays at the centre, y
    // rises above 360 and z is the distance ahead, 10.
    Vec3 above = cam->WorldToScreenPoint({10, 3, 0});
    EXPECT_NEAR(above.x, 640, 1e-3f);
    EXPECT_GT(above.y, 360);
    EXPECT_NEAR(above.z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 2, -1}).x, 640);
}

TEST(Camera, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Side", "components": [{"type": "Camera"}]},
      {"name": "Off", "components": [{"type": "Camera", "Main": true, "enabled": false}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Camera", "Main": true}]},
      {"name": "Player", "components": [{"type": "Camera", "Main": true}]},
      {"name": "Second", "components": [{"type": "Camera", "Main": true}]}])"));
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->GetObject().Name(), "Player");
    // The choice has to follow later changes: an inactive object and a disabled component both
    // drop out, and with no candidate left the result is null.
    f.Find("Player")->SetActive(false);
    EXPECT_EQ(Camera::Main()->GetObject().Name(), "Second");
    f.Find("Second")->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, AspectComesFromThePixelSizeUntilSet) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Cam", "components": [{"type": "Camera", "Main": true}]}])"));
    Camera* cam = Camera::Main();
    EXPECT_NEAR(cam->Aspect(), 1280.0f / 720.0f, 1e-5f);
    cam->SetAspect(1);
    EXPECT_EQ(cam->Aspect(), 1);
    // Without the reset the ratio of 1 would still hold; after it the target's size counts, 200 /
    // 100 = 2.
    cam->ResetAspect();
    cam->TargetTexture = "view";
    cam->TargetWidth = 200;
    cam->TargetHeight = 100;
    EXPECT_EQ(cam->Aspect(), 2);
}

}  // namespace
}  // namespace vovo::test
