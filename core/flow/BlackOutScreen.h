// BlackOutScreen: the full-screen black image through which scenes change. Every scene opens black
// and clears 2 s later; FadeIn(sceneName) fades to black at 1 per second, shows the scene's loading
// text and loads the scene in the frame the screen is black ("Credits" shows "The End" and loads a
// second later); FadeIn() blacks the screen for a cut until the caller's FadeOut.
//
// Reads from the scene: the Image on its own object and the first Text among its children.
// Callers search the active scene for it on every use; they never keep it.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class BlackOutScreen final : public platform::Component {
public:
    platform::Ref<platform::Image> BlackImage;
    platform::Ref<platform::Text> loadingText;
    float targetAlpha = 1;
    std::string nextScene;

    // The loading text of a scene, or none: the label then keeps the text the scene gave it.
    static const std::string* LoadingTextFor(const std::string& sceneName);
    // The active scene's black-out screen fades to the scene; a scene without one (a fault of its
    // data) logs it and loads the scene at once, so the game still goes on.
    static void FadeInActive(const std::string& sceneName);

    void FadeIn(const std::string& sceneName);
    void FadeIn();
    void FadeOut();
    void LoadCredits();

    float Alpha() const;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<BlackOutScreen>& t);

private:
    void SetAlpha(float a);
    void Arrive();

    float alpha = 1;  // kept here too, so a scene without the image still changes scenes
    bool arrived = false;
};
