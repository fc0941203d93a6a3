/*
 * Runs cameras along paths of child points and checks where they are, when they get there and
 * which events fire. Events call methods on other components; a Probe writes its calls to a
 * journal, which the tests read by entry name. Journal entries add up over a test, so later counts
 * include earlier passes. The last two tests write their scenes inline to try bad event data and
 * an event that stops its own path.
 */
#include <gtest/gtest.h>

#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/core/Services.h"
#include "tests/platform/TestComponents.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Journal;
using vovo::test::JournalOf;
using vovo::test::Probe;
using vovo::test::SceneFixture;

namespace {

// Loads the path scene and keeps pointers into its world, which are good only while F lives.
struct PathScene {
    SceneFixture F;
    CameraPathAnimator* Animator = nullptr;
    Transform* Camera = nullptr;

    PathScene() {
        // Must come before the load, since the scene contains a Probe. The load is checked with
        // EXPECT because ASSERT returns from the function and cannot be used in a constructor.
        vovo::test::RegisterTestComponents();
        EXPECT_TRUE(F.LoadFixture("anim-camera-path"));
        Animator = F.Find("Opening Path")->GetComponent<CameraPathAnimator>();
        Camera = &F.Find("Main Camera")->GetTransform();
    }
    // Reads world positions, so they compare directly with the camera's.
    Vec3 Point(const char* name) {
        return F.Find(std::string("Opening Path/") + name)->GetTransform().Position();
    }
    Quat PointRotation(const char* name) {
        return F.Find(std::string("Opening Path/") + name)->GetTransform().Rotation();
    }
};

}  // namespace

TEST(CameraPath, AtHalfTimeScaleAPathTakesTwiceAsLongPassesItsPointsFiresEachEventOnceAndStopsAtItsEnd) {
    PathScene s;
    Time::SetTimeScale(0.5f);
    s.Animator->Play();
    EXPECT_TRUE(s.Animator->Playing());
    // Play itself puts the camera on the first point; no frame has been stepped yet.
    EXPECT_LT(math::Distance(s.Camera->Position(), s.Point("Start")), 1e-4f);

    // Equal stretches of 10 units: the corner is half way, 1 s of game time, 2 s of real frames.
    float nearestCorner = 1e9f, cornerAt = 0;
    Quat atCorner;
    int frames = 0;
    // The cap of 1000 frames, well above the 240 expected, makes a path that never ends fail the
    // checks instead of hanging the run.
    while (s.Animator->Playing() && frames < 1000) {
        s.F.Step();
        ++frames;
        float d = math::Distance(s.Camera->Position(), s.Point("Corner"));
        // Keeps the frame that came closest to the corner. Halfway through 240 frames is frame
        // 120, or 2.0 s.
        if (d < nearestCorner) {
            nearestCorner = d;
            cornerAt = frames / 60.0f;
            atCorner = s.Camera->Rotation();
        }
    }
    // The tolerance of one and a half frames leaves room for the end to fall one frame early or
    // late.
    EXPECT_NEAR(frames / 60.0f, 4.0f, 1.5f / 60);  // Duration 2 s at time scale 0.5
    EXPECT_LT(nearestCorner, 0.01f);
    EXPECT_NEAR(cornerAt, 2.0f, 1.5f / 60);
    EXPECT_LT(math::Angle(atCorner, s.PointRotation("Corner")), 0.5f);
    EXPECT_LT(math::Distance(s.Camera->Position(), s.Point("End")), 1e-4f);
    EXPECT_LT(math::Angle(s.Camera->Rotation(), s.PointRotation("End")), 0.01f);

    // In the order of their positions, ties in the order written, with their arguments.
    EXPECT_EQ(JournalOf("level.Tick"), std::vector<std::string>{"level.Tick@0"});
    EXPECT_EQ(JournalOf("level.Say"), (std::vector<std::string>{"level.Say:half", "level.Say:end"}));
    EXPECT_EQ(s.F.Find("Level")->GetComponent<Probe>()->Counter, 7);

    // Stopped at the end: the camera stays and nothing fires again.
    s.F.Step(60);
    EXPECT_LT(math::Distance(s.Camera->Position(), s.Point("End")), 1e-4f);
    EXPECT_EQ(JournalOf("level.Say").size(), 2u);

    // A second pass fires every event point again, once.
    Time::SetTimeScale(1);
    s.Animator->Play();
    // At full time scale the path takes 2 s, so 2.1 s completes it. The two Say events and one
    // Tick then double to 4 and 2.
    s.F.StepSeconds(2.1f);
    EXPECT_EQ(JournalOf("level.Say").size(), 4u);
    EXPECT_EQ(JournalOf("level.Tick").size(), 2u);
}

