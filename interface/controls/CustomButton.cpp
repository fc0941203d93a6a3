/*
 * Flashes the button by swapping its image colour on a repeating timer, then puts back the rest
 * colour that OnStart read from the image.
 */
#include "interface/controls/CustomButton.h"

#include "interface/easing/AnimatedUIElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void CustomButton::Describe(platform::TypeInfo<CustomButton>& t) {
    t.Summary("The component on each action button.");
    t.Field("PrimaryFlashColor", &CustomButton::PrimaryFlashColor);
    t.Field("SecondaryFlashColor", &CustomButton::SecondaryFlashColor);
    t.Method("FlashColor", &CustomButton::FlashColor);
    t.Method("ToggleFlashColor", &CustomButton::ToggleFlashColor);
    t.Method("ClearFlash", &CustomButton::ClearFlash);
}

void CustomButton::OnStart() {
    ButtonRect = GetComponent<platform::RectTransform>();
    AnimatedUIElement = GetComponent<::AnimatedUIElement>();
    Image = GetComponent<platform::Image>();
    if (platform::Image* img = Image.Get()) NormalColor = img->GetColor();
}

void CustomButton::SetColor(const platform::Color& c) {
    if (platform::Image* img = Image.Get()) img->SetColor(c);
}

void CustomButton::FlashColor() {
    // The first swap is due without delay, then one every 0.1 s until ClearFlash.
    ScheduleRepeating(&CustomButton::ToggleFlashColor, 0, 0.1f);
    IsFlashing = true;
}

void CustomButton::ToggleFlashColor() {
    platform::Image* img = Image.Get();
    if (!img) return;
    // Any colour but the primary turns to the primary, so a flash from the rest colour begins
    // there.
    img->SetColor(img->GetColor() == PrimaryFlashColor ? SecondaryFlashColor : PrimaryFlashColor);
}

void CustomButton::ClearFlash() {
    // The timer stops first, so no later swap can overwrite the rest colour.
    Cancel(&CustomButton::ToggleFlashColor);
    SetColor(NormalColor);
    IsFlashing = false;
}
