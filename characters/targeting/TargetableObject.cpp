/*
 * Works out once, at start, where the selection marker stands. The marker does not follow an
 * object that moves later.
 */
#include "characters/targeting/TargetableObject.h"

#include "characters/base/BaseCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/areas/FloorSurface.h"
#include "world/doors/Door.h"
#include "world/lights/LightSwitch.h"
#include "world/props/Vase.h"

namespace {
constexpr float kFloorSearchDepth = 5;
constexpr float kMarkerLift = 0.05f;
}  // namespace

void TargetableObject::Describe(platform::TypeInfo<TargetableObject>& t) {
    t.Summary(
        "Marks something a character can aim at or the player can select by a tap: a character, door, light "
        "switch, vase or beaker.");
    t.Field("IsTargetable", &TargetableObject::IsTargetable);
}

void TargetableObject::OnStart() {
    platform::Vec3 position = GetTransform().Position();
    // Set before the vase test, so it also serves a vase with no floor within 5 units below it.
    MarkerPosition = position;
    if (!GetComponent<Vase>()) return;
    // A vase's marker lies on the floor under it, where the player sees the selection ring.
    for (const platform::RaycastHit& hit :
         platform::Physics::RaycastAll(position, {0, -1, 0}, kFloorSearchDepth)) {
        // Hits on anything but a floor surface, such as a table, are passed over. A floor hit at
        // height 1 puts the marker at 1.05.
        if (hit.Object().GetComponent<FloorSurface>()) {
            MarkerPosition = hit.Point + platform::Vec3(0, kMarkerLift, 0);
            return;
        }
    }
}
