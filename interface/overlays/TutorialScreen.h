// TutorialScreen: the full-screen overlay that explains the controls. It fades in when shown and
// out when dismissed or 45 s later, and puts itself away once transparent; its background never
// covers the scene by more than 65 %.
// Reads from the scene: its own background image, the images and labels on and below it, and the
// button bound to Hide. Offers: Show, Hide, setAlpha.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class TutorialScreen final : public platform::Component {
public:
    void Show();
    void Hide();
    void setAlpha(float alpha);

    float TargetAlpha() const { return targetAlpha; }
    float CurrentAlpha() const { return currentAlpha; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<TutorialScreen>& t);

private:
    void ApplyAlpha(float alpha);

    float targetAlpha = 0;
    float currentAlpha = 0;
    std::vector<platform::Ref<platform::Text>> uiTexts;
    std::vector<platform::Ref<platform::Image>> uiImages;
    platform::Ref<platform::Image> bgImage;
};
