#include "interface/hud/BatteryBugGuage.h"

#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Color;

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kGreen{0, 1, 0, 1};

void Enable(platform::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}
}  // namespace

void BatteryBugGuage::Describe(platform::TypeInfo<BatteryBugGuage>& t) {
    t.Field("BatteryLevelImage", &BatteryBugGuage::BatteryLevelImage);
    t.Field("BatteryBugGreenImage", &BatteryBugGuage::BatteryBugGreenImage);
    t.Field("BatteryBugYellowImage", &BatteryBugGuage::BatteryBugYellowImage);
    t.Field("BatteryBugRedImage", &BatteryBugGuage::BatteryBugRedImage);
    t.Method("Show", &BatteryBugGuage::Show);
    t.Method("Hide", &BatteryBugGuage::Hide);
}

void BatteryBugGuage::OnCreate() {
    animatedUIElement = GetComponent<AnimatedUIElement>();
}

void BatteryBugGuage::OnStart() {
    // Kept so that ShowLevel can resize the bar; without a level image it stays null and the
    // resizing is skipped.
    batteryBugLevel = BatteryLevelImage ? BatteryLevelImage->Rect() : nullptr;
}

// Each slides only from the other state: the game panel hides the gauge on every hide, and unguarded
// slides would leave it a gauge-width further off the edge for each hide that no show undid.
void BatteryBugGuage::Show() {
    if (show) return;
    show = true;
    if (AnimatedUIElement* e = animatedUIElement.Get()) e->SlideLeft(2);
}

void BatteryBugGuage::Hide() {
    if (!show) return;
    show = false;
    if (AnimatedUIElement* e = animatedUIElement.Get()) e->SlideRight(2);
}

// A hidden gauge neither drains nor redraws.
void BatteryBugGuage::OnUpdate() {
    if (!show) return;
    Drain(platform::Time::DeltaTime());
    ShowPictures(BatteryBugJuice);
    ShowLevel(BatteryBugJuice);
}

// The juice may end a frame a little below 0; the next frame sets it to 0.
void BatteryBugGuage::Drain(float dt) {
    // At 5 a second a full battery of 100 lasts 20 seconds of beam.
    if (!BatteryBugDrain) return;
    if (BatteryBugJuice > 0)
        BatteryBugJuice -= 5 * dt;
    else
        BatteryBugJuice = 0;
}

void BatteryBugGuage::ShowPictures(float juice) {
    platform::Image* green = BatteryBugGreenImage.Get();
    platform::Image* yellow = BatteryBugYellowImage.Get();
    platform::Image* red = BatteryBugRedImage.Get();
    if (juice > 75) {
        // Green fades across the top quarter: at 80 its alpha is 0.2, and at exactly 75 the next
        // branch takes over with yellow at full alpha.
        if (green) green->SetColor({1, 1, 1, (juice - 75) / 25});
        Enable(green, true);
        Enable(yellow, true);
        Enable(red, false);
    } else if (juice > 25) {
        if (yellow) yellow->SetColor({1, 1, 1, (juice - 25) / 50});
        Enable(green, false);
        Enable(yellow, true);
        Enable(red, true);
    } else {
        Enable(green, false);
        Enable(yellow, false);
        Enable(red, true);
    }
}

void BatteryBugGuage::ShowLevel(float juice) {
    // Two blends meet at yellow: 25 is halfway from red to yellow, 75 halfway from yellow to
    // green.
    if (platform::Image* level = BatteryLevelImage.Get())
        level->SetColor(juice > 50 ? platform::Lerp(kYellow, kGreen, (juice - 50) / 50)
                                   : platform::Lerp(kRed, kYellow, juice / 50));
    // Only the height follows the juice: 85 when full, 34 at 40.
    if (platform::RectTransform* rect = batteryBugLevel.Get())
        rect->SetSizeDelta({rect->SizeDelta().x, 85 * juice / 100});
}
