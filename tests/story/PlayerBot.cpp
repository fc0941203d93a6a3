/*
 * Turns wishes such as walk, tap or hold into scripted touches for a story test. Calls like
 * WalkToward, Press and Hold touch nothing themselves: they record what is wanted, and Frame then
 * sends the finger events and steps the fixture once. Stick and hold wishes are cleared at the end
 * of that frame, so a caller renews them before each Frame, while a tap is queued and plays out
 * over two frames. State is read back from the running game, through the hero, the panel, the
 * camera and the log.
 */
#include "tests/story/PlayerBot.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/screens/InventoryManager.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "world/conversations/ConversationManager.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"

using platform::Vec2;
using platform::Vec3;

namespace vovo::story {

namespace {
// Separate finger ids let the stick, a tap and a held button be down in the same frame.
constexpr int kStickFinger = 0;
constexpr int kTapFinger = 1;
constexpr int kHoldFinger = 2;
constexpr double kLetGoGap = 0.6;     // a second let-go sooner than 0.5 s would roll him
constexpr float kSwitchPause = 0.3f;  // between presses of the carousel's switch button
constexpr float kDoorReach = 2.5f;
constexpr float kTapRadius = 1;  // the game's tap cast
constexpr float kTapLength = 200;

// Drops the height and scales to length one; a vector that is vertical or nearly zero gives zero,
// which callers treat as no direction.
Vec3 Flat(Vec3 v) {
    v.y = 0;
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

// Reads the pivot, so it is the middle only for a rect whose pivot lies there. The x and y are
// used directly as touch pixels.
Vec2 Centre(platform::RectTransform& rect) {
    Vec3 p = rect.PivotWorldPosition();
    return {p.x, p.y};
}

GamePanel* Panel() {
    UIManager* ui = UIManager::Current();
    return ui ? ui->GamePanel.Get() : nullptr;
}
}  // namespace

float PlayerBot::Now() const {
    return static_cast<float>(f_.World().GetTime().Now);
}

BaseCharacter* PlayerBot::Hero() const {
    return GameManager::CurrentPlayerCharacter.Get();
}

// With no hero this is the origin, not an error, so a caller that must tell the two apart checks
// Hero first.
Vec3 PlayerBot::HeroPosition() const {
    BaseCharacter* hero = Hero();
    return hero ? hero->GetTransform().Position() : Vec3(0);
}

// A panel can be on screen and still refuse touches; the stick counts as showing only when it
// would also accept them.
bool PlayerBot::StickShowing() const {
    GamePanel* panel = Panel();
    return panel && panel->IsShowing() && !panel->RefusesPoints();
}

bool PlayerBot::HeroCanMove() const {
    BaseCharacter* hero = Hero();
    return hero && hero->CanMove && !hero->Dead && StickShowing();
}

bool PlayerBot::DialogShowing() const {
    return ConversationManager::ConversationRunning;
}

std::string PlayerBot::Scene() const {
    return f_.World().ActiveSceneName();
}

platform::Object* PlayerBot::Find(const std::string& path) const {
    return f_.World().Find(path);
}

Vec3 PlayerBot::CameraForward() const {
    platform::Camera* cam = platform::Camera::Main();
    return cam ? Flat(cam->GetTransform().Forward()) : Vec3(0, 0, 1);
}

// Leaves pixel untouched when it returns false, so the result must be checked first.
bool PlayerBot::ScreenPoint(const Vec3& world, Vec2& pixel) const {
    platform::Camera* cam = platform::Camera::Main();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(world);
    // A point behind the camera can still project to x and y inside the screen, so depth is tested
    // before them.
    if (s.z <= 0) return false;
    if (s.x < 0 || s.y < 0 || s.x > cam->PixelWidth() || s.y > cam->PixelHeight()) return false;
    pixel = {s.x, s.y};
    return true;
}

// ---- the stick ------------------------------------------------------------------------------

bool PlayerBot::WalkTowardPastTheChat(const Vec3& target, float reach) {
    // Lets ApplyStick push the stick while the panel shows but refuses touches. Frame clears the
    // flag, so this too is called anew for each frame.
    stickPastChat_ = true;
    return WalkToward(target, reach);
}

// One frame's worth of walking: call it before each Frame until it returns true. Reach is measured
// on the ground, so a target on another floor straight above counts as reached.
bool PlayerBot::WalkToward(const Vec3& target, float reach) {
    Vec3 from = HeroPosition();
    Vec3 d = target - from;
    d.y = 0;
    if (glm::length(d) <= reach) {
        CentreStick();
        return true;
    }
    auto* nav = f_.World().GetModule<platform::NavigationWorld>();
    std::vector<Vec3> corners;
    Vec3 next = target;
    // Without a usable path he heads straight for the target.
    if (nav && nav->CalculatePath(from, target, &corners) != platform::PathStatus::Invalid)
        for (const Vec3& c : corners) {
            Vec3 step = c - from;
            step.y = 0;
            // The path begins at his own feet, and steering at a corner he already stands on would
            // give no direction. With corners 0, 0.2 and 4 units away, the third is chosen.
            if (glm::length(step) > 0.3f) {
                next = c;
                break;
            }
        }
    OpenDoorAhead(next - from);
    Steer(next - from);
    return false;
}

// A closed door close ahead on the way gets a tap, as a player opens it.
void PlayerBot::OpenDoorAhead(const Vec3& direction) {
    Vec3 from = HeroPosition();
    Vec3 ahead = Flat(direction);
    for (Door* door : f_.World().FindObjectsOfType<Door>()) {
        // Doors marked Teleport are left alone here.
        if (door->IsOpen() || door->Teleport) continue;
        Vec3 d = door->GetTransform().Position() - from;
        if (std::abs(d.y) > 1.5f) continue;
        d.y = 0;
        float distance = glm::length(d);
        // Beyond half a unit the door must lie within about 72 degrees of the way (cosine 0.3);
        // nearer than that its direction says little, so it is not tested.
        if (distance > kDoorReach || (distance > 0.5f && glm::dot(d / distance, ahead) < 0.3f)) continue;
        // He often stands between the camera and the door: a tap on him would be his own (two open
        // the backpack), so the tap goes to a part of the door that shows beside or above him.
        if (auto* collider = door->GetObject().GetComponent<platform::Collider>()) {
            platform::Bounds b = collider->Bounds();
            Vec3 e = b.Extents();
            // The longer horizontal side is the door's width. Extents of (1, 2, 0.1) give tries at
            // x 0, 0.7 and -0.7 from the centre, first at mid height, then 1.4 higher.
            Vec3 wide = e.x > e.z ? Vec3(e.x, 0, 0) : Vec3(0, 0, e.z);
            for (float up : {0.0f, 0.7f})
                for (float side : {0.0f, 0.7f, -0.7f}) {
                    Vec3 at = b.Center + wide * side + Vec3(0, e.y * up, 0);
                    if (ClearTapAt(door->GetObject(), at)) {
                        Vec2 pixel;
                        if (ScreenPoint(at, pixel)) TapAt(pixel);
                        return;
                    }
                }
        }
    }
}

// Splits a world direction into the camera's right and forward, since the stick is read relative
// to the view. Facing +z with +x to the right, (3, 0, 4) becomes (0.6, 0.8), or (0.3, 0.4) at
// strength 0.5.
void PlayerBot::Steer(const Vec3& direction, float strength) {
    stickWanted_ = true;
    platform::Camera* cam = platform::Camera::Main();
    Vec3 d = Flat(direction);
    if (!cam || d == Vec3(0)) {
        stickAxes_ = Vec2(0);
        return;
    }
    Vec3 right = Flat(cam->GetTransform().Right());
    Vec3 forward = Flat(cam->GetTransform().Forward());
    Vec2 axes(glm::dot(d, right), glm::dot(d, forward));
    float l = glm::length(axes);
    stickAxes_ = l > 1e-5f ? axes / l * std::clamp(strength, 0.0f, 1.0f) : Vec2(0);
}

// Keeps the finger down at the middle instead of lifting it, so stopping does not count as a
// let-go.
void PlayerBot::CentreStick() {
    stickWanted_ = true;
    stickAxes_ = Vec2(0);
}

void PlayerBot::ApplyStick() {
    GamePanel* panel = Panel();
    DPad* dpad = panel ? panel->DPad.Get() : nullptr;
    platform::RectTransform* rect = dpad ? dpad->GetComponent<platform::RectTransform>() : nullptr;
    // While the controls are away a held finger would be a tap on the scene: lift it, but never
    // twice within the roll's half second.
    bool want = stickWanted_ && rect && (StickShowing() || (stickPastChat_ && panel->IsShowing()));
    auto& input = f_.Input();
    double now = f_.World().GetTime().Now;
    if (!want) {
        // Until the gap has passed, the finger stays down where it last was. After the last
        // steering call, it may take a little over 0.6 s of frames to lift.
        if (stickDown_ && now - lastLetGo_ > kLetGoGap) {
            input.TouchUp(kStickFinger);
            stickDown_ = false;
            lastLetGo_ = now;
        }
        return;
    }
    auto corners = rect->WorldCorners();
    float radius = std::abs(corners[0].x - corners[3].x) * 0.5f;
    // Full push lands two thirds of the way out: on a stick 300 pixels wide the radius is 150 and
    // the finger sits about 100 from the middle.
    Vec2 at = Centre(*rect) + stickAxes_ * radius * 0.667f;
    if (!stickDown_) {
        input.TouchDown(kStickFinger, at);
        stickDown_ = true;
    } else {
        input.TouchMove(kStickFinger, at);
    }
}

// ---- taps and buttons -----------------------------------------------------------------------

bool PlayerBot::Tap(platform::Object& object) {
    Vec3 at = object.GetTransform().Position();
    if (auto* collider = object.GetComponent<platform::Collider>()) at = collider->Bounds().Center;
    Vec2 pixel;
    if (!ScreenPoint(at, pixel)) return false;
    TapAt(pixel);
    return true;
}

// The game's tap is a fat cast that serves characters and doors before items: the tap is clear when
// nothing of those but the object itself lies along it.
bool PlayerBot::ClearTap(platform::Object& object) const {
    Vec3 at = object.GetTransform().Position();
    if (auto* collider = object.GetComponent<platform::Collider>()) at = collider->Bounds().Center;
    return ClearTapAt(object, at);
}

// Also false for a point off screen, so a true result means ScreenPoint will succeed for it.
bool PlayerBot::ClearTapAt(platform::Object& object, const Vec3& at) const {
    Vec2 pixel;
    platform::Camera* cam = platform::Camera::Main();
    if (!cam || !ScreenPoint(at, pixel)) return false;
    platform::Ray ray = cam->ScreenPointToRay(pixel);
    for (const auto& hit :
         platform::Physics::SphereCastAll(ray.Origin, kTapRadius, ray.Direction, kTapLength,
                                          platform::Layers::kAll, platform::QueryTriggers::Ignore)) {
        platform::Object& o = hit.Object();
        if (&o == &object) continue;
        if (o.GetComponent<BaseCharacter>() || o.GetComponent<Door>() || o.GetComponent<DoorBarricade>())
            return false;
    }
    return true;
}

void PlayerBot::TapAt(const Vec2& pixel) {
    // One tap at a time: a request made while another is queued or down is dropped, not saved, so
    // callers repeat it.
    if (tapPending_ || tapDown_) return;
    tapPending_ = true;
    tapAt_ = pixel;
}

void PlayerBot::Press(platform::RectTransform& rect) {
    TapAt(Centre(rect));
}

void PlayerBot::Hold(CustomButton& button) {
    if (!button.ButtonRect) return;
    holdWanted_ = true;
    holdAt_ = Centre(*button.ButtonRect);
}

// Steps the carousel one press at a time until the wanted button is the active one. Call it every
// frame until it returns true; the pause gives each press time to act before the next.
bool PlayerBot::Choose(CustomButton* button) {
    GamePanel* panel = Panel();
    ButtonPad* pad = panel ? panel->ButtonPad.Get() : nullptr;
    if (!pad || !button) return false;
    if (pad->ActiveButton.Get() == button) return true;
    if (Now() < switchWait_ || !pad->ChangeWeaponButton || !pad->ChangeWeaponButton->ButtonRect) return false;
    Press(*pad->ChangeWeaponButton->ButtonRect);
    switchWait_ = Now() + kSwitchPause;
    return false;
}

// ---- the frame ------------------------------------------------------------------------------

void PlayerBot::Frame() {
    auto& input = f_.Input();
    ApplyStick();
    // Down goes out in one frame and up in the next, so the game sees the finger for a full step.
    if (tapDown_) {
        input.TouchUp(kTapFinger);
        tapDown_ = false;
    } else if (tapPending_) {
        input.TouchDown(kTapFinger, tapAt_);
        tapPending_ = false;
        tapDown_ = true;
    }
    if (holdWanted_) {
        if (holdDown_)
            input.TouchMove(kHoldFinger, holdAt_);
        else
            input.TouchDown(kHoldFinger, holdAt_);
        // The finger stays down as long as Hold is called before each Frame, and lifts in the
        // first frame without it.
        holdDown_ = true;
    } else if (holdDown_) {
        input.TouchUp(kHoldFinger);
        holdDown_ = false;
    }
    // Cleared after the touches are sent and before the step, so a wish lasts exactly one frame.
    stickWanted_ = false;
    stickPastChat_ = false;
    holdWanted_ = false;
    f_.Step();
}

std::string PlayerBot::State() const {
    BaseCharacter* hero = Hero();
    if (!hero) return "(no hero)";
    GamePanel* panel = Panel();
    return "(health " + std::to_string(static_cast<int>(hero->Health)) + (hero->Dead ? ", dead" : "") +
           (hero->CanMove ? "" : ", held") + (panel && panel->IsShowing() ? "" : ", controls hidden") +
           (panel && panel->RefusesPoints() ? ", controls refuse touches" : "") +
           (DialogShowing() ? ", a talk runs" : "") +
           (InventoryManager::Current() && InventoryManager::Current()->IsShowing() ? ", the backpack is open"
                                                                                    : "") +
           ")";
}

std::string PlayerBot::LastLogLines(size_t count) const {
    const auto& lines = f_.Log().Lines();
    std::string out;
    // The size is compared before subtracting because size_t would wrap below zero: 20 lines with
    // a count of 15 start at 5, and 10 lines start at 0.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += "  " + lines[i].Text + "\n";
    return out;
}

}  // namespace vovo::story
