/*
 * Fades a panel's images and labels in together, then leads the game back to the title. OnCreate
 * gathers the parts once, Show switches the object on and starts the timer, and OnUpdate raises
 * the single alpha that ApplyAlpha writes to each part. The timer ends in LoadStartScreen and does
 * not depend on the fade.
 */
#include "interface/overlays/CreditsPanel.h"

#include <algorithm>

#include "core/flow/BlackOutScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kSecondsBeforeTitle = 10;
constexpr const char* kTitleScene = "StartScreen";
}  // namespace

void CreditsPanel::Describe(platform::TypeInfo<CreditsPanel>& t) {
    t.Summary("The overlay that ends the game.");
    t.Field("Showing", &CreditsPanel::Showing);
    t.Method("Show", &CreditsPanel::Show);
    t.Method("LoadStartScreen", &CreditsPanel::LoadStartScreen);
}

void CreditsPanel::OnCreate() {
    for (platform::Image* image : GetObject().GetComponentsInChildren<platform::Image>(true))
        images.push_back(image);
    for (platform::Text* text : GetObject().GetComponentsInChildren<platform::Text>(true))
        texts.push_back(text);
}

void CreditsPanel::OnStart() {
    // Alpha is still 0 unless a fade has begun, so the parts start out transparent whatever the
    // scene gave them.
    ApplyAlpha();
    // A panel inactive at load starts after the activation in Show: it must stay up then.
    if (!Showing) GetObject().SetActive(false);
}

void CreditsPanel::ApplyAlpha() {
    for (const auto& image : images)
        if (platform::Image* i = image.Get()) i->SetAlpha(alpha);
    for (const auto& text : texts)
        if (platform::Text* t = text.Get()) t->SetAlpha(alpha);
}

void CreditsPanel::OnUpdate() {
    // Adding the frame's seconds takes alpha from 0 to 1 in one second at any frame rate. The
    // clamp absorbs the last overshoot (0.98 + 0.03 gives 1), after which this test stops further
    // writes.
    if (!Showing || alpha >= 1) return;
    alpha = std::clamp(alpha + platform::Time::DeltaTime(), 0.0f, 1.0f);
    ApplyAlpha();
}

void CreditsPanel::Show() {
    GetObject().SetActive(true);
    Showing = true;
    Schedule(&CreditsPanel::LoadStartScreen, kSecondsBeforeTitle);
}

void CreditsPanel::LoadStartScreen() {
    if (BlackOutScreen* screen = platform::FindObjectOfType<BlackOutScreen>()) {
        screen->FadeIn(kTitleScene);
        return;
    }
    // Without a black-out screen the credits would never end: go straight to the title.
    platform::Log::Warning("CreditsPanel: the scene has no BlackOutScreen; loading \"StartScreen\" directly");
    platform::Scenes::Load(kTitleScene);
}
