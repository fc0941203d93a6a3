// StatusPanel: the HUD panel with the hearts, which the game panel slides out of view and back.
// Reads from the scene: the first HealthBar among its children; its own AnimatedUIElement.
// Offers: HealthBar (how others reach the hearts), Show, Hide.
#pragma once

#include "interface/hud/HealthBar.h"
#include "platform/core/TypeInfo.h"

class AnimatedUIElement;

class StatusPanel final : public platform::Component {
public:
    platform::Ref<::HealthBar> HealthBar;

    // Unguarded slides: the game panel calls them in pairs.
    void Hide();
    void Show();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<StatusPanel>& t);

private:
    platform::Ref<AnimatedUIElement> animatedUIElem;
};
