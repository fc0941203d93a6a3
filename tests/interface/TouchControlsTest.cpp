/*
 * Drives the touch controls of a loaded game and checks what reaches the hero, the camera and the
 * panels. Some tests hand a list of points straight to CheckPoints, which removes the points a
 * control claims and leaves the rest in the list; others put touches or keys into the fixture's
 * input and step frames, so that the game picks them up itself. On that second route a lifted
 * touch is still listed for one more frame, so a release needs two steps. Several flags and gauges
 * are static or shared, so the table-driven tests undo each case before the next one starts.
 * Weapon buttons have to be unlocked, brought to the front of the carousel and given time to
 * settle before they can be pressed.
 */
#include <cmath>

#include "characters/hero/GameCam.h"
#include "characters/hero/Vovo.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameState.h"
#include "interface/controls/FreeCam.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/screens/Notebook.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Image.h"
#include "tests/interface/UIGameFixture.h"
#include "world/conversations/ConversationManager.h"

using namespace platform;

namespace vovo::test {
namespace {

using Points = std::vector<Vec2>;

// The axes grow in a straight line with the distance from the centre and reach full length at
// 0.667 half-widths. The point (0.3, 0.4) lies 0.5 away, so it gives 0.5 / 0.667 = 0.74963. Points
// from there out to the claim limit of 1.2 give 1.
TEST_F(UIGame, TheStickTakesPointsWithinOneAndAFifthHalfWidthsAndGivesAxesInTheirDirection) {
    float r = StickHalfWidth();
    Vec2 c = StickCentre();
    struct Case {
        Vec2 Offset;  // in half-widths
        bool Claimed;
        float AxesLength;
    } cases[] = {
        {{1.1f, 0}, true, 1},  // beyond the pad's edge, inside the claim circle
        {{0, -1.19f}, true, 1},
        {{1.0f / 3, 0}, true, 0.49975f},  // a third of the half-width: 1/3 / 0.667
        {{0.3f, 0.4f}, true, 0.74963f},
        {{1.25f, 0}, false, 0},
        {{0.9f, 0.9f}, false, 0},  // 1.27 half-widths on the diagonal
    };
    for (const Case& k : cases) {
        Vec2 p = c + k.Offset * r;
        // The second point is far from the stick and must be left over each time, so one point
        // remains when the stick claims the first and two when it does not.
        Points points{p, {640, 500}};
        ui->CheckPoints(points);
        SCOPED_TRACE(math::ToString(k.Offset));
        EXPECT_EQ(points.size(), k.Claimed ? 1u : 2u);
        // For an unclaimed point the expected length is 0, which also shows that the axes of the
        // case before do not linger.
        EXPECT_NEAR(glm::length(hero->Axes), k.AxesLength, 1e-4f);
        if (k.Claimed) {
            Vec2 dir = glm::normalize(k.Offset);
            EXPECT_NEAR(hero->Axes.x, dir.x * k.AxesLength, 1e-4f);
            EXPECT_NEAR(hero->Axes.y, dir.y * k.AxesLength, 1e-4f);
        }
    }
}

// The half-width is 200 units for the knob: an offset of 0.25 puts it at 50 and 0.5 at 100. Its
// travel ends at 110, before the edge of the pad. The stick picture turns with the finger, counted
// from straight up: left is 90 and right is 270.
TEST_F(UIGame, TheKnobFollowsTheFingerClampedAndTheStickPointsAtIt) {
    float r = StickHalfWidth();
    Vec2 c = StickCentre();
    auto* knob = Get<RectTransform>("Canvas/GamePanel/DPad/Knob");
    auto* stick = Get<Image>("Canvas/GamePanel/DPad/Stick");
    struct Case {
        Vec2 Offset;
        Vec2 Knob;
        float StickZ;
    } cases[] = {
        {{0.25f, 0}, {50, 0}, 270},   // atan 0, then -90 for a finger on the right
        {{r, 0}, {110, 0}, 270},      // at the edge: 200 clamped to 110
        {{0, 0.5f}, {0, 100}, 0},     // straight up
        {{-0.5f, 0}, {-100, 0}, 90},  // left
        {{0, 0}, {0, 0}, 270},        // the exact centre has no direction: no NaN
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(math::ToString(k.Offset));
        // The row for the edge holds r itself as its offset, not a fraction, and serves as a
        // marker here. Multiplying it by r again would put the point far outside the claim circle.
        // The exact comparison works because both sides are the same copied value.
        Vec2 off = k.Offset.x == r ? Vec2(r, 0) : k.Offset * r;
        Points points{c + off};
        ui->CheckPoints(points);
        EXPECT_NEAR(knob->AnchoredPosition().x, k.Knob.x, 1e-3f);
        EXPECT_NEAR(knob->AnchoredPosition().y, k.Knob.y, 1e-3f);
        float z = stick->GetTransform().LocalEulerAngles().z;
        EXPECT_FALSE(std::isnan(z));
        // Adding 360 before the remainder makes -90 and 270 count as the same angle.
        EXPECT_NEAR(std::fmod(z + 360, 360), k.StickZ, 1e-2f);
    }
    // A call without points is how the controls learn that the finger has gone, and it brings the
    // knob back to the centre.
    Points none;
    ui->CheckPoints(none);
    EXPECT_EQ(knob->AnchoredPosition(), Vec2(0));
}

TEST_F(UIGame, WithTheStickUntouchedTheKeyboardAxesMoveTheHeroAtFullLengthAndTheKnobFollows) {
    auto* knob = Get<RectTransform>("Canvas/GamePanel/DPad/Knob");
    f.Input().SetAxis("Horizontal", 1);
    f.Input().SetAxis("Vertical", 1);
    f.Step();
    // Raw keyboard axes, no smoothing: a diagonal has its full length in the first frame.
    Points none;
    ui->CheckPoints(none);
    EXPECT_NEAR(hero->Axes.x, 1, 1e-6f);
    EXPECT_NEAR(hero->Axes.y, 1, 1e-6f);
    // The keyboard's diagonal is about 1.41 long and is passed to the hero as it is, but the knob
    // is still held to its limit of 110.
    EXPECT_NEAR(glm::length(knob->AnchoredPosition()), 110, 1e-3f);

    f.Input().SetAxis("Horizontal", 0);
    f.Input().SetAxis("Vertical", 0.25f);
    f.Step();
    // A quarter of the axis gives a quarter of the 200 units, which is the scale a finger has too.
    EXPECT_NEAR(knob->AnchoredPosition().y, 50, 1e-3f);

    // A finger on the stick wins over the keyboard.
    f.Input().TouchDown(0, StickCentre() + Vec2(-0.5f, 0) * StickHalfWidth());
    // The finger lies at -0.5 half-widths, which gives -0.5 / 0.667, about -0.75. The vertical key
    // axis is still at 0.25, so a y of 0 shows that the two sources are not added together.
    f.Step();
    EXPECT_LT(hero->Axes.x, -0.7f);
    EXPECT_NEAR(hero->Axes.y, 0, 1e-6f);
}

TEST_F(UIGame, WhileTheStickStepIsOffTheHeroStandsStillThoughTheStickWasHeld) {
    struct Case {
        const char* Name;
        std::function<void()> Set, Clear;
    } cases[] = {
        {"notebook", [&] { ui->Notebook->Show(); }, [&] { ui->Notebook->Hide(); }},
        {"debug mode", [] { GameState::Current().SetCanUseDPad(false); },
         [] { GameState::Current().SetCanUseDPad(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        f.Input().TouchDown(0, StickCentre() + Vec2(0, 0.5f) * StickHalfWidth());
        f.Step();
        // The hero has to be moving first, or the zero expected below would prove nothing.
        ASSERT_GT(hero->Axes.y, 0.5f);
        k.Set();
        f.Step();
        // The finger is still down here. Switching the stick off must clear the axes by itself,
        // since no release arrives to do it.
        EXPECT_EQ(hero->Axes, Vec2(0));
        Vec3 at = hero->GetTransform().Position();
        f.StepSeconds(1);
        EXPECT_LT(glm::length(hero->GetTransform().Position() - at), 0.05f)
            << "he must not walk on by himself";
        k.Clear();
        f.Input().TouchUp(0);
        f.Step(2);
    }
}

TEST_F(UIGame, StickCameraButtonsAndTheShownActionButtonClaimTheirPointsAndTheRestAreSceneTaps) {
    Vec2 left = CameraButtonCentre("CameraLeft");
    Vec2 right = CameraButtonCentre("CameraRight");
    auto leftCorners = Get<RectTransform>("Canvas/GamePanel/CameraLeft")->WorldCorners();
    // One unit beyond the button's third corner and at the height of its centre, so this point
    // tests the button's edge and must stay in the list.
    Vec2 justOutsideLeft(leftCorners[2].x + 1, left.y);
    Vec2 stick = StickCentre() + Vec2(0.2f, 0.1f) * StickHalfWidth();
    Vec2 sprint = ButtonCentre("Sprint");
    Vec2 scene(640, 500);
    Points points{scene, sprint, left, stick, justOutsideLeft, right};
    ui->CheckPoints(points);
    // The points nobody claimed keep their order, though claimed ones were removed from between
    // them.
    EXPECT_EQ(points, (Points{scene, justOutsideLeft}));
    EXPECT_TRUE(DPad::IsPressed);
    EXPECT_GT(glm::length(hero->Axes), 0);
    EXPECT_FLOAT_EQ(hero->Sprinting, 1.75f);
    // The left button writes its four corners to the debug log, and again only once they move.
    EXPECT_EQ(f.Log().Count("CORNER"), 4u);
    EXPECT_TRUE(f.Log().Contains("CORNER", platform::LogLevel::Debug));
    Points again{left, sprint};
    ui->CheckPoints(again);
    EXPECT_EQ(f.Log().Count("CORNER"), 4u);
    Get<RectTransform>("Canvas/GamePanel/CameraLeft")->SetAnchoredPosition(Vec2(300, 90));
    // The point lies on no control, so the corners are logged because the button has moved and not
    // because it was touched.
    Points moved{scene};
    ui->CheckPoints(moved);
    EXPECT_EQ(f.Log().Count("CORNER"), 8u);
}

TEST_F(UIGame, OfTheStackedCarouselButtonsOnlyTheShownOneIsPressed) {
    ASSERT_EQ(pad->SwordButton->GetTransform().LocalScale(), Vec3(0));
    pad->UnlockSword();
    // One step of the carousel takes the shown button from sprint to sword, and the scale of the
    // hidden one drops to zero.
    pad->ChangeWeapon();
    ASSERT_EQ(pad->SprintButton->GetTransform().LocalScale(), Vec3(0));
    // The sword lies over the sprint button; sprint, scaled to nothing, takes no part.
    Points points{ButtonCentre("Sword")};
    ui->CheckPoints(points);
    EXPECT_TRUE(points.empty());
    EXPECT_FLOAT_EQ(hero->Sprinting, 1);
    EXPECT_FALSE(GameState::Current().IsPlayerSprinting());
}

// A refused control does not claim its point, so the point stays in the list like a tap on the
// scene. A conversation or a dead hero refuses the buttons only, while an open notebook refuses
// the stick as well.
TEST_F(UIGame, RefusalsLetCameraAndActionTouchesPassWhileTheStickStillWorks) {
    Vec2 sprint = ButtonCentre("Sprint");
    Vec2 left = CameraButtonCentre("CameraLeft");
    Vec2 stick = StickCentre() + Vec2(0.3f, 0) * StickHalfWidth();
    struct Case {
        const char* Name;
        std::function<void()> Set, Clear;
        bool StickWorks;
    } cases[] = {
        {"conversation", [] { ConversationManager::ConversationRunning = true; },
         [] { ConversationManager::ConversationRunning = false; }, true},
        {"dead hero", [&] { hero->Dead = true; }, [&] { hero->Dead = false; }, true},
        {"notebook", [&] { ui->Notebook->Show(); }, [&] { ui->Notebook->Hide(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Set();
        // Built anew for each case, because CheckPoints takes claimed points out of the list it is
        // given.
        Points points{sprint, left, stick};
        ui->CheckPoints(points);
        EXPECT_FLOAT_EQ(hero->Sprinting, 1);
        if (k.StickWorks)
            EXPECT_EQ(points, (Points{sprint, left}));
        else
            EXPECT_EQ(points, (Points{sprint, left, stick}));
        k.Clear();
    }
}

TEST_F(UIGame, SprintingNeedsStaminaAndEndsWhenTheButtonIsLetGo) {
    Vec2 sprint = ButtonCentre("Sprint");
    Points points{sprint};
    ui->CheckPoints(points);
    EXPECT_FLOAT_EQ(hero->Sprinting, 1.75f);
    EXPECT_TRUE(GameState::Current().IsPlayerSprinting());
    Points none;
    ui->CheckPoints(none);
    EXPECT_FLOAT_EQ(hero->Sprinting, 1);
    EXPECT_FALSE(GameState::Current().IsPlayerSprinting());
    // Without stamina the button still claims its point, so the touch does not fall through to the
    // scene, but the hero keeps his normal speed.
    hero->Stamina = 0;
    Points again{sprint};
    ui->CheckPoints(again);
    EXPECT_TRUE(again.empty());
    EXPECT_FLOAT_EQ(hero->Sprinting, 1);
    EXPECT_FALSE(GameState::Current().IsPlayerSprinting());
}

TEST_F(UIGame, TheCameraTurnsByQuarterTurnsUnlessTheStickIsHeldTheHeroSprintsOrTurnsAreOff) {
    auto* cam = Get<GameCam>("Main Camera");
    struct Case {
        const char* Name;
        std::function<void()> Set;
        bool Turns;
    } cases[] = {
        {"free", [] {}, true},
        {"stick held", [] { DPad::IsPressed = true; }, false},
        {"sprinting", [] { GameState::Current().SetIsPlayerSprinting(true); }, false},
        {"turns off", [] { GameState::Current().SetCanRotateCamera(false); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Set();
        float before = cam->TargetAngle;
        ui->RotateCameraRight();
        // One turn right and then two turns left end a quarter turn to the other side of the
        // start: from 0 the target goes to 90 and then to -90. Where turning is refused it does
        // not move at all.
        EXPECT_FLOAT_EQ(cam->TargetAngle, before + (k.Turns ? 90 : 0));
        ui->RotateCameraLeft();
        ui->RotateCameraLeft();
        EXPECT_FLOAT_EQ(cam->TargetAngle, before - (k.Turns ? 90 : 0));
        // This flag is a static of the stick and no part of GameState, so loading the default
        // state would not be enough to undo the "stick held" case.
        DPad::IsPressed = false;
        GameState::Current().LoadDefaultState();
    }
}

TEST_F(UIGame, AHeldActionButtonIsReleasedInTheFrameAfterTheLastPointLeavesIt) {
    pad->UnlockSword();
    pad->ChangeWeapon();
    f.StepSeconds(0.6f);
    auto* sword = Get<Image>("Canvas/GamePanel/ButtonPad/Sword");
    // Read before the press, because the picture's colour changes as soon as the wind-up grows.
    Color rest = pad->SwordButton->NormalColor;
    f.Input().TouchDown(0, ButtonCentre("Sword"));
    f.StepSeconds(0.5f);
    EXPECT_TRUE(hero->IsPullingBackSword);
    EXPECT_NE(sword->GetColor(), rest);
    f.Input().TouchUp(0);
    f.Step();  // the lifted touch is still listed, in its ended phase, for this frame
    EXPECT_TRUE(hero->IsPullingBackSword);
    f.Step();
    EXPECT_FALSE(hero->IsPullingBackSword);
    EXPECT_EQ(sword->GetColor(), rest);
    EXPECT_FALSE(pad->SwordButton->IsFlashing);
}

TEST_F(UIGame, EachWeaponButtonWindsUpWhileHeldAndLetsGoAfterItsRelease) {
    struct Case {
        const char* Button;
        std::function<void()> Unlock;
        std::function<CustomButton*()> Shown;
        // Points into the hero, so the flag is read afresh after the frames have run. A copied
        // bool would keep the value it had when the table was built.
        bool* Flag;
        float ClearsAfter;  // the slingshot's short draw shoots 0.3 s after the release
    };
    std::vector<Case> cases = {
        {"Sword", [&] { pad->UnlockSword(); }, [&] { return pad->SwordButton.Get(); },
         &hero->IsPullingBackSword, 0},
        {"Scepter", [&] { pad->UnlockScepter(); }, [&] { return pad->ScepterButton.Get(); },
         &hero->IsPullingBackScepter, 0},
        {"Slingshot", [&] { pad->UnlockSlingshot(); }, [&] { return pad->SlingshotButton.Get(); },
         &hero->IsPullingBackSlingshot, 0.3f},
        {"Duveru", [&] { pad->UnlockDuveru(); }, [&] { return pad->DuveruButton.Get(); },
         &hero->IsPullingBackDuveru, 0},
    };
    for (const auto& c : cases) {
        c.Unlock();
        // The carousel moves one button at a time, and its order is not assumed. The limit of 8
        // steps turns a button that never comes up into a failed assertion and not an endless
        // loop.
        for (int i = 0; i < 8 && pad->ActiveButton.Get() != c.Shown(); ++i)
            pad->ChangeWeapon();
        ASSERT_EQ(pad->ActiveButton.Get(), c.Shown()) << c.Button;
        f.StepSeconds(0.6f);  // the carousel settles
        f.Input().TouchDown(0, ButtonCentre(c.Button));
        f.StepSeconds(0.2f);
        EXPECT_TRUE(*c.Flag) << c.Button;
        EXPECT_GE(hero->WindUp, BaseCharacter::MinWindUp) << c.Button;
        f.Input().TouchUp(0);
        // The first frame still lists the lifted touch in its ended phase, and the second is the
        // one in which the button is let go.
        f.Step(2);
        if (c.ClearsAfter > 0) f.StepSeconds(c.ClearsAfter);
        EXPECT_FALSE(*c.Flag) << c.Button;
        EXPECT_EQ(hero->WindUp, 0) << c.Button;
        f.StepSeconds(1.5f);  // a swing slows the hero until its clear step
        EXPECT_FALSE(hero->SlowMove) << c.Button;
    }
}

TEST_F(UIGame, APressOnTheGadgetWithAnEmptyBatteryRaisesTheDrainedEventOnceAndStartsNoBeam) {
    pad->UnlockDuveru();
    pad->ChangeWeapon();
    f.StepSeconds(0.6f);
    BatteryBugGuage::BatteryBugJuice = 0;
    // Created just before the press, so that events from unlocking and showing the gadget are not
    // counted.
    EventLog events;
    f.Input().TouchDown(0, ButtonCentre("Duveru"));
    // The button is held for about 18 frames, so a count of one shows that the event is tied to
    // the press and not to each held frame.
    f.StepSeconds(0.3f);
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruDrained), 1u);
    EXPECT_FALSE(BatteryBugGuage::BatteryBugDrain);
}

struct WeaponButton {
    const char* Name;
    Color Rest;  // the colour its wind-up blends from
    CustomButton* ButtonPad::*Button;
};
constexpr Color kGold{221 / 255.0f, 188 / 255.0f, 52 / 255.0f, 1};
constexpr Color kOrange{219 / 255.0f, 83 / 255.0f, 22 / 255.0f, 1};
constexpr Color kPurple{104 / 255.0f, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Compares red, green and blue and leaves alpha out. The tolerance is far below one step of an
// 8-bit channel, which is about 0.0039.
void ExpectColour(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
}

TEST_F(UIGame, AHeldWeaponButtonBlendsFromItsColourToRedAndFlashesOnceTheWindUpIsFull) {
    struct Case {
        const char* Name;
        Color From;
    } cases[] = {{"Sword", kOrange}, {"Scepter", kPurple}, {"Slingshot", kGold}};
    pad->UnlockSword();
    pad->UnlockScepter();
    pad->UnlockSlingshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowWeapon(c.Name);
        CustomButton* button = ShownButton();
        Image* image = Get<Image>(std::string("Canvas/GamePanel/ButtonPad/") + c.Name);
        f.Input().TouchDown(0, ButtonCentre(c.Name));
        f.Step();
        ExpectColour(image->GetColor(), c.From);  // the first held frame lifts the wind-up to 1
        f.StepSeconds(0.5f);
        // The blend runs from 0 at the smallest wind-up to 1 at the full one. Near the middle, at
        // a fraction of 0.5, the sword's green has gone from 83 / 255 = 0.325 to about 0.163. The
        // real fraction is read from the hero because the number of frames stepped shifts it a
        // little.
        float fraction = hero->WindUp - BaseCharacter::MinWindUp;
        ASSERT_GT(fraction, 0.4f);
        ASSERT_LT(fraction, 0.6f);
        ExpectColour(image->GetColor(), platform::Lerp(c.From, kRed, fraction));
        EXPECT_FALSE(button->IsFlashing);
        // Full: the button flashes between its two reds every tenth of a second.
        f.StepSeconds(0.6f);
        // The button has now been held for a little over 1.1 s, and the wind-up is full after
        // about one second.
        EXPECT_TRUE(button->IsFlashing);
        Color a = image->GetColor();
        // One flash period, so the two samples must fall on different colours. Which of the two
        // comes first is left open.
        f.StepSeconds(0.1f);
        Color b = image->GetColor();
        EXPECT_NE(a, b);
        EXPECT_TRUE(a == button->PrimaryFlashColor || a == button->SecondaryFlashColor);
        EXPECT_TRUE(b == button->PrimaryFlashColor || b == button->SecondaryFlashColor);
        f.Input().TouchUp(0);
        f.Step(2);
        f.StepSeconds(0.5f);  // a slingshot shot, the sword's and scepter's clear steps
        EXPECT_FALSE(button->IsFlashing);
        ExpectColour(image->GetColor(), button->NormalColor);
    }
}

TEST_F(UIGame, ARefusalCancelsAHeldSwordScepterOrSlingshotWithoutAStrikeOrAShot) {
    auto* vovo = hero->GetComponent<Vovo>();
    auto* slingshot = Get<Slingshot>("Vovo/Slingshot");
    auto* anim = Get<Animator>("Vovo");
    struct Refusal {
        const char* Name;
        std::function<void()> Set, Clear;
    } refusals[] = {
        {"conversation", [] { ConversationManager::ConversationRunning = true; },
         [] { ConversationManager::ConversationRunning = false; }},
        {"notebook", [&] { ui->Notebook->Show(); }, [&] { ui->Notebook->Hide(); }},
        {"dead hero", [&] { hero->Dead = true; }, [&] { hero->Dead = false; }},
        {"chat button", [&] { pad->ShowChatButton(); }, [&] { pad->HideChatButton(); }},
    };
    const char* weapons[] = {"Sword", "Scepter", "Slingshot"};
    pad->UnlockSword();
    pad->UnlockScepter();
    pad->UnlockSlingshot();
    for (const Refusal& r : refusals) {
        for (const char* w : weapons) {
            SCOPED_TRACE(std::string(r.Name) + " " + w);
            ShowWeapon(w);
            CustomButton* button = ShownButton();
            f.Input().TouchDown(0, ButtonCentre(w));
            f.StepSeconds(1.2f);  // held until it flashes
            ASSERT_TRUE(button->IsFlashing);
            // The finger stays down while the refusal begins, so the cancelling below comes from
            // the refusal and not from a release.
            r.Set();
            f.Step(2);  // the chat button counts once it has begun to grow
            EXPECT_FALSE(hero->IsPullingBackSword || hero->IsPullingBackScepter ||
                         hero->IsPullingBackSlingshot);
            EXPECT_EQ(hero->WindUp, 0);
            EXPECT_FALSE(hero->SlowMove);
            EXPECT_FALSE(button->IsFlashing);
            ExpectColour(button->Image->GetColor(), button->NormalColor);
            // The draw is undone, and nothing strikes or shoots, now or when the finger lifts.
            EXPECT_FALSE(anim->GetBool("Slingshot"));
            EXPECT_EQ(anim->GetLayerWeight(1), 0);
            EXPECT_TRUE(slingshot->LooseBand);
            // The finger is lifted while the refusal still holds. The release must not set off the
            // blow or the shot that was cancelled.
            f.Input().TouchUp(0);
            f.Step(2);
            // A shot or a thunder clap may be waiting as a scheduled call, which the flags alone
            // would not show, so the schedule is checked as well.
            EXPECT_FALSE(hero->IsScheduled(&BaseCharacter::ClearSlingshot));
            EXPECT_FALSE(vovo->IsScheduled(&Vovo::PlayThunder));
            EXPECT_FALSE(hero->SwingingSword || hero->SwingingScepter);
            EXPECT_EQ(hero->Sword->CoolDown, 0);
            EXPECT_EQ(hero->Scepter->CoolDown, 0);
            EXPECT_EQ(hero->Slingshot->CoolDown, 0);
            r.Clear();
            f.StepSeconds(0.6f);
        }
    }
}

TEST_F(UIGame, ARefusalStopsTheGadgetBeamAsALetGoDoes) {
    pad->UnlockDuveru();
    ShowWeapon("Duveru");
    // The battery's charge is static and a beam needs some, so it is filled here and not left to
    // whatever value it had.
    BatteryBugGuage::BatteryBugJuice = 100;
    f.Input().TouchDown(0, ButtonCentre("Duveru"));
    f.StepSeconds(0.3f);
    ASSERT_TRUE(hero->IsPullingBackDuveru);
    ASSERT_TRUE(BatteryBugGuage::BatteryBugDrain);
    hero->Dead = true;
    // A single frame is enough: the refusal ends the beam while the finger is still on the button.
    f.Step();
    EXPECT_FALSE(hero->IsPullingBackDuveru);
    EXPECT_FALSE(BatteryBugGuage::BatteryBugDrain);
    EXPECT_EQ(hero->WindUp, 0);
}

// Each row differs from the plain sword case in the one thing its name says. At a distance of 14
// the alien is beyond the reach of the sword but within that of the slingshot. A target the hero
// already has is kept, even with a nearer enemy ahead.
TEST_F(UIGame, AWindUpWithoutATargetAimsAtTheNearestLivingTargetableEnemyAhead) {
    auto* alien = Get<BaseCharacter>("Alien");
    ASSERT_TRUE(alien->TargetableObject);
    auto* other = Get<BaseCharacter>("Vovo");  // any other target will do for "already has one"
    struct Case {
        const char* Name;
        const char* Button;
        std::function<void()> Set;
        bool Targets;
    } cases[] = {
        {"sword", "Sword", [] {}, true},
        {"scepter", "Scepter", [] {}, true},
        {"slingshot", "Slingshot", [] {}, true},
        {"dead enemy", "Sword", [&] { alien->Dead = true; }, false},
        {"same side", "Sword", [&] { alien->IsEnemy = false; }, false},
        {"not targetable", "Sword", [&] { alien->TargetableObject->IsTargetable = false; }, false},
        {"out of reach", "Sword",
         [&] {
             alien->GetComponent<NavAgent>()->Warp({0, 0, 14});
         },
         false},
        {"slingshot reaches farther", "Slingshot",
         [&] {
             alien->GetComponent<NavAgent>()->Warp({0, 0, 14});
         },
         true},
        {"already has a target", "Sword", [&] { hero->CombatTarget = other->TargetableObject; }, false},
    };
    pad->UnlockSword();
    pad->UnlockScepter();
    pad->UnlockSlingshot();
    // Taken before any row moves the alien, since two of them warp him away and each case must
    // begin with him back here.
    Vec3 home = alien->GetTransform().Position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowWeapon(c.Button);
        c.Set();
        f.Step();
        EventLog events;
        // Null in all rows but the last, where it is the target the row has just set. The
        // comparison below therefore covers both "found nothing" and "kept the old one".
        TargetableObject* before = hero->CombatTarget.Get();
        f.Input().TouchDown(0, ButtonCentre(c.Button));
        f.StepSeconds(0.3f);
        if (c.Targets) {
            EXPECT_EQ(hero->CombatTarget.Get(), alien->TargetableObject.Get());
            EXPECT_EQ(events.Count(GameEvents::PlayerTargetAcquired), 1u) << "once, not every held frame";
        } else {
            EXPECT_EQ(hero->CombatTarget.Get(), before);
            EXPECT_EQ(events.Count(GameEvents::PlayerTargetAcquired), 0u);
        }
        // Let go under a refusal, so that no strike lands on the alien.
        ConversationManager::ConversationRunning = true;
        f.Step();
        f.Input().TouchUp(0);
        f.Step(2);
        ConversationManager::ConversationRunning = false;
        // Undoes what any of the rows may have changed, without asking which one ran. The target
        // must go too, because a hero who already has one looks for no other.
        hero->CombatTarget = nullptr;
        alien->Dead = false;
        alien->IsEnemy = true;
        alien->TargetableObject->IsTargetable = true;
        alien->GetComponent<NavAgent>()->Warp(home);
        f.Step();
    }
}

TEST_F(UIGame, LettingTheStickGoTwiceWithinHalfASecondRollsTheHeroTheCameraRelativeWay) {
    Vec2 right = StickCentre() + Vec2(0.5f, 0) * StickHalfWidth();
    // One flick takes three frames, about 0.05 s, so two in a row fall well inside the half
    // second.
    auto flick = [&] {
        f.Input().TouchDown(0, right);
        f.Step();
        f.Input().TouchUp(0);
        f.Step(2);  // the lifted touch is listed once more, in its ended phase; then the stick is let go
    };
    flick();
    EXPECT_FALSE(hero->Rolling) << "a single release never rolls";
    flick();
    ASSERT_TRUE(hero->Rolling);
    // The camera looks down at an angle in general, so its right-hand vector is laid flat and
    // brought back to length 1 before it is compared with a direction along the ground.
    Vec3 r = f.Find("Main Camera")->GetTransform().Right();
    r.y = 0;
    r = glm::normalize(r);
    // The camera eases on a little after the roll took its direction.
    EXPECT_NEAR(hero->RollDirection.x, r.x, 0.01f);
    EXPECT_NEAR(hero->RollDirection.z, r.z, 0.01f);
    // Ends the first roll at once. If it were still running, the last check would take it for a
    // new one.
    hero->ClearRoll();
    // Real time, which a test's frames advance: two let-goes 0.6 s apart are two single releases.
    f.StepSeconds(0.6f);
    flick();
    f.StepSeconds(0.6f);
    flick();
    EXPECT_FALSE(hero->Rolling);
}

// The three rows cover the rule: input is blocked when the camera is on a path and nothing forces
// it on. Forcing it lifts the block for the stick and for the buttons alike.
TEST_F(UIGame, WhileTheCameraFollowsAPathTheControlsGetNoInputUnlessALevelForcesIt) {
    auto* cam = Get<GameCam>("Main Camera");
    auto* gm = GameManager::Current();
    Vec2 stick = StickCentre() + Vec2(0, 0.5f) * StickHalfWidth();
    struct Case {
        const char* Name;
        bool OnPath, Forced, Moves;
    } cases[] = {
        {"in play", false, false, true},
        {"on a camera path", true, false, false},
        {"on a path, input forced on", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cam->AutoMove = c.OnPath;
        gm->ForceAllowInput = c.Forced;
        f.Input().TouchDown(0, stick);
        f.Input().TouchDown(1, ButtonCentre("Sprint"));
        f.Step();
        // Comparing two truth values checks both directions, so a blocked row fails if the hero
        // moves and an open row fails if he does not.
        EXPECT_EQ(hero->Axes.y > 0.5f, c.Moves);
        EXPECT_EQ(hero->Sprinting == 1.75f, c.Moves);
        f.Input().TouchUp(0);
        f.Input().TouchUp(1);
        // The switches are reset before the two frames, so the lifted touches are handled with the
        // controls open. The hero's axes and speed are then set by hand, which gives the next row
        // a hero at rest.
        cam->AutoMove = false;
        gm->ForceAllowInput = false;
        f.Step(2);
        hero->Axes = Vec2(0);
        hero->Sprinting = 1;
    }
}

// The following camera and the free camera are components of the same object, so they have to be
// swapped: with both enabled, both would move it.
TEST_F(UIGame, TheSpaceKeyTogglesTheDebugPanelFreeCameraStickAndCursorLock) {
    auto* debug = &ui->DebugPanel->GetObject();
    auto* cam = Get<GameCam>("Main Camera");
    auto* fly = Get<FreeCam>("Main Camera");
    ASSERT_FALSE(debug->ActiveSelf()) << "the panel is hidden when the manager starts";
    EXPECT_FALSE(Input::CursorLocked());

    // Pressed for one frame and released in the next. The panel must toggle once for the press and
    // not again for the release.
    f.Input().KeyDown(Key::Space);
    f.Step();
    f.Input().KeyUp(Key::Space);
    f.Step();
    EXPECT_TRUE(debug->ActiveSelf());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(cam->Enabled());
    EXPECT_TRUE(fly->Enabled());
    EXPECT_FALSE(GameState::Current().CanUseDPad());
    // Entering frees the cursor, though the fly camera's first start locks it again.
    EXPECT_TRUE(Input::CursorLocked());
    f.Input().KeyDown(Key::End);
    f.Step();
    f.Input().KeyUp(Key::End);
    f.Step();
    EXPECT_FALSE(Input::CursorLocked()) << "End toggles the lock in debug mode";

    f.Input().KeyDown(Key::Space);
    f.Step();
    f.Input().KeyUp(Key::Space);
    f.Step();
    EXPECT_FALSE(debug->ActiveSelf());
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(cam->Enabled());
    EXPECT_FALSE(fly->Enabled());
    EXPECT_TRUE(GameState::Current().CanUseDPad());
    EXPECT_TRUE(Input::CursorLocked()) << "leaving debug mode locks the cursor";

    // A second entry, with the fly camera started already, leaves the cursor free.
    ui->ToggleDebugInterface();
    f.Step();
    EXPECT_FALSE(Input::CursorLocked());
}

TEST_F(UIGame, TheFreeCameraFliesWithTheKeyboardAxesFasterWithShift) {
    ui->ToggleDebugInterface();
    f.Step();
    Transform& t = f.Find("Main Camera")->GetTransform();
    Vec3 start = t.Position();
    Vec3 forward = t.Forward();
    f.Input().SetAxis("Vertical", 1);
    f.StepSeconds(1);
    // Measures only the way travelled along the direction the camera faced at the start: 10 units
    // in a second, and three times as much with shift held.
    float normal = glm::dot(t.Position() - start, forward);
    EXPECT_NEAR(normal, 10, 0.5f);
    f.Input().KeyDown(Key::LeftShift);
    // Measured from a new starting point, or the first 10 units would be counted in the second
    // result.
    start = t.Position();
    f.StepSeconds(1);
    EXPECT_NEAR(glm::dot(t.Position() - start, forward), 30, 1.5f);
}

TEST_F(UIGame, HidingTheHudTwiceThenShowingItOnceBringsItBack) {
    Transform& stick = dpad->GetTransform();
    Transform& buttons = pad->GetTransform();
    Vec3 stickHome = stick.Position();
    Vec3 padHome = buttons.Position();
    panel->Hide();
    // A second call must not move the controls again or take the hidden place for their home.
    // Either mistake would show in the shift of 1.5 widths below or in the return.
    panel->Hide();
    f.StepSeconds(0.6f);
    EXPECT_NEAR(stick.Position().x, stickHome.x - 1.5f * dpad->Width(), 1e-3f);
    // The pad goes right as far as the stick goes left.
    EXPECT_NEAR(buttons.Position().x - padHome.x, stickHome.x - stick.Position().x, 1e-3f);
    EXPECT_EQ(f.Find("Canvas/GamePanel/Compass")->GetTransform().LocalScale(), Vec3(0));
    panel->Show();
    f.StepSeconds(0.6f);
    EXPECT_NEAR(stick.Position().x, stickHome.x, 1e-3f);
    EXPECT_NEAR(buttons.Position().x, padHome.x, 1e-3f);
    EXPECT_EQ(f.Find("Canvas/GamePanel/Compass")->GetTransform().LocalScale(), Vec3(1));
}

TEST_F(UIGame, TheGameMenuHidesTheHudAndBringsItBackAQuarterSecondAfterClosing) {
    ui->ToggleGameMenu();
    EXPECT_TRUE(ui->Notebook->IsShowing());
    EXPECT_FALSE(panel->IsShowing());
    ui->ToggleGameMenu();
    EXPECT_FALSE(ui->Notebook->IsShowing());
    // The HUD is due back 0.25 s after closing, so at 0.2 s it must still be hidden.
    f.StepSeconds(0.2f);
    EXPECT_FALSE(panel->IsShowing());
    // Reopened before the HUD came back: it must stay away.
    ui->ShowGameMenu();
    // This reaches 0.4 s after the first closing, past the moment at which the HUD would have come
    // back. It stays hidden only if reopening the menu drops that pending return.
    f.StepSeconds(0.2f);
    EXPECT_FALSE(panel->IsShowing());
    ui->HideGameMenu();
    f.StepSeconds(0.3f);
    EXPECT_TRUE(panel->IsShowing());
}

TEST_F(UIGame, MissingReferencesAreReportedWhenTheManagerStarts) {
    // The scene holds the manager and nothing else, so none of its references can be found.
    const char* json = R"({"objects": [{"name": "UI", "components": [{"type": "UIManager"}]}]})";
    ASSERT_TRUE(f.LoadText(json));
    f.Step();
    std::vector<std::string> lines;
    // Other log lines may stand in between, so only the reports of missing references are
    // collected.
    for (const auto& l : f.Log().Lines())
        if (l.Text.find(" is NULL") != std::string::npos) lines.push_back(l.Text);
    // The lists are compared as a whole, so the order of the names and the absence of a further
    // report matter too. The first line must read: LevelMap is NULL: the UIManager on "UI" names
    // no LevelMap of the scene.
    std::vector<std::string> want;
    for (const char* name : {"LevelMap", "OkPrompt", "Notebook", "GameCam", "GamePanel"})
        want.push_back(std::string(name) + " is NULL: the UIManager on \"UI\" names no " + name +
                       " of the scene");
    EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace vovo::test
