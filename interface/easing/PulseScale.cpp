/*
 * Flips the target between the starting and the enlarged size on a repeating call, while each
 * frame moves the size toward it at 0.5 a second.
 */
#include "interface/easing/PulseScale.h"

#include <cmath>

#include "platform/core/Services.h"

void PulseScale::OnStart() {
    startScale = targetScale = currentScale = GetTransform().LocalScale().x;
    ScheduleRepeating(&PulseScale::AlternateScale, 0.01f, 0.25f);
}

void PulseScale::OnUpdate() {
    float d = targetScale - currentScale;
    if (std::abs(d) > 0.01f)
        currentScale += (d > 0 ? 1.0f : -1.0f) * 0.5f * platform::Time::DeltaTime();
    else
        currentScale = targetScale;
    GetTransform().SetLocalScale(platform::Vec3(currentScale));
}

void PulseScale::AlternateScale() {
    if (!IsActiveAndEnabled()) {
        Cancel(&PulseScale::AlternateScale);
        return;
    }
    // A quarter second between flips allows about 0.125 of travel, so from 1 toward 1.25 the size
    // turns back near 1.125.
    targetScale = scaleUp ? ScaleAmount : startScale;
    scaleUp = !scaleUp;
}
