// A monkey on every level: a minute of game time of random taps, drags, holds and swipes through the
// scripted input, from a fixed seed. The level must take it: no error line, the game never holds the
// hero still for more than 2 s while no talk, camera path, scene change or death explains it, and he
// never leaves the navigation mesh by more than half a unit. A scene change (an exit, a death that
// reloads elsewhere, the menu's exit) enters the level again. In the gym a chat started at a random
// moment of the gap between Milo's talk and the coach's leaves the coach's fight going on.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "platform/core/Object.h"
#include "platform/navigation/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "tests/story/PlayerBot.h"
#include "tests/story/levels/Checks.h"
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

    // A moment drawn from the seed, a fraction of the way through a span.
    float Fraction() { return Between(0, 1); }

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

bool Talking(const std::string& conversation) {
    ConversationManager* talks = ConversationManager::Current();
    const Conversation* running = talks ? talks->CurrentConversation() : nullptr;
    return ConversationManager::ConversationRunning && running && running->ConversationName == conversation;
}

// Plays the bot's frames until the step says it is done; false when the game time runs out first.
bool PlayUntil(PlayerBot& bot, float limit, const std::function<bool()>& step) {
    for (float end = bot.Now() + limit; bot.Now() < end; bot.Frame())
        if (step()) return true;
    return false;
}

void PressIfShowing(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    if (auto* rect = o && o->ActiveInHierarchy() ? o->GetComponent<platform::RectTransform>() : nullptr)
        bot.Press(*rect);
}

// Round Milo's volume to the floor between it and the gym kids' chat volume, then a step on into
// Milo's from its west end.
const Vec3 kRoundMilo[] = {{133, -20, -57.5f}, {128.8f, -20, -57.5f}, {128.8f, -20, -52}};
const Vec3 kMilosWestEnd(130.5f, -20, -52), kAmongTheKids(124.5f, -20, -52);
constexpr float kGap = 1;  // the coach's talk starts a second after Milo's ends
constexpr float kFightSeconds = 10;

// The gym script starts the coach's talk a second after Milo's: the bot walks from Milo to the kids
// and, at a moment the monkey draws from what is left of that second, presses their chat. The coach's
// talk takes over and turns him on the hero, and his fight goes on under the monkey's touches.
TEST(GymMonkey, AChatStartedAtARandomMomentOfTheGapBeforeTheCoachsTalkLeavesHisFightGoingOn) {
    test::SceneFixture f(1.0f / 60);
    Monkey monkey(std::hash<std::string>{}("gym's gap") & 0xffffffffu);
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("HighSchool_Zone1", &error)) << error;
    PlayerBot bot(f);
    ASSERT_TRUE(PlayUntil(bot, 40, [&] { return bot.HeroCanMove(); }))
        << "the opening hands over the controls";
    for (const Vec3& corner : kRoundMilo)
        ASSERT_TRUE(PlayUntil(bot, 30, [&] { return bot.WalkToward(corner, 0.2f); }))
            << "round Milo's volume by (" << corner.x << ", " << corner.z << ")";
    ASSERT_TRUE(PlayUntil(bot, 10,
                          [&] {
                              bot.WalkToward(kMilosWestEnd, 0.3f);
                              return Talking("Milo Ferrant Conversation");
                          }))
        << "Milo's talk; " << bot.State() << "\n"
        << bot.LastLogLines(15);
    ASSERT_TRUE(PlayUntil(bot, 60, [&] {
        PressIfShowing(bot, "Canvas/Dialog Box/Skip");
        return !ConversationManager::ConversationRunning;
    })) << "Milo's talk skipped to its end";

    const float gapEnds = bot.Now() + kGap;
    float offered = -1, chatAt = -1;
    bool chatted = false;
    ASSERT_TRUE(PlayUntil(bot, kGap + 1, [&] {
        ButtonPad* pad = Pad();
        chatted = chatted || Talking("Gym Kids");
        if (Talking("Coach Brackett Fight")) return true;
        if (!pad || !pad->IsChatButtonShowing()) {
            bot.WalkToward(kAmongTheKids, 0.3f);
        } else if (offered < 0) {
            offered = bot.Now();
            chatAt = offered + monkey.Fraction() * (gapEnds - offered);
        } else if (bot.Now() >= chatAt && !chatted && pad->ChatButton && pad->ChatButton->ButtonRect) {
            bot.Press(*pad->ChatButton->ButtonRect);
        }
        return false;
    })) << "the coach's talk";
    EXPECT_TRUE(chatted) << "the kids' chat ran in the gap; offered " << offered - (gapEnds - kGap)
                         << " s into it, pressed at " << chatAt - (gapEnds - kGap) << " s";

    CoachBrackett* coach = platform::FindObjectOfType<CoachBrackett>();
    ASSERT_NE(coach, nullptr);
    for (int frame = 0; frame < 60; ++frame)
        bot.Frame();  // the bot lifts its fingers, never twice within a roll's half second
    float played = 0;
    while (played < kFightSeconds) {
        monkey.Touch(f.Input(), played, f.Dt());
        f.Step();
        played += f.Dt();
    }
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->Dead);
    EXPECT_TRUE(coach->attack) << "the coach's talk ended and he attacks";
    EXPECT_TRUE(coach->BaseCharacter()->IsEnemy);
    EXPECT_EQ(coach->BaseCharacter()->CombatTarget.Get(), hero->TargetableObject.Get())
        << "he fights the hero";
    for (const auto& line : f.Log().Lines())
        EXPECT_NE(line.Level, platform::LogLevel::Error) << line.Text;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMonkey, ::testing::ValuesIn(test::kLevelScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vovo::story
