// StaminaBar: the bar among the hero's children that shows his stamina. The hero's character feeds
// it every frame; it grows into view as soon as stamina is spent and shrinks away once it is full.
// Reads from the scene: Front, Back; its own AnimatedUIElement. Offers: SetValue, Show, Hide.
#pragma once

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class StaminaBar final : public platform::Component {
public:
    platform::Ref<platform::Image> Front;
    platform::Ref<platform::Image> Back;
    bool IsShowing = false;

    // The caller passes 0..1; the front image is 1.44 wide at 1.
    void SetValue(float value);
    float Value() const { return currentValueClamped; }
    void Show();
    void Hide();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<StaminaBar>& t);

private:
    platform::Ref<AnimatedUIElement> animatedUiElem;
    platform::Ref<platform::RectTransform> frontRectTransform;
    float maxWidth = 1.44f;
    float currentValueClamped = 1;
    // The value the front was last sized to: a full bar at rest is not sized again every frame.
    bool sized = false;
    float sizedTo = 0;
};
