// The worms' lair off zone 2's west hall as a player sees it: a frame drawn by the SDL backend at
// 1280 x 720 with the hero inside its doorway and then short of the egg pod, where hiding the large worm's,
// each rider's and the egg pod's meshes changes the pixels about their screen positions (nothing drawn stands
// between). Skips without a window with OpenGL 3.3 (run under xvfb-run).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/GameManager.h"
#include "interface/overlays/TutorialScreen.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;
using namespace vovo::test;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The pixels about a world point that hiding the object's meshes changes.
int Shown(World& world, SdlBackend& sdl, Object& o, const Vec3& at, int half) {
    Vec3 p = Camera::Main()->WorldToScreenPoint(at);
    EXPECT_TRUE(p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight && p.z > 0)
        << o.Name() << " is off screen";
    Area around{static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, static_cast<int>(p.x) + half,
                static_cast<int>(p.y) + half};
    return PixelsItDraws(world, sdl, o, around);
}

TEST(SdlWormsLair, TheLargeWormItsRidersAndTheEggPodShowToTheHeroInItsDoorway) {
    auto data = PrepareGame();
    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo worms lair test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 10;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("HighSchool_Zone2", &error)) << error;
    for (int frame = 0; frame < 40; ++frame)
        world.Frame();
    for (TutorialScreen* card : world.FindObjectsOfType<TutorialScreen>())
        card->Hide();
    Object& hero = GameManager::CurrentPlayerCharacter.Get()->GetObject();
    // He looks into the lair from its doorway: a swipe turns the camera round to look south, from the hall.
    for (GameCam* cam : world.FindObjectsOfType<GameCam>())
        cam->TargetAngle = 0;
    auto stand = [&](const Vec3& at) {
        hero.GetComponent<NavAgent>()->Warp(at);
        hero.GetTransform().SetPosition(at);
        for (int frame = 0; frame < 30; ++frame)
            world.Frame();  // the camera follows him, the lair's ceiling goes
    };
    stand({174, -20, -79});  // inside the doorway
    Object* worm = world.Find("Scenery Store Worms/Large Worm/Large Worm Body");
    Object* pod = world.Find("Scenery Store Worms/Egg Pod");
    ASSERT_TRUE(worm && pod);
    EXPECT_GT(Shown(world, *sdl, *worm, worm->GetTransform().Position(), 30), 600) << "the large worm";
    for (const char* rider : {"Worm Rider Scout", "Worm Rider Surveyor"}) {
        Object* o = world.Find(rider);
        ASSERT_NE(o, nullptr);
        EXPECT_GT(Shown(world, *sdl, *o, o->GetTransform().Position() + Vec3(0, 1, 0), 25), 150) << rider;
    }
    // Short of the pod's trigger; the pod's own mesh only, its parked worms are far above.
    stand({171, -20, -86});
    EXPECT_GT(Shown(world, *sdl, *pod, pod->GetTransform().Position() + Vec3(0, 0.25f, 0), 20), 60)
        << "the pod";
    vovo::ResetStatics();
}

}  // namespace
