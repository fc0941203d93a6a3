// ForceField: the shield wall that sinks 70 units into the ground when lowered and rises back when
// raised. It rests 10 units below where the scene placed it.
// Reads from the scene: sinkHeight; a navigation obstacle on its object, which bars paths only
// while the field stands raised and still.
// Offers: Lower, Raise, Toggle; the zone 6 script writes broken and updateCheck directly.
#pragma once

#include "platform/core/TypeInfo.h"

class ForceField final : public platform::Component {
public:
    bool broken = false;
    platform::Vec3 startPosition{0};
    bool updateCheck = true;
    float sinkHeight = 70;

    void Lower();
    void Raise();
    void Toggle();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<ForceField>& t);

private:
    void SetBarring(bool barring);
};
