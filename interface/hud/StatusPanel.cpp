/*
 * Finds the hearts at creation and its animation element at start, then passes Show and Hide on to
 * that element as slides.
 */
#include "interface/hud/StatusPanel.h"

#include "interface/easing/AnimatedUIElement.h"

void StatusPanel::Describe(platform::TypeInfo<StatusPanel>& t) {
    t.Summary("The HUD panel with the hearts, which the game panel slides out of view and back.");
    t.Field("HealthBar", &StatusPanel::HealthBar);
    t.Method("Show", &StatusPanel::Show);
    t.Method("Hide", &StatusPanel::Hide);
}

void StatusPanel::OnCreate() {
    // The field is replaced only when a bar is found, so a value set in the scene survives
    // otherwise.
    if (::HealthBar* hearts = GetObject().GetComponentInChildren<::HealthBar>(true)) HealthBar = hearts;
}

void StatusPanel::OnStart() {
    animatedUIElem = GetComponent<AnimatedUIElement>();
}

void StatusPanel::Hide() {
    // Looks the element up directly when the stored reference is empty, as it is before OnStart
    // has run.
    if (AnimatedUIElement* e = animatedUIElem ? animatedUIElem.Get() : GetComponent<AnimatedUIElement>())
        e->SlideUp(1.5f);
}

void StatusPanel::Show() {
    if (AnimatedUIElement* e = animatedUIElem ? animatedUIElem.Get() : GetComponent<AnimatedUIElement>())
        e->SlideDown(1.5f);
}
