/*
 * Turns the hero's health into heart colours and pulses. OnStart fixes the order of the row, with
 * index 0 filling first, then starts a repeating HealthCheck that paints the enabled hearts and
 * switches the repeating PumpHearts on or off. Enabled images mark the hearts in use, so a change
 * of NumHearts shows only after EnableHearts. Raising or setting the capacity also heals the hero
 * to it.
 */
#include "interface/hud/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/Vovo.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Vec3;

void HealthBar::Describe(platform::TypeInfo<HealthBar>& t) {
    t.Summary("The HUD row of hearts and the hero's heart capacity (30 health a heart).");
    t.Field("Hearts", &HealthBar::Hearts);
    t.Field("ActiveColor", &HealthBar::ActiveColor);
    t.Field("InactiveColor", &HealthBar::InactiveColor);
    t.Method("AddHeart", &HealthBar::AddHeart);
    t.Method("HealthCheck", &HealthBar::HealthCheck);
    t.Method("PumpHearts", &HealthBar::PumpHearts);
    t.Method("ResetHeartScale", &HealthBar::ResetHeartScale);
}

void HealthBar::OnStart() {
    // Reversed before the rectangles are gathered, because PumpHearts uses one index for both
    // lists; a missing heart still gets an empty entry to keep them aligned.
    std::reverse(Hearts.begin(), Hearts.end());
    heartRectTransforms.clear();
    for (const auto& heart : Hearts)
        heartRectTransforms.emplace_back(heart ? heart->Rect() : nullptr);
    EnableHearts();
    ScheduleRepeating(&HealthBar::HealthCheck, 1, 0.25f);
}

void HealthBar::EnableHearts() {
    for (size_t i = 0; i < Hearts.size(); ++i)
        if (platform::Image* heart = Hearts[i].Get()) heart->SetEnabled(static_cast<int>(i) < NumHearts);
}

void HealthBar::HealthCheck() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero) return;
    int health = hero->Health;
    // With 75 health, full is 2 and part is 15 / 30 = 0.5: two hearts are active and the third is
    // half blended. Below zero health the clamp holds part at 0.
    int full = static_cast<int>(std::trunc(static_cast<float>(health) / healthPerHeart));
    float part = std::clamp(static_cast<float>(health % healthPerHeart) / healthPerHeart, 0.0f, 1.0f);
    for (size_t i = 0; i < Hearts.size(); ++i) {
        platform::Image* heart = Hearts[i].Get();
        if (!heart || !heart->Enabled()) continue;
        int index = static_cast<int>(i);
        if (index < full)
            heart->SetColor(ActiveColor);
        else if (index == full)
            heart->SetColor(platform::Lerp(InactiveColor, ActiveColor, part));
        else
            heart->SetColor(InactiveColor);
    }
    // pumpingHearts keeps the repeating call from being scheduled again at each check. At exactly
    // 3 full hearts neither branch runs and the pulsing stays as it was.
    if (full < 3 && !pumpingHearts) {
        ScheduleRepeating(&HealthBar::PumpHearts, 0.1f, 0.5f);
        pumpingHearts = true;
    } else if (full > 3 && pumpingHearts) {
        Cancel(&HealthBar::PumpHearts);
        pumpingHearts = false;
    }
}

void HealthBar::PumpHearts() {
    for (size_t i = 0; i < Hearts.size(); ++i) {
        platform::Image* heart = Hearts[i].Get();
        // A part-filled heart differs from InactiveColor, so it pulses as well.
        if (!heart || !heart->Enabled() || heart->GetColor() == InactiveColor) continue;
        platform::RectTransform* rect =
            i < heartRectTransforms.size() ? heartRectTransforms[i].Get() : heart->Rect();
        if (rect) rect->GetTransform().SetLocalScale(Vec3(1.1f));
    }
    Schedule(&HealthBar::ResetHeartScale, 0.15f);
}

void HealthBar::ResetHeartScale() {
    for (const auto& rect : heartRectTransforms)
        if (rect) rect->GetTransform().SetLocalScale(Vec3(1));
}

// The hero is the character beside the scene's Vovo.
void HealthBar::HealHero() {
    Vovo* hero = platform::FindObjectOfType<Vovo>();
    if (auto* character = hero ? hero->GetComponent<BaseCharacter>() : nullptr)
        character->Health = healthPerHeart * NumHearts;
}

void HealthBar::AddHeart() {
    if (NumHearts >= static_cast<int>(Hearts.size())) return;
    NumHearts += 1;
    EnableHearts();
    for (const auto& heart : Hearts)
        if (heart && heart->Enabled()) heart->SetColor(ActiveColor);
    HealHero();
    PumpHearts();
}

// A record larger than the row would leave the capacity where it was, so the count is capped at the
// row's length first; below 3 it is 3 (a row shorter than that still holds 3 hearts of health).
void HealthBar::SetNumberOfHearts(int numberOfHearts) {
    int row = static_cast<int>(Hearts.size());
    int hearts = std::max(3, std::min(numberOfHearts, row));
    // One short of the goal, so that AddHeart's own step lands on it: a count of 5 in a row of 8
    // sets 4, then AddHeart makes it 5, enables the hearts and heals to 150.
    NumHearts = hearts - 1;
    if (NumHearts < row) {
        AddHeart();
        return;
    }
    NumHearts = hearts;
    HealHero();
}
