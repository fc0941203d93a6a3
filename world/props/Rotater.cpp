/*
 * Each update turns by Speed times the frame's elapsed seconds.
 */
#include "world/props/Rotater.h"

#include "platform/core/Services.h"

void Rotater::OnUpdate() {
    GetTransform().Rotate(Axis, Speed * platform::Time::DeltaTime(), platform::Space::Self);
}
