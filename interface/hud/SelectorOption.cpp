/*
 * Finds the parts of an option button by component lookup and changes them. A missing image,
 * badge, label or easing element is skipped without an error, so partly built options can be
 * passed in. The scaling, speed and swap functions also accept a null button, while those taking a
 * reference need a real one.
 */
#include "interface/hud/SelectorOption.h"

#include "interface/controls/CustomButton.h"
#include "interface/easing/AnimatedUIElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace selector {
namespace {

platform::Object* Badge(const CustomButton& option) {
    platform::Transform& t = option.GetTransform();
    return t.ChildCount() > 0 ? &t.GetChild(0) : nullptr;
}

AnimatedUIElement* Easing(CustomButton* option) {
    return option ? option->GetComponent<AnimatedUIElement>() : nullptr;
}

}  // namespace

// An option without an image yields an empty string, the same as an image whose sprite is empty.
std::string Sprite(const CustomButton& option) {
    auto* image = option.GetComponent<platform::Image>();
    return image ? image->GetSprite() : std::string();
}

void SetSprite(CustomButton& option, const std::string& sprite) {
    if (auto* image = option.GetComponent<platform::Image>()) image->SetSprite(sprite);
}

void Paint(CustomButton& option, const platform::Color& image, const platform::Color& badge,
           const platform::Color& text) {
    if (auto* picture = option.GetComponent<platform::Image>()) picture->SetColor(image);
    platform::Object* b = Badge(option);
    // The option's own picture is already coloured by now; only the badge's image and label are
    // left out.
    if (!b) return;
    if (auto* badgeImage = b->GetComponent<platform::Image>()) badgeImage->SetColor(badge);
    if (auto* label = b->GetComponentInChildren<platform::Text>(true)) label->SetColor(text);
}

void SetBadgeText(CustomButton& option, const std::string& text) {
    platform::Object* b = Badge(option);
    if (auto* label = b ? b->GetComponentInChildren<platform::Text>(true) : nullptr) label->Value = text;
}

void SetFirstLabel(CustomButton& option, const std::string& text) {
    if (auto* label = option.GetObject().GetComponentInChildren<platform::Text>(true)) label->Value = text;
}

void ScaleUp(CustomButton* option, bool instant) {
    if (AnimatedUIElement* e = Easing(option)) e->ScaleUp(instant);
}

void ScaleDown(CustomButton* option, bool instant) {
    if (AnimatedUIElement* e = Easing(option)) e->ScaleDown(instant);
}

void SetSpeedPos(CustomButton* option, float speed) {
    if (AnimatedUIElement* e = Easing(option)) e->SpeedPos = speed;
}

void SwapPlaces(CustomButton* centre, CustomButton* chosen, bool instant) {
    // Choosing the button that is already in the centre changes nothing.
    if (!centre || !chosen || centre == chosen) return;
    platform::Transform& a = centre->GetTransform();
    platform::Transform& b = chosen->GetTransform();
    // Both positions are read before either is written. With the centre at x 0 and the chosen
    // button at x 3, the targets become 3 and 0; without the copies, the instant branch would put
    // both buttons on the same spot.
    platform::Vec3 centreAt = a.Position(), chosenAt = b.Position();
    if (AnimatedUIElement* e = Easing(centre)) e->SetTargetPosition(chosenAt);
    if (AnimatedUIElement* e = Easing(chosen)) e->SetTargetPosition(centreAt);
    if (!instant) return;
    a.SetPosition(chosenAt);
    b.SetPosition(centreAt);
}

}  // namespace selector
