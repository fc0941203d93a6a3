// TargetableObject: marks something a character can aim at or the player can select by a tap: a
// character, door, light switch, vase or beaker. TargetableObjectManager adds it at level start and
// links it to what it stands for; vases and beakers have no link and are told apart by their
// object's components.
// Reads from the scene: its object's position, and for a vase the floor surface below it.
// Offers: the back-links, the collider, the selectable flag and where the selection marker stands.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class Door;
class LightSwitch;
namespace platform {
class Collider;
}

class TargetableObject final : public platform::Component {
public:
    platform::Ref<::Door> Door;
    platform::Ref<::LightSwitch> LightSwitch;
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<TargetableObject> ClosestNeighbor;
    platform::Ref<platform::Collider> collider;
    bool IsTargetable = true;
    platform::Vec3 MarkerPosition{0};

    void OnStart() override;

    static void Describe(platform::TypeInfo<TargetableObject>& t);
};
