// DeveloperSceneScript: what a developer test scene does by itself, set up as scene data. When the
// scene is created it writes an inventory record with the listed weapon unlocks when there is no
// record yet (the button pad fills its carousel from the record when it starts; an existing record,
// which may hold a player's progress, is left alone). After StartDelay it makes its StartCalls once,
// and from then on its RepeatCalls every RepeatPeriod seconds (none while the period is 0).
// Reads from the scene: the unlock flags, the bound calls and their timing.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class DeveloperSceneScript final : public platform::Component {
public:
    bool UnlockSword = false;
    bool UnlockScepter = false;
    bool UnlockSlingshot = false;
    bool UnlockDuveru = false;
    float StartDelay = 0.5f;
    std::vector<platform::MethodBinding> StartCalls;
    float RepeatPeriod = 0;
    std::vector<platform::MethodBinding> RepeatCalls;

    void RunStartCalls();
    void RunRepeatCalls();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<DeveloperSceneScript>& t);

private:
    void SeedInventoryRecord();
};
