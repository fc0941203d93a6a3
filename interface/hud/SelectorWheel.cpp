/*
 * Applies the single-button steps of SelectorOption to a whole set of options, arms and a centre.
 * It owns none of them: the centre is a reference, so Choose changes the lender's field even
 * though it is const.
 */
#include "interface/hud/SelectorWheel.h"

#include "interface/controls/CustomButton.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/SelectorOption.h"

namespace selector {

AnimatedUIElement* SelectorWheel::ArmTo(size_t i) const {
    // Option 3 uses arms[2]. Testing i first matters because 0 - 1 would wrap round in size_t.
    return i > 0 && i - 1 < arms.size() ? arms[i - 1].Get() : nullptr;
}

void SelectorWheel::ScaleUpOption(size_t i) const {
    ScaleUp(i < options.size() ? options[i].Get() : nullptr);
    if (AnimatedUIElement* arm = ArmTo(i)) arm->ScaleUp();
}

void SelectorWheel::ScaleUpAll() const {
    for (size_t i = 0; i < options.size(); ++i)
        ScaleUpOption(i);
}

void SelectorWheel::ScaleDownAll(bool instant) const {
    for (const auto& option : options)
        ScaleDown(option.Get(), instant);
    for (const auto& arm : arms)
        if (arm) arm->ScaleDown(instant);
    // Comes last because the centre button may be one of the options just shrunk.
    ScaleUp(centre.Get(), true);
}

void SelectorWheel::HoldCentre() const {
    SetSpeedPos(centre.Get(), 0);
}

void SelectorWheel::ReleaseCentre() const {
    SetSpeedPos(centre.Get(), kCentreSpeedPos);
}

void SelectorWheel::Choose(CustomButton* chosen, bool instant) const {
    CustomButton* previous = centre.Get();
    centre = chosen;
    SwapPlaces(previous, chosen, instant);
}

}  // namespace selector
