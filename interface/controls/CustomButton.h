// CustomButton: the component on each action button. It caches the button's rectangle, easing
// element and image when it starts, keeps the image's rest colour, and flashes between two reds
// while a wind-up is full. Reads from the scene: the flash colours; RectTransform, AnimatedUIElement
// and Image on its object. Offers: FlashColor, ClearFlash and the cached parts to the game panel.
#pragma once

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class CustomButton final : public platform::Component {
public:
    platform::Ref<platform::RectTransform> ButtonRect;
    platform::Ref<::AnimatedUIElement> AnimatedUIElement;
    platform::Ref<platform::Image> Image;
    platform::Color PrimaryFlashColor{0.7f, 0, 0, 1};
    platform::Color SecondaryFlashColor{1, 0, 0, 1};
    platform::Color NormalColor{1, 1, 1, 1};
    bool IsFlashing = false;

    void FlashColor();
    void ToggleFlashColor();
    void ClearFlash();
    void SetColor(const platform::Color& c);

    void OnStart() override;

    static void Describe(platform::TypeInfo<CustomButton>& t);
};
