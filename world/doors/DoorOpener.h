// DoorOpener: an invisible box around doors that opens them for characters other than the hero who
// walk into it, silently and counter-clockwise, and shuts them again 2 s later.
// Reads from the scene: its own box collider (a trigger); the doors within 3 units of its centre.
// Offers: CloseDoors, a named call.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class Door;
namespace platform {
class BoxCollider;
}

class DoorOpener final : public platform::Component {
public:
    void CloseDoors();

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<DoorOpener>& t);

private:
    platform::Ref<platform::BoxCollider> boxCollider;
    std::vector<platform::Ref<Door>> doors;
};
