#include "interface/overlays/TutorialScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kFadePerSecond = 2;
constexpr float kBackgroundMaxAlpha = 0.65f;
constexpr float kShowSeconds = 45;
constexpr float kSettled = 0.00001f;
}  // namespace

void TutorialScreen::Describe(platform::TypeInfo<TutorialScreen>& t) {
    t.Summary("The full-screen overlay that explains the controls.");
    t.Method("Show", &TutorialScreen::Show);
    t.Method("Hide", &TutorialScreen::Hide);
}

void TutorialScreen::OnCreate() {
    bgImage = GetComponent<platform::Image>();
    for (platform::Image* image : GetObject().GetComponentsInChildren<platform::Image>(true))
        uiImages.push_back(image);
    for (platform::Text* text : GetObject().GetComponentsInChildren<platform::Text>(true))
        uiTexts.push_back(text);
    // An overlay inactive at load is created by the activation in Show: it must stay up then.
    ApplyAlpha(0);
    if (targetAlpha <= 0) GetObject().SetActive(false);
}

void TutorialScreen::ApplyAlpha(float alpha) {
    currentAlpha = alpha;
    for (const auto& image : uiImages)
        if (platform::Image* i = image.Get()) i->SetAlpha(alpha);
    for (const auto& text : uiTexts)
        if (platform::Text* t = text.Get()) t->SetAlpha(alpha);
    if (platform::Image* bg = bgImage.Get()) bg->SetAlpha(std::clamp(alpha, 0.0f, kBackgroundMaxAlpha));
}

void TutorialScreen::setAlpha(float alpha) {
    ApplyAlpha(alpha);
    if (alpha <= 0) GetObject().SetActive(false);
}

void TutorialScreen::OnUpdate() {
    float d = targetAlpha - currentAlpha;
    if (std::abs(d) <= kSettled) return;
    float step = kFadePerSecond * platform::Time::DeltaTime() * (d > 0 ? 1.0f : -1.0f);
    setAlpha(std::clamp(currentAlpha + step, 0.0f, 1.0f));
}

void TutorialScreen::Show() {
    targetAlpha = 1;
    GetObject().SetActive(true);
    Cancel(&TutorialScreen::Hide);
    Schedule(&TutorialScreen::Hide, kShowSeconds);
}

// A card dismissed before it has begun to fade in has nothing to fade: it is put away at once, or it
// would stay up unseen and take the taps meant for the HUD under it.
void TutorialScreen::Hide() {
    Cancel(&TutorialScreen::Hide);
    targetAlpha = 0;
    if (currentAlpha <= 0) setAlpha(0);
}
