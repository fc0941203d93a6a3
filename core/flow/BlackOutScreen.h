// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// BlackOutScreen: the full-screen fade used for scene changes and cut-scene cuts. Only the calls
// that the UI manager makes are here so far; the scene-flow issue builds it whole.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

class BlackOutScreen final : public platform::Component {
public:
    void FadeIn(const std::string& sceneName) {
        lastScene = sceneName;
        ++fadeIns;
    }
    void FadeIn() { FadeIn(std::string()); }
    void FadeOut() { ++fadeOuts; }
    int FadeIns() const { return fadeIns; }
    int FadeOuts() const { return fadeOuts; }
    const std::string& LastScene() const { return lastScene; }

private:
    std::string lastScene;
    int fadeIns = 0;
    int fadeOuts = 0;
};
