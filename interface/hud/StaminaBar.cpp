/*
 * SetValue stores the stamina and resizes the front image, while OnUpdate separately picks growing
 * or shrinking from the stored value each frame.
 */
#include "interface/hud/StaminaBar.h"

#include "interface/easing/AnimatedUIElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void StaminaBar::Describe(platform::TypeInfo<StaminaBar>& t) {
    t.Summary("The bar among the hero's children that shows his stamina.");
    t.Field("Front", &StaminaBar::Front);
    t.Field("Back", &StaminaBar::Back);
    t.Method("Show", &StaminaBar::Show);
    t.Method("Hide", &StaminaBar::Hide);
}

void StaminaBar::OnCreate() {
    animatedUiElem = GetComponent<AnimatedUIElement>();
    frontRectTransform = Front ? Front->Rect() : nullptr;
}

void StaminaBar::SetValue(float value) {
    currentValueClamped = value;
    platform::RectTransform* front = frontRectTransform.Get();
    // The sized flag is needed because sizedTo starts at 0: without it, a first value of 0 would
    // count as already applied.
    if (!front || (sized && sizedTo == value)) return;
    // A value of 0.5 gives a width of 1.44 * 0.5 = 0.72.
    front->SetSizeWithCurrentAnchors(platform::Axis::Horizontal, maxWidth * value);
    sized = true;
    sizedTo = value;
}

void StaminaBar::OnUpdate() {
    // Compared with exactly 1, so a value of 0.99 still keeps the bar in view.
    if (currentValueClamped != 1)
        Show();
    else
        Hide();
}

void StaminaBar::Show() {
    IsShowing = true;
    if (AnimatedUIElement* e = animatedUiElem.Get()) e->ScaleUp();
}

void StaminaBar::Hide() {
    IsShowing = false;
    if (AnimatedUIElement* e = animatedUiElem.Get()) e->ScaleDown();
}
