// Drawer: a sliding drawer, placed open in the scene, that shuts itself 0.5 s after the level starts
// and then slides 0.01 units along its up direction at 0.05 units per second when toggled.
// Reads from the scene: its open pose. Offers: Open, Close, Toggle, and the fields the taps write.
#pragma once

#include "platform/core/TypeInfo.h"

class Drawer final : public platform::Component {
public:
    bool IsOpen = true;
    platform::Vec3 targetPosition{0};
    platform::Vec3 openPosition{0};
    platform::Vec3 closedPosition{0};

    void Open();
    void Close();
    void Toggle();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Drawer>& t);
};
