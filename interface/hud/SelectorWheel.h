// SelectorWheel: what the ammunition wheel and the gadget-mode wheel do with their options, the arms
// between them and the centre button: growing the options out, shrinking them back under the centre,
// holding the centre still while the wheel is away, and swapping a choice into the centre. Each wheel
// keeps its own fields and lends them for the call.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

class AnimatedUIElement;
class CustomButton;

namespace selector {

class SelectorWheel {
public:
    SelectorWheel(const std::vector<platform::Ref<CustomButton>>& options,
                  const std::vector<platform::Ref<AnimatedUIElement>>& arms,
                  platform::Ref<CustomButton>& centre)
        : options(options), arms(arms), centre(centre) {}

    // The arm that leads out to option i; the first option sits on the centre and has none.
    AnimatedUIElement* ArmTo(size_t i) const;
    // Option i grows out, with its arm.
    void ScaleUpOption(size_t i) const;
    void ScaleUpAll() const;
    // Every option and arm shrinks away; the centre button stands at full size at once.
    void ScaleDownAll(bool instant) const;
    // The centre button stops following its place while the wheel is away, and follows it again.
    void HoldCentre() const;
    void ReleaseCentre() const;
    // The chosen button becomes the centre and the centre button takes the chosen one's place.
    void Choose(CustomButton* chosen, bool instant) const;

private:
    const std::vector<platform::Ref<CustomButton>>& options;
    const std::vector<platform::Ref<AnimatedUIElement>>& arms;
    platform::Ref<CustomButton>& centre;
};

}  // namespace selector
