// SelectorOption: what the ammunition wheel and the gadget-mode wheel do to their option buttons: the
// picture, the badge (the option's first child: an image and a count label), the colours, growing and
// shrinking, and the centre swap.
#pragma once

#include <string>

#include "platform/core/Math.h"

class CustomButton;

namespace selector {

inline const platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline const platform::Color kWhite{1, 1, 1, 1};
inline const platform::Color kLightRed{1, 103.0f / 255, 103.0f / 255, 1};
inline const platform::Color kClear{0, 0, 0, 0};
inline constexpr float kCentreSpeedPos = 10;

std::string Sprite(const CustomButton& option);
void SetSprite(CustomButton& option, const std::string& sprite);
// The option's picture, its badge's image and its badge's label.
void Paint(CustomButton& option, const platform::Color& image, const platform::Color& badge,
           const platform::Color& text);
void SetBadgeText(CustomButton& option, const std::string& text);
// The first label on the option or below it.
void SetFirstLabel(CustomButton& option, const std::string& text);
void ScaleUp(CustomButton* option, bool instant = false);
void ScaleDown(CustomButton* option, bool instant);
void SetSpeedPos(CustomButton* option, float speed);
// The chosen button takes the centre's place and the centre button the chosen one's; instant also
// swaps where they stand now.
void SwapPlaces(CustomButton* centre, CustomButton* chosen, bool instant);

}  // namespace selector
