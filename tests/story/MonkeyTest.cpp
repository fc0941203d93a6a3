// A monkey on every level: a minute of game time of random taps, drags, holds and swipes through the
// scripted input, from a fixed seed. The level must take it: no error line, the game never holds the
// hero still for more than 2 s while no talk, camera path, scene change or death explains it, and he
// never leaves the navigation mesh by more than half a unit. A scene change (an exit, a death that
// reloads elsewhere, the menu's exit) enters the level again.
#include <gtest/gtest.h>

#include <random>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "platform/navigation/Navigation.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScenes.h"
#include "world/conversations/ConversationManager.h"

namespace vovo::story {
namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kPlaySeconds = 60;
constexpr float kLongestHold = 2;
constexpr float kFarthestOffMesh = 0.5f;

// One finger of the monkey: put down somewhere, moved along for a while, lifted.
struct Finger {
    bool Down = false;
    float Until = 0;
    Vec2 At{0}, Velocity{0};
};

class Monkey {
public:
    explicit Monkey(uint32_t seed) : random_(seed) {}

    // This frame's touches: each finger lifts when its time is up, or moves, or may start anew.
    void Touch(platform::ScriptedInput& input, float now, float dt) {
        for (int id = 0; id < 3; ++id) {
            Finger& f = fingers_[id];
            if (f.Down && now >= f.Until) {
                input.TouchUp(id);
                f.Down = false;
            } else if (f.Down) {
                f.At = glm::clamp(f.At + f.Velocity * dt, Vec2(1), Vec2(kWidth - 1, kHeight - 1));
                input.TouchMove(id, f.At);
            } else if (Chance(kStartRate[id] * dt)) {
                Start(id, f, now);
                input.TouchDown(id, f.At);
            }
        }
    }

    void LiftAll(platform::ScriptedInput& input) {
        for (int id = 0; id < 3; ++id)
            if (fingers_[id].Down) {
                input.TouchUp(id);
                fingers_[id].Down = false;
            }
    }

private:
    // Finger 0 drags about the stick's corner, finger 1 taps, presses and swipes anywhere, finger 2
    // holds the buttons' corner.
    static constexpr float kStartRate[3] = {3.0f, 2.0f, 0.7f};

    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(random_) < p; }
    float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    void Start(int id, Finger& f, float now) {
        f.Down = true;
        if (id == 0) {
            f.At = {Between(110, 290), Between(110, 290)};  // on the stick, mostly
            f.Velocity = {Between(-400, 400), Between(-400, 400)};
            f.Until = now + Between(0.3f, 4);
        } else if (id == 1) {
            f.At = {Between(1, kWidth - 1), Between(1, kHeight - 1)};
            bool swipe = Chance(0.2f);
            f.Velocity = swipe ? Vec2(Between(-2500, 2500), Between(-2500, 2500)) : Vec2(0);
            f.Until = now + (swipe ? Between(0.05f, 0.25f) : Chance(0.7f) ? 0.02f : Between(0.1f, 1));
        } else {
            f.At = {Between(kWidth - 420, kWidth - 40), Between(40, 420)};
            f.Velocity = {0, 0};
            f.Until = now + Between(0.05f, 2);
        }
    }

    std::mt19937 random_;
    Finger fingers_[3];
};

// What explains the hero standing held: a talk, a camera path, the black-out screen, his death.
bool HeldForAReason(BaseCharacter& hero) {
    if (hero.Dead || ConversationManager::ConversationRunning) return true;
    for (GameCam* cam : platform::FindObjectsOfType<GameCam>())
        if (cam->AutoMove) return true;
    for (BlackOutScreen* black : platform::FindObjectsOfType<BlackOutScreen>())
        if (black->Alpha() > 0) return true;
    return false;
}

class LevelMonkey : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelMonkey, AMinuteOfRandomTouchesLeavesNoErrorAndNeverHoldsOrStrandsTheHero) {
    const std::string level = GetParam();
    test::SceneFixture f(1.0f / 60);
    Monkey monkey(std::hash<std::string>{}(level)&0xffffffffu);
    std::string error;
    ASSERT_TRUE(f.World().LoadScene(level, &error)) << error;
    f.Step();
    float played = 0, held = 0, heldSince = 0, walked = 0;
    Vec3 last(0);
    int entries = 1;
    std::vector<std::string> faults;
    while (played < kPlaySeconds && faults.size() < 5) {
        if (f.World().ActiveSceneName() != level) {
            monkey.LiftAll(f.Input());
            f.Step();
            ASSERT_TRUE(f.World().LoadScene(level, &error)) << error;
            ++entries;
            held = 0;
        }
        monkey.Touch(f.Input(), played, f.Dt());
        f.Step();
        played += f.Dt();
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        if (!hero || f.World().ActiveSceneName() != level) continue;
        if (!hero->CanMove && !HeldForAReason(*hero)) {
            if (held == 0) heldSince = played;
            held += f.Dt();
            if (held > kLongestHold)
                faults.push_back("held still from " + std::to_string(heldSince) +
                                 " s with nothing to explain it"),
                    held = 0;
        } else {
            held = 0;
        }
        Vec3 at = hero->GetTransform().Position(), onMesh;
        if (played > f.Dt() && glm::length(at - last) < 1) walked += glm::length(at - last);
        last = at;
        if (!hero->Dead && platform::Navigation::HasMesh() &&
            !platform::Navigation::SamplePosition(at, kFarthestOffMesh, onMesh))
            faults.push_back("off the navigation mesh at (" + std::to_string(at.x) + ", " +
                             std::to_string(at.y) + ", " + std::to_string(at.z) + ") after " +
                             std::to_string(played) + " s");
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << level << ": " << fault;
    for (const auto& line : f.Log().Lines())
        if (line.Level == platform::LogLevel::Error) {
            ADD_FAILURE() << level << ": an error line: " << line.Text;
            break;
        }
    std::printf("monkey: %s, %.0f s played, the hero walked %.0f, the level entered %d times\n",
                level.c_str(), played, walked, entries);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMonkey, ::testing::ValuesIn(test::kLevelScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vovo::story
