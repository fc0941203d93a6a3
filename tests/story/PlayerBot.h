// PlayerBot: plays the game through the input backend only, as a player at the screen would. Each
// frame it looks at the world (where things stand, the screen through the main camera, which panels
// show) and puts touches on the scripted input: a finger on the virtual stick toward the next corner
// of a path it asks the navigation mesh for, taps on the screen points of objects, presses on HUD
// buttons. It never writes a game field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "tests/support/SceneFixture.h"

class BaseCharacter;
class CustomButton;
namespace platform {
class Object;
class RectTransform;
}  // namespace platform

namespace vovo::story {

class PlayerBot {
public:
    explicit PlayerBot(test::SceneFixture& f) : f_(f) {}

    // One frame: this frame's touches go to the input backend, then the world steps.
    void Frame();
    test::SceneFixture& Fixture() { return f_; }
    float Now() const;

    // ---- what the player sees ----
    BaseCharacter* Hero() const;
    platform::Vec3 HeroPosition() const;
    bool HeroCanMove() const;  // the controls are up and he is not held by a cut scene
    bool StickShowing() const;
    bool DialogShowing() const;
    std::string Scene() const;
    platform::Object* Find(const std::string& path) const;
    // The pixel where a world point shows; false when it lies behind the camera or off screen.
    // The camera's forward along the ground.
    platform::Vec3 CameraForward() const;
    bool ScreenPoint(const platform::Vec3& world, platform::Vec2& pixel) const;

    // ---- the stick ----
    // Walks toward a point along the navigation mesh; true once within reach of it.
    bool WalkToward(const platform::Vec3& target, float reach);
    // The same while an optional talk's chat button is offered (the action buttons refuse touches
    // then, the stick does not): out of the volume of a talk he does not want.
    bool WalkTowardPastTheChat(const platform::Vec3& target, float reach);
    // Pushes the stick so that the hero walks (and so faces) along a flat world direction.
    void Steer(const platform::Vec3& direction, float strength = 1);
    // The finger stays on the stick at its centre: no movement and no let-go (two let-gos roll him).
    void CentreStick();

    // ---- taps and buttons ----
    // A tap on the screen point of an object (its collider's centre); false when it is not on screen.
    bool Tap(platform::Object& object);
    void TapAt(const platform::Vec2& pixel);
    // True when a tap on the object would reach it (no character or door in the way of the tap).
    bool ClearTap(platform::Object& object) const;
    // The same for a tap at a world point of the object.
    bool ClearTapAt(platform::Object& object, const platform::Vec3& at) const;
    // A press and let-go of a UI element, at its centre.
    void Press(platform::RectTransform& rect);
    // Holds a HUD button this frame (a held action button winds up; letting it go strikes).
    void Hold(CustomButton& button);
    // Turns the action carousel with its switch button until this button is the one shown;
    // true once it is.
    bool Choose(CustomButton* button);

    // What holds the hero, for a failure message: health, whether he may move, the controls, a talk.
    std::string State() const;
    // The last lines of the log, for a failure message.
    std::string LastLogLines(size_t count) const;

private:
    void ApplyStick();
    void OpenDoorAhead(const platform::Vec3& direction);

    test::SceneFixture& f_;
    // The stick finger.
    bool stickDown_ = false;
    platform::Vec2 stickAxes_{0};
    bool stickWanted_ = false;
    bool stickPastChat_ = false;
    double lastLetGo_ = -1e9;
    // The tap finger: down for one frame, then up.
    bool tapPending_ = false;
    bool tapDown_ = false;
    platform::Vec2 tapAt_{0};
    // The held button finger.
    bool holdWanted_ = false;
    bool holdDown_ = false;
    platform::Vec2 holdAt_{0};
    float switchWait_ = 0;
};

}  // namespace vovo::story
