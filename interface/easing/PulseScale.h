// PulseScale: makes an element swell and shrink in an endless loop as an attention cue. Nothing
// calls it; the scene places it on elements. Reads from the scene: ScaleAmount.
#pragma once

#include "platform/core/TypeInfo.h"

class PulseScale final : public platform::Component {
public:
    float ScaleAmount = 1.25f;

    // Its own repeating named call; it stops for good the first time it finds itself switched off.
    void AlternateScale();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<PulseScale>& t) {
        t.Summary("Makes an element swell and shrink in an endless loop as an attention cue.");
        t.Field("ScaleAmount", &PulseScale::ScaleAmount);
        t.Method("AlternateScale", &PulseScale::AlternateScale);
    }

private:
    float startScale = 1;
    float targetScale = 1;
    float currentScale = 1;
    bool scaleUp = false;
};
