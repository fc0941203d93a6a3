// DPad: the virtual stick in the lower left. It claims the touches that land on it, turns the
// finger's offset from its centre into the hero's movement axes, moves its knob, points its stick
// image at the finger, and rolls the hero when it is let go twice within half a second of real time.
// Reads from the scene: JoystickImage (the knob), JoystickStickImage; its own RectTransform and
// AnimatedUIElement. Offers: GetCurrentPosition and SetJoystick to the UI manager, Width, Hide
// and Show to the game panel, and IsPressed to the camera turns.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"

class AnimatedUIElement;
namespace platform {
class RectTransform;
}  // namespace platform

class DPad final : public platform::Component {
public:
    platform::Ref<platform::Image> JoystickImage;
    platform::Ref<platform::Image> JoystickStickImage;
    // The stick holds at least one point this frame.
    static inline bool IsPressed = false;

    static void ResetStatics() { IsPressed = false; }

    float Width() const;
    void Hide(float widthMult);
    void Show(float widthMult);
    // The axes from this frame's points; the points the stick claims are taken out of the list.
    platform::Vec2 GetCurrentPosition(std::vector<platform::Vec2>& inputPoints);
    // Shows axes from elsewhere (the keyboard) on the knob while no finger holds the stick.
    void SetJoystick(platform::Vec2 pos);

    void OnStart() override;

    static void Describe(platform::TypeInfo<DPad>& t) {
        t.Summary("The virtual stick in the lower left.");
        t.Field("JoystickImage", &DPad::JoystickImage);
        t.Field("JoystickStickImage", &DPad::JoystickStickImage);
    }

private:
    void SetKnob(platform::Vec2 anchored);
    void SetStickAngle(float degrees);

    platform::Ref<AnimatedUIElement> animatedUIElem;
    platform::Ref<platform::RectTransform> padRect;
    platform::Ref<platform::RectTransform> knobRect;
    float radius = 0;
    // No release yet: the first let-go after start-up must never count as the second of a pair.
    double lastLetGo = -std::numeric_limits<double>::infinity();
    bool lastIsPressed = false;
    platform::Vec2 lastAxes{0};
};
