// PLACEHOLDER: the heart images, their colours, the cap at the number of images and the pulse are not built
// yet. HealthBar: the HUD hearts and the hero's health capacity in hearts of 30 health points. Offers:
// NumHearts (process-wide), AddHeart, SetNumberOfHearts.
#pragma once

#include "platform/core/TypeInfo.h"

class HealthBar final : public platform::Component {
public:
    // The hero's capacity in hearts of 30 health points; survives scene changes.
    static inline int NumHearts = 3;
    static constexpr int healthPerHeart = 30;

    static void ResetStatics() { NumHearts = 3; }

    // One more heart; the hero is healed to full.
    void AddHeart();
    // Leaves NumHearts at n (3 at least) and the hero at full health.
    void SetNumberOfHearts(int numberOfHearts) {
        NumHearts = numberOfHearts < 3 ? 2 : numberOfHearts - 1;
        AddHeart();
    }

    static void Describe(platform::TypeInfo<HealthBar>& t) { t.Method("AddHeart", &HealthBar::AddHeart); }
};
