/*
 * Turns touch points into movement axes and draws the knob and stick to match. GetCurrentPosition
 * takes the points that fall on the pad out of the caller's list, measures the pad's radius again
 * and watches for a double tap, which makes the hero roll. SetJoystick draws a position supplied
 * by the caller, using the radius last measured, and gives way to a finger.
 */
#include "interface/controls/DPad.h"

#include <algorithm>
#include <cmath>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Dropping the height first keeps a tilted camera from shortening the ground direction.
Vec3 FlatNormalized(Vec3 v) {
    v.y = 0;
    return platform::math::Normalized(v);
}

constexpr float kRadToDeg = 57.29578f;

}  // namespace

void DPad::OnStart() {
    animatedUIElem = GetComponent<AnimatedUIElement>();
    padRect = GetComponent<platform::RectTransform>();
    if (platform::Image* knob = JoystickImage.Get()) knobRect = knob->GetComponent<platform::RectTransform>();
}

float DPad::Width() const {
    AnimatedUIElement* e = animatedUIElem.Get();
    return e ? e->Width() : 0;
}

void DPad::Hide(float widthMult) {
    if (AnimatedUIElement* e = animatedUIElem.Get()) e->SlideLeft(widthMult);
}

void DPad::Show(float widthMult) {
    if (AnimatedUIElement* e = animatedUIElem.Get()) e->SlideRight(widthMult);
}

// The knob and the stick are written only when they move, so that a pad at rest lays out nothing.
void DPad::SetKnob(Vec2 anchored) {
    platform::RectTransform* knob = knobRect.Get();
    if (!knob) return;
    const Vec2 clamped = platform::math::ClampMagnitude(anchored, 110);
    if (knob->AnchoredPosition() != clamped) knob->SetAnchoredPosition(clamped);
}

void DPad::SetStickAngle(float degrees) {
    platform::Image* stick = JoystickStickImage.Get();
    if (!stick) return;
    platform::Transform& t = stick->GetTransform();
    const platform::Quat turn = glm::normalize(platform::math::AngleAxis(degrees, Vec3(0, 0, 1)));
    if (t.LocalRotation() != turn) t.SetLocalRotation(turn);
}

Vec2 DPad::GetCurrentPosition(std::vector<Vec2>& inputPoints) {
    lastIsPressed = IsPressed;
    std::vector<Vec2> claimed;
    Vec2 axes(0);

    Vec2 centre(0);
    if (platform::RectTransform* rect = padRect.Get()) {
        auto c = rect->WorldCorners();
        // Half the pad's width: corners at x 100 and 300 give 100.
        radius = std::abs(c[0].x - c[3].x) * 0.5f;
        Vec3 pivot = GetTransform().Position();
        centre = Vec2(pivot.x, pivot.y);
    }

    IsPressed = false;
    for (const Vec2& point : inputPoints) {
        Vec2 d = point - centre;
        // Touches up to a fifth outside the pad still count. A radius of 0 passes over every
        // point, so the divisions below are not reached with it.
        if (glm::length(d) >= radius * 1.2f) continue;
        claimed.push_back(point);
        IsPressed = true;
        // With radius 100, a finger 50 to the right puts the knob at 100; one at 80 gives 160,
        // which SetKnob cuts to 110.
        SetKnob(d / radius * 200.0f);
        // A finger exactly on the centre has no direction; the stick then points straight up.
        float a = d.x == 0 && d.y == 0 ? 0.0f : std::atan(d.y / d.x) * kRadToDeg;
        // The arctangent covers only half a circle, so the side picks the offset: right gives 0 -
        // 90 = -90, left 0 + 90 = 90, straight up 90 - 90 = 0.
        SetStickAngle(a + (d.x >= 0 ? -90.0f : 90.0f));
        // Full deflection comes at about two thirds of the radius. With several fingers on the
        // pad, the last one sets the axes.
        axes = platform::math::ClampMagnitude(d / (radius * 0.667f), 1);
    }

    // Removed after the loop, because erasing inside it would invalidate its iterators.
    for (const Vec2& p : claimed) {
        auto it = std::find(inputPoints.begin(), inputPoints.end(), p);
        if (it != inputPoints.end()) inputPoints.erase(it);
    }

    if (!IsPressed) SetKnob(Vec2(0));

    // Two releases less than 0.5 s apart make a roll. The axes are already zero on release, so the
    // direction comes from the last pressed frame, relative to the camera.
    if (lastIsPressed && !IsPressed) {
        double now = platform::Time::RealtimeSinceStartup();
        if (now - lastLetGo < 0.5) {
            BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
            platform::Camera* cam = platform::Camera::Main();
            if (hero && cam) {
                platform::Transform& ct = cam->GetTransform();
                Vec3 dir =
                    FlatNormalized(ct.Right()) * lastAxes.x + FlatNormalized(ct.Forward()) * lastAxes.y;
                hero->RollDirection = platform::math::Normalized(dir);
                hero->Roll();
            }
        }
        lastLetGo = now;
    }

    if (IsPressed) lastAxes = axes;
    return axes;
}

void DPad::SetJoystick(Vec2 pos) {
    if (IsPressed) return;
    Vec2 p = pos * radius;
    // The radius cancels out: 0.5 puts the knob at 100 either way, and the second form avoids
    // dividing by 0 before the pad is measured.
    SetKnob(radius != 0 ? p / radius * 200.0f : pos * 200.0f);
    // The tiny offset keeps a centred stick from dividing 0 by 0.
    float a = std::atan(p.y / (p.x + 0.000001f)) * kRadToDeg;
    SetStickAngle(a + (p.x >= 0 ? -90.0f : 90.0f));
}
