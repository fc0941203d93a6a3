// One frame of a fixture scene drawn by the SDL backend's GL renderer and read back. Skips when
// no window with an OpenGL 3.3 context can be had (run it under xvfb-run).
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// The pixel positions in the tests are fixed numbers for this size, with the centre at (160, 120);
// changing it means working them out again.
constexpr int kWidth = 320, kHeight = 240;

// Gives each test a fresh window and world with the lit box scene loaded but no frame drawn yet,
// so a test must call Frame() before it reads pixels or statistics.
class SdlFrame : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterPlatformTypes();
        std::string error;
        SdlOptions options;
        options.Width = kWidth;
        options.Height = kHeight;
        options.VSync = false;
        options.Title = "vovo render test";
        auto backend = SdlBackend::Create(options, &error);
        // Skipping in SetUp also keeps the test body from running, so the tests can use world_ and
        // backend_ without checking for null.
        if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
        // The plain pointer is taken before the backend is moved into the world below; afterwards
        // the local unique_ptr is empty.
        backend_ = backend.get();
        backend_->SetCaptureFrames(true);
        WorldOptions wo;
        wo.FixedDeltaTime = 1.0f / 60;
        world_ = std::make_unique<World>(std::move(backend), wo);
        auto text = Files::ReadText(std::string(VOVO_TEST_FIXTURES) + "/render-lit-box.scene.json", &error);
        ASSERT_TRUE(text) << error;
        ASSERT_TRUE(world_->LoadSceneFromText(*text, "render-lit-box", &error)) << error;
    }

    Color Pixel(int x, int y) { return backend_->CapturedPixel(x, y); }

    std::unique_ptr<World> world_;
    // Not owned: the backend belongs to world_, so this pointer is good only while the world
    // lives.
    SdlBackend* backend_ = nullptr;
};

// Compares red, green and blue but not alpha, with a tolerance for rounding and shading.
void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.06f) << what;
    EXPECT_NEAR(got.g, want.g, 0.06f) << what;
    EXPECT_NEAR(got.b, want.b, 0.06f) << what;
}

TEST_F(SdlFrame, ALitBoxAppearsInItsColourWhereTheCameraSeesIt) {
    ASSERT_EQ(backend_->ScreenWidth(), kWidth);
    world_->Frame();
    // The red box faces the camera, lit head-on by the sun: left of the centre.
    ExpectColor(Pixel(110, 120), Color(1, 0, 0), "red box");
    ExpectColor(Pixel(160, 120), Color(0, 0, 0), "gap between the boxes");
    ExpectColor(Pixel(110, 20), Color(0, 0, 0), "below the box");
    EXPECT_GT(backend_->LastStats().DrawCalls, 0);
    // Two boxes of 12 triangles each make at least 24.
    EXPECT_GE(backend_->LastStats().Triangles, 24);
}

TEST_F(SdlFrame, ALightWhoseCullingMaskExcludesALayerLeavesItUnlit) {
    world_->Frame();
    // The sun lights only "Default"; the green box is on "Props" and keeps only the ambient.
    Color unlit = Pixel(233, 120);
    // Green stays at the ambient level of about 0.2 instead of 1, while red stays near 0.
    EXPECT_NEAR(unlit.g, 0.2f, 0.06f);
    EXPECT_NEAR(unlit.r, 0, 0.03f);
    // The mask is read again for each frame, so the change shows in the next one without reloading
    // the scene.
    world_->Find("Sun")->GetComponent<Light>()->CullingMask.Value = Layers::kAll;
    world_->Frame();
    ExpectColor(Pixel(233, 120), Color(0, 1, 0), "green box once lit");
}

TEST_F(SdlFrame, AMeshOutsideTheViewIsNotDrawnForTheCameraNorForTheShadowMap) {
    // Shadows must be on before the first count, so that the box costs a draw in the shadow map as
    // well as one for the camera.
    world_->Find("Sun")->GetComponent<Light>()->Shadows = true;
    world_->Frame();
    int all = backend_->LastStats().DrawCalls;
    Transform& box = world_->Find("RedBox")->GetTransform();
    Vec3 home = box.Position();
    box.SetPosition(home + Vec3(0, 0, -500));  // far behind the camera, beyond the shadowed range
    world_->Frame();
    EXPECT_EQ(backend_->LastStats().DrawCalls, all - 2) << "one draw for the camera, one for the shadow map";
    ExpectColor(Pixel(110, 20), Color(0, 0, 0), "nothing drawn in its place");
    box.SetPosition(home);
    world_->Frame();
    // Back in place, the box must be drawn in both passes again, which shows that skipping it left
    // no lasting mark.
    EXPECT_EQ(backend_->LastStats().DrawCalls, all);
}

TEST_F(SdlFrame, AScreenSpaceImageIsDrawnOverTheScene) {
    world_->Frame();
    // The yellow badge covers 60-100 x 100-140, over the red box.
    ExpectColor(Pixel(80, 120), Color(1, 1, 0), "badge over the box");
    // 10 pixels under the badge's lower edge at y = 100, the red box shows again, so the badge
    // covers no more than its rectangle.
    ExpectColor(Pixel(80, 90), Color(1, 0, 0), "box below the badge");
}

TEST_F(SdlFrame, AScreenImageMovedOrRecolouredAfterSteadyFramesIsDrawnAsItIsNow) {
    world_->Frame();
    // The first frame uploads the UI; the second, with nothing changed, gives the steady count of
    // GL calls that later frames are compared with.
    world_->Frame();
    int64_t steady = backend_->LastStats().GlCalls;
    Object* badge = world_->Find("Canvas/Badge");
    badge->GetComponent<RectTransform>()->SetAnchoredPosition({200, 180});
    world_->Frame();
    EXPECT_GT(backend_->LastStats().GlCalls, steady) << "the changed UI is uploaded again";
    ExpectColor(Pixel(80, 120), Color(1, 0, 0), "the box where the badge was");
    ExpectColor(Pixel(220, 200), Color(1, 1, 0), "the badge in its new place");
    world_->Frame();
    EXPECT_EQ(backend_->LastStats().GlCalls, steady) << "and not again while it stays";
    // A new colour alone, with the rectangle unchanged, must also count as a change and reach the
    // screen.
    badge->GetComponent<Image>()->SetColor({0, 0, 1, 1});
    world_->Frame();
    ExpectColor(Pixel(220, 200), Color(0, 0, 1), "the badge in its new colour");
}

}  // namespace
