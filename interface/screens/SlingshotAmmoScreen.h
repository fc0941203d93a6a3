// SlingshotAmmoScreen: the backpack's sub-screen with the count of each slingshot ammunition kind.
// Reads from the scene: the four labels. Offers: UpdateText.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

class SlingshotAmmoScreen final : public platform::Component {
public:
    platform::Ref<platform::Text> BouncyBallsText;
    platform::Ref<platform::Text> BBsText;
    platform::Ref<platform::Text> PencilsText;
    platform::Ref<platform::Text> CherryBombsText;

    // "x" and the count for each kind carried; a kind without an entry keeps its text.
    void UpdateText();

    static void Describe(platform::TypeInfo<SlingshotAmmoScreen>& t);
};
