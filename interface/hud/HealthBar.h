// HealthBar: the HUD row of hearts and the hero's heart capacity (30 health a heart). Every quarter
// second it paints each heart in use full, part-filled or empty from the hero's health, and while fewer
// than three hearts are full the filled hearts pulse.
// Reads from the scene: Hearts (the row, the last listed fills first), ActiveColor, InactiveColor.
// Offers: NumHearts (process-wide), AddHeart, SetNumberOfHearts, HealthCheck.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class HealthBar final : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> Hearts;
    platform::Color ActiveColor = platform::Color::Red();
    platform::Color InactiveColor{0.3f, 0.3f, 0.3f, 1};
    // The hero's capacity in hearts; survives scene changes.
    static inline int NumHearts = 3;
    static constexpr int healthPerHeart = 30;

    static void ResetStatics() { NumHearts = 3; }

    // One more heart and the hero healed to full, unless the row is already in use.
    void AddHeart();
    // The capacity from the inventory record: at least 3 hearts, at most the row's length.
    void SetNumberOfHearts(int numberOfHearts);
    // Named calls: the colour check, one pulse of the filled hearts, and its end.
    void HealthCheck();
    void PumpHearts();
    void ResetHeartScale();

    bool IsPumping() const { return pumpingHearts; }

    void OnStart() override;

    static void Describe(platform::TypeInfo<HealthBar>& t);

private:
    void EnableHearts();
    void HealHero();

    std::vector<platform::Ref<platform::RectTransform>> heartRectTransforms;
    bool pumpingHearts = false;
};
