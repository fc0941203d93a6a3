// CreditsPanel: the overlay that ends the game. Shown, it fades in over a second, and 10 s later
// the game fades to black and returns to the title scene.
// Reads from the scene: the images and labels on and below it; the scene's BlackOutScreen.
// Offers: Show, LoadStartScreen, Showing.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class CreditsPanel final : public platform::Component {
public:
    bool Showing = false;

    void Show();
    void LoadStartScreen();

    float Alpha() const { return alpha; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<CreditsPanel>& t);

private:
    void ApplyAlpha();

    float alpha = 0;
    std::vector<platform::Ref<platform::Image>> images;
    std::vector<platform::Ref<platform::Text>> texts;
};