TEST(CameraPath, StoppedHalfWayTheCameraStaysWhereItIsAndLaterEventsDoNotFire) {
    PathScene s;
    s.Animator->Play();
    s.F.StepSeconds(0.5f);  // a quarter of the path
    s.Animator->Stop();
    EXPECT_FALSE(s.Animator->Playing());
    Vec3 at = s.Camera->Position();
    Quat turned = s.Camera->Rotation();
    EXPECT_GT(math::Distance(at, s.Point("Start")), 1.0f);
    s.F.Step(120);
    // Compared exactly: after Stop the animator must not write to the camera at all, not even a
    // nearly equal value.
    EXPECT_EQ(s.Camera->Position(), at);
    EXPECT_EQ(s.Camera->Rotation(), turned);
    // The Tick event lies within the quarter already travelled, and both Say events lie beyond it.
    EXPECT_EQ(JournalOf("level.Tick").size(), 1u);
    EXPECT_TRUE(JournalOf("level.Say").empty());
}

// Each row breaks one rule: an unknown method, a missing argument, an unwanted one, one of the
// wrong type, a position out of range, an unknown target, an unknown field. The load itself must
// fail, with a message that names the problem, so a bad event never waits until the path plays.
TEST(CameraPath, EventPointsNamingMethodsTheTargetDoesNotOfferFailTheSceneLoad) {
    vovo::test::RegisterTestComponents();
    struct Case {
        const char* Event;
        const char* Message;
    } cases[] = {
        {R"({"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Dance"})", "method \"Dance\""},
        {R"({"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Say"})", "without arguments"},
        {R"({"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Tick", "Arg": 1})",
         "taking an argument"},
        {R"({"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Say", "Arg": true})",
         "a number or a text"},
        {R"({"Position": 1.5, "Target": {"ref": "Level"}, "Method": "Tick"})", "from 0 (start) to 1 (end)"},
        {R"({"Position": 0.5, "Target": {"ref": "Nowhere"}, "Method": "Tick"})", "Target"},
        {R"({"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Tick", "When": 2})", "When"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Event);
        // A new world for each row keeps one failed load from affecting the next.
        SceneFixture f;
        std::string scene = std::string(R"({"objects": [{"name": "Level", "components": [{"type": "Probe"}]},
            {"name": "Path", "components": [{"type": "CameraPath", "Events": [)") +
                            c.Event + "]}]}]}";
        std::string error;
        EXPECT_FALSE(f.World().LoadSceneFromText(scene, "BadPath", &error));
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
        EXPECT_NE(error.find("Path"), std::string::npos) << error;
    }
}

// Both events sit at 0.5 with Stop written first. Ties fire in written order, so Stop ends the
// pass before Tick gets its turn.
TEST(CameraPath, AnEventThatStopsThePathEndsThePassThere) {
    vovo::test::RegisterTestComponents();
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
        {"name": "Camera"},
        {"name": "Path", "components": [
            {"type": "CameraPath", "Events": [
                {"Position": 0.5, "Target": {"ref": "Path"}, "Method": "Stop"},
                {"Position": 0.5, "Target": {"ref": "Level"}, "Method": "Tick"}]},
            {"type": "CameraPathAnimator", "Camera": {"ref": "Camera"}, "Duration": 1}],
         "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 4]}]},
        {"name": "Level", "components": [{"type": "Probe", "Tag": "level"}]}])"));
    auto* animator = f.Find("Path")->GetComponent<CameraPathAnimator>();
    animator->Play();
    // Longer than the 1 s path, so a Stop without effect would leave the camera at z = 4.
    f.StepSeconds(1.5f);
    EXPECT_FALSE(animator->Playing());
    // Half of the 4 units. One frame covers 4 / 60, about 0.07, so the tolerance allows for
    // stopping a frame off.
    EXPECT_NEAR(f.Find("Camera")->GetTransform().Position().z, 2.0f, 0.1f);
    EXPECT_TRUE(JournalOf("level.Tick").empty());
}
