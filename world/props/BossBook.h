// BossBook: a heavy book that blocks the way until a bomb's blast throws it aside; it stops blocking
// paths at once and settles where it lies 5 s later.
// Reads from the scene: its own rigid body and navigation obstacle.
// Offers: BreakDown (the bomb's blast), Disable (a named call).
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class NavObstacle;
class Rigidbody;
}  // namespace platform

class BossBook final : public platform::Component {
public:
    platform::Ref<platform::Rigidbody> body;
    platform::Ref<platform::NavObstacle> navMeshObstacle;

    void BreakDown();
    void Disable();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<BossBook>& t);
};
