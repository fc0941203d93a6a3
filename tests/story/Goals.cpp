/*
 * Turns each small task of a route into a closure that is called once a frame, puts that frame's
 * input on the bot and returns true when the task is reached. Goals that take a Condition test it
 * before anything else, so a result that arrives while the controls are locked still counts. The
 * hero, the buttons and the named objects are looked up again on every call, because a scene
 * change between frames can replace them. Progress that must outlast a frame sits in a shared_ptr,
 * so copies of a Goal share it and a replayed Goal resumes where it stopped. The limit is only
 * stored here; whoever plays the goal does the timing.
 */
#include "tests/story/Goals.h"

#include <array>
#include <memory>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Duveru.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/DuveruRecticle.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/conversations/ConversationManager.h"

using platform::Vec3;

namespace vovo::story {

namespace {
constexpr float kSwingReach = 1.6f;
constexpr float kSwordHoldSeconds = 0.01f;  // one frame: the let-go swings as soon as the cool-down allows
constexpr float kBeamReach = 2.4f;
constexpr float kSideSeconds = 1;
constexpr float kDrawSeconds = 0.5f;   // a draw long enough for a marble to carry across a room
constexpr float kShotSeconds = 1.0f;   // the let-go's shot leaves 0.3 s later, then flies
constexpr float kRetapSeconds = 0.5f;  // a second tap at once would take the target back
constexpr float kChooseEvery = 1;      // the selector's options slide out before the next press

// Null while the UI or its game panel is absent, so each step checks the result before reading a
// button from it.
ButtonPad* Pad() {
    UIManager* ui = UIManager::Current();
    return ui && ui->GamePanel ? ui->GamePanel->ButtonPad.Get() : nullptr;
}

// An inactive object counts as not found. The zero vector returned then is no position, so callers
// must test found first.
Vec3 PositionOf(PlayerBot& bot, const std::string& path, bool& found) {
    platform::Object* o = bot.Find(path);
    found = o && o->ActiveInHierarchy();
    return found ? o->GetTransform().Position() : Vec3(0);
}

// Ignores height, so an object's pivot above or below the hero does not count as distance: (0, 0,
// 0) to (3, 5, 4) gives 5. The arguments are copies, and zeroing y leaves the caller's vectors
// alone.
float FlatDistance(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return glm::length(a - b);
}
}  // namespace

Condition InScene(std::string scene) {
    return [scene](PlayerBot& bot) { return bot.Scene() == scene; };
}

// An object that was destroyed and one that was merely switched off both count as gone, and so
// does a path that never existed.
Condition ObjectGone(std::string path) {
    return [path](PlayerBot& bot) {
        platform::Object* o = bot.Find(path);
        return !o || !o->ActiveInHierarchy();
    };
}

Goal WaitFor(std::string name, float limit, Condition done) {
    return {std::move(name), limit, std::move(done)};
}

Goal WalkTo(std::string name, float limit, Vec3 target, float reach) {
    return {std::move(name), limit, [target, reach](PlayerBot& bot) {
                // Arrival counts only while he has the controls, even if he already stands at the
                // target.
                if (!bot.HeroCanMove()) return false;
                return bot.WalkToward(target, reach);
            }};
}

Goal WalkUntil(std::string name, float limit, Vec3 target, Condition done) {
    return {std::move(name), limit, [target, done = std::move(done)](PlayerBot& bot) {
                if (done(bot)) return true;
                // Arriving is not success: the result is ignored, and he keeps making for the
                // point until the condition holds.
                if (bot.HeroCanMove()) bot.WalkToward(target, 0.1f);
                return false;
            }};
}

// The way must hold at least one point, since the current one is read without a check.
Goal SprintUntil(std::string name, float limit, std::vector<Vec3> way, Condition done) {
    auto next = std::make_shared<size_t>(0);
    return {std::move(name), limit, [way = std::move(way), done = std::move(done), next](PlayerBot& bot) {
                if (done(bot)) return true;
                ButtonPad* pad = Pad();
                BaseCharacter* hero = bot.Hero();
                if (!pad || !hero || !bot.HeroCanMove()) return false;
                // Coming within 1 unit of a point passes it, and the loop can pass several close
                // points in one frame. The last point is never passed, so the index stays in range
                // and he keeps heading there until the condition holds.
                while (*next + 1 < way.size() && FlatDistance(bot.HeroPosition(), way[*next]) < 1)
                    ++*next;
                bot.WalkToward(way[*next], 0.1f);
                // The carousel turns to the sprint button while he runs; the stick keeps him going.
                if (hero->Stamina > 0 && bot.Choose(pad->SprintButton.Get())) bot.Hold(*pad->SprintButton);
                return false;
            }};
}

Goal TapObject(std::string name, float limit, std::string path, Condition done, float reach) {
    auto tries = std::make_shared<float>(0.0f);
    return {std::move(name), limit, [path, done = std::move(done), reach, tries](PlayerBot& bot) {
                if (done(bot)) return true;
                if (!bot.HeroCanMove()) return false;
                bool found = false;
                Vec3 at = PositionOf(bot, path, found);
                if (!found) return false;
                // The second lookup needs no null check: found has just shown that the path leads
                // to an active object.
                platform::Object& object = *bot.Find(path);
                // He stands beside it, seen from the camera, so that he is not in the way of the tap;
                // when he still is, he tries another side.
                Vec3 forward = bot.CameraForward();
                // The camera's forward turned a quarter turn on the floor: (0, 0, 1) gives (1, 0,
                // 0).
                Vec3 right(forward.z, 0, -forward.x);
                const Vec3 sides[] = {right, -right, forward, -forward};
                // The clock runs only while he stands in place with the tap blocked, so walking
                // time does not use up a side. At 2.5 blocked seconds the index is 2, the far side
                // from the camera; at 4 it wraps back to the first.
                int side = static_cast<int>(*tries / kSideSeconds) % 4;
                if (!bot.WalkToward(at + sides[side] * reach, 0.4f)) return false;
                if (bot.ClearTap(object))
                    bot.Tap(object);
                else
                    *tries += bot.Fixture().Dt();
                return false;
            }};
}

// Unlike TapObject he never changes sides: if the tap is blocked he just waits, so the standing
// point needs a clear view of the object.
Goal TapFrom(std::string name, float limit, std::string path, Vec3 stand, Condition done) {
    return {std::move(name), limit, [path, stand, done = std::move(done)](PlayerBot& bot) {
                if (done(bot)) return true;
                if (!bot.HeroCanMove() || !bot.WalkToward(stand, 0.5f)) return false;
                platform::Object* o = bot.Find(path);
                if (o && o->ActiveInHierarchy() && bot.ClearTap(*o)) bot.Tap(*o);
                return false;
            }};
}

Goal PressButton(std::string name, float limit, std::string path, Condition done) {
    return {std::move(name), limit, [path, done = std::move(done)](PlayerBot& bot) {
                if (done(bot)) return true;
                platform::Object* o = bot.Find(path);
                auto* rect =
                    o && o->ActiveInHierarchy() ? o->GetComponent<platform::RectTransform>() : nullptr;
                if (rect) bot.Press(*rect);
                return false;
            }};
}

Goal FightUntilDead(std::string name, float limit, std::string path) {
    auto holding = std::make_shared<float>(0.0f);
    return {std::move(name), limit, [path, holding](PlayerBot& bot) {
                platform::Object* o = bot.Find(path);
                auto* enemy = o ? o->GetComponent<BaseCharacter>() : nullptr;
                // An enemy that can no longer be found counts as dead. Past this line o is known
                // to be non-null, which the tap below relies on.
                if (!enemy || enemy->Dead) return true;
                BaseCharacter* hero = bot.Hero();
                ButtonPad* pad = Pad();
                if (!hero || !pad || !bot.HeroCanMove()) return false;
                if (!bot.Choose(pad->SwordButton.Get())) return false;
                Vec3 at = enemy->GetTransform().Position();
                // A tap that would meet the hero first is no tap: two of those open the backpack.
                if (hero->CombatTarget.Get() != enemy->TargetableObject.Get() && bot.ClearTap(*o))
                    bot.Tap(*o);
                if (FlatDistance(bot.HeroPosition(), at) > kSwingReach) {
                    *holding = 0;
                    // The hold was reset just above, so a chase never carries a half-finished
                    // press into the next swing.
                    bot.WalkToward(at, kSwingReach);
                    return false;
                }
                bot.Steer(at - bot.HeroPosition(), 0.2f);  // keeps him turned to the enemy
                // Hold the sword button a moment, then let go: the let-go swings.
                if (*holding < kSwordHoldSeconds) {
                    // Letting go is simply a frame without this call. With frames of 1/60 s, one
                    // frame of holding already exceeds 0.01 s, so held and released frames
                    // alternate.
                    bot.Hold(*pad->SwordButton);
                    *holding += bot.Fixture().Dt();
                } else {
                    *holding = 0;
                }
                return false;
            }};
}

Goal BeamAt(std::string name, float limit, std::string path, Condition done) {
    auto aiming = std::make_shared<bool>(false);
    return {std::move(name), limit, [path, done = std::move(done), aiming](PlayerBot& bot) {
                if (done(bot)) return true;
                ButtonPad* pad = Pad();
                if (!pad || !bot.HeroCanMove()) return false;
                bool found = false;
                Vec3 at = PositionOf(bot, path, found);
                if (!found) return false;
                // Once aiming he keeps the button held a little beyond the reach he walked into.
                float distance = FlatDistance(bot.HeroPosition(), at);
                // Two thresholds keep him from flickering between walking and beaming: he starts
                // within 2.4 but breaks off only beyond 3.4. At a distance of 3 he walks closer if
                // not yet aiming, and holds on if he is.
                if (distance > kBeamReach + (*aiming ? 1.0f : 0.0f)) {
                    *aiming = false;
                    // Aims for 1.92, well inside the 2.4 tested above, so that he does not stop
                    // right on the edge.
                    bot.WalkToward(at, kBeamReach * 0.8f);
                    return false;
                }
                if (!bot.Choose(pad->DuveruButton.Get())) return false;
                *aiming = true;
                bot.Steer(at - bot.HeroPosition(), 0.2f);
                bot.Hold(*pad->DuveruButton);
                return false;
            }};
}

Goal ShootAt(std::string name, float limit, std::string path, Vec3 stand, Condition done) {
    // One shot is a cycle: drawn climbs to 0.5 s with the button held, then waiting runs to 1 s
    // with it released, about 1.5 s in all. Zero in both means ready for the next draw. The hugely
    // negative tapped lets the first tap go out at once.
    struct Shooting {
        float drawn = 0;    // how long the button has been held
        float waiting = 0;  // since the let-go
        float tapped = -1e9f;
    };
    auto s = std::make_shared<Shooting>();
    return {std::move(name), limit, [path, stand, done = std::move(done), s](PlayerBot& bot) {
                if (done(bot)) return true;
                ButtonPad* pad = Pad();
                BaseCharacter* hero = bot.Hero();
                if (!pad || !hero || !bot.HeroCanMove()) return false;
                // Only between draws may he walk back to his place; walking in mid-draw would
                // return early and skip the hold, letting the shot go too soon.
                if (s->drawn == 0 && !bot.WalkToward(stand, 0.5f)) return false;
                bool found = false;
                Vec3 at = PositionOf(bot, path, found);
                if (!found) return false;
                platform::Object& o = *bot.Find(path);
                auto* target = o.GetComponent<TargetableObject>();
                // Targeting also waits until nothing is drawn. An object without a
                // TargetableObject skips the tap and is shot at by facing alone.
                if (target && hero->CombatTarget.Get() != target && s->drawn == 0 &&
                    bot.Now() - s->tapped > kRetapSeconds && bot.ClearTap(o)) {
                    bot.Tap(o);
                    s->tapped = bot.Now();
                    return false;
                }
                if (!bot.Choose(pad->SlingshotButton.Get())) return false;
                bot.Steer(at - bot.HeroPosition(), 0.05f);  // faces it without walking off
                if (s->waiting > 0) {
                    s->waiting += bot.Fixture().Dt();
                    if (s->waiting >= kShotSeconds) s->waiting = 0;
                } else if (s->drawn < kDrawSeconds) {
                    bot.Hold(*pad->SlingshotButton);
                    s->drawn += bot.Fixture().Dt();
                } else {
                    s->drawn = 0;  // let go: the shot leaves
                    // Starts at one frame's time rather than zero, because a value above zero is
                    // what marks the pause as running.
                    s->waiting = bot.Fixture().Dt();
                }
                return false;
            }};
}

// Returns false, with pixel unwritten, when the object has no rectangle or stands under no canvas.
bool PixelOf(PlayerBot& bot, platform::Object& o, platform::Vec2& pixel) {
    auto* rect = o.GetComponent<platform::RectTransform>();
    auto* canvas = o.GetComponentInParent<platform::Canvas>();
    if (!rect || !canvas) return false;
    std::array<Vec3, 4> c = rect->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle even when the
    // element is rotated.
    Vec3 mid = (c[0] + c[2]) * 0.5f;
    if (!canvas->ScreenSpace()) return bot.ScreenPoint(mid, pixel);
    // On a screen-space canvas the corners are already in pixels, so no camera projection is
    // needed.
    pixel = {mid.x, mid.y};
    return true;
}

DuveruRecticle* GadgetSelector() {
    UIManager* ui = UIManager::Current();
    return ui && ui->GamePanel ? ui->GamePanel->DuveruRecticle.Get() : nullptr;
}

Goal ChooseMode(std::string name, float limit, DuveruMode mode) {
    auto last = std::make_shared<float>(-1e9f);
    return {std::move(name), limit, [mode, last](PlayerBot& bot) {
                ButtonPad* pad = Pad();
                DuveruRecticle* modes = GadgetSelector();
                if (!pad || !modes || !bot.HeroCanMove()) return false;
                if (!bot.Choose(pad->DuveruButton.Get())) return false;
                // Tested ahead of the one-second wait, so success is seen on the first frame the
                // selector has closed on the right mode.
                if (modes->Mode == mode && !modes->ShowingAll) return true;
                if (bot.Now() - *last < kChooseEvery) return false;
                // Options are told apart by their sprite; every mode other than MindControl is
                // looked up by the push-pull one.
                const std::string& sprite =
                    mode == DuveruMode::MindControl ? modes->MindControlSprite : modes->PushPullSprite;
                // The centre button is the default press. It opens a closed selector, and the
                // matching option replaces it once the options show, so a choice normally takes
                // two presses a second apart.
                CustomButton* press = modes->CurrentButton.Get();
                if (modes->ShowingAll)
                    for (const auto& option : modes->PowerOptions)
                        if (option && option->Image && option->Image->GetSprite() == sprite &&
                            option->GetObject().ActiveInHierarchy())
                            press = option.Get();
                platform::Vec2 pixel;
                if (press && PixelOf(bot, press->GetObject(), pixel)) bot.TapAt(pixel);
                *last = bot.Now();
                return false;
            }};
}

}  // namespace vovo::story
