// DoorBarricade: a coloured gate in front of doors. While it stands it blocks the way (its box
// collider and navigation obstacle) and keeps the doors within 3 units locked; three key pieces of
// its colour break it, and it sinks 7 units into the floor and unlocks them. Temporary gates stand
// during boss fights and break without keys when the level script says so.
// Reads from the scene: KeyColor, BreakOnStart, Temporary; its box collider, navigation obstacle and
// mesh renderers; the object name ("Double" turns the door search around).
// Offers: BreakDown, SetUp, FindDoors, LockDoors, UnlockDoors for taps, triggers, the scene record
// and the level scripts.
#pragma once

#include <vector>

#include "core/save/KeyColor.h"
#include "platform/core/TypeInfo.h"

class Door;
namespace platform {
class BoxCollider;
class MeshRenderer;
class NavObstacle;
}  // namespace platform

class DoorBarricade final : public platform::Component {
public:
    std::vector<platform::Ref<Door>> Doors;
    ::KeyColor KeyColor = ::KeyColor::Red;
    bool BreakOnStart = false;
    bool Temporary = false;

    void BreakDown();
    void SetUp();
    void FindDoors();
    void UnlockDoors();
    void LockDoors();
    void SetRenderers(bool enabled);
    void Deactivate();

    bool IsBroken() const { return broken; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DoorBarricade>& t);

private:
    void breakDown();
    void SetBlocking(bool on);
    std::vector<Door*> DoorsAround(const platform::Vec3& center) const;

    platform::Ref<platform::BoxCollider> boxCollider;
    platform::Ref<platform::NavObstacle> navMeshObstacle;
    bool broken = false;
    platform::Vec3 startPosition{0};
    bool updateCheck = true;
    float sinkHeight = 7;
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;
};
