// BuildingFloorTrigger: shows or hides the house's upper storey when the hero walks into its volume,
// and shows the ground floor's wall cap in the storey's place while it is hidden. There is no
// once-only flag: every entry switches.
// Reads from the scene: ShowOnCollision; the objects "building-floor: Second Floor",
// "outside: Second Floor Exterior" and "building-floor-wall-cap: First Floor Wall Cap".
#pragma once

#include "platform/core/TypeInfo.h"

class BuildingFloor;
class BuildingFloorWallcap;

class BuildingFloorTrigger final : public platform::Component {
public:
    platform::Ref<BuildingFloor> SecondFloor;
    platform::Ref<platform::Object> SecondFloorExterior;
    platform::Ref<BuildingFloorWallcap> FirstFloorWallCap;
    bool ShowOnCollision = false;

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<BuildingFloorTrigger>& t) {
        t.Summary(
            "Shows or hides the house's upper storey when the hero walks into its volume, and shows the "
            "ground floor's wall cap in the storey's place while it is hidden.");
        t.Field("ShowOnCollision", &BuildingFloorTrigger::ShowOnCollision);
    }
};
