/*
 * Stands idle but for its grunts until Die, which cannot be undone: it notes the height, starts
 * the tilt and sends the riders off. From then on OnUpdate tilts, sinks and slides the body,
 * faster as time passes, until it lies 200 units below that height. Then sunk ends the movement
 * and the colliders go off, while the object itself stays.
 */
#include "characters/creatures/VovedeLarge.h"

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"
#include "characters/enemies/DaredevScout.h"
#include "characters/enemies/DaredevSurveyor.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/areas/FloorSurface.h"

namespace {
constexpr int kGruntMin = 1, kGruntMax = 20;  // whole seconds, 1 to 19
constexpr float kTipAngle = 80;
constexpr float kSinkSpeed = 10;
constexpr float kSlideSpeed = 7.5f;
constexpr float kFloorRadius = 1;
constexpr float kFloorDepth = 10;
constexpr float kGoneDepth = 200;  // below this the worm is out of play
const platform::Vec3 kDown{0, -1, 0};

// A rider that still lives leaves the worm where it stands and jumps to the point.
void JumpDown(BaseCharacter* rider, const platform::Vec3& to) {
    if (!rider || rider->Dead) return;
    // Detached before the jump; as a child of the worm the rider would be carried along by the
    // fall.
    rider->GetTransform().SetParent(nullptr, true);
    rider->StartJump(to);
}

BaseCharacter* Rider(platform::Component* behaviour) {
    return behaviour ? behaviour->GetComponent<BaseCharacter>() : nullptr;
}
}  // namespace

void VovedeLarge::Describe(platform::TypeInfo<VovedeLarge>& t) {
    t.Summary("The large Vovede worm, no character itself, carrying Daredev riders on its back.");
    t.Field("rotateSpeed", &VovedeLarge::rotateSpeed);
    t.Method("Die", &VovedeLarge::Die);
    t.Method("Grunt", &VovedeLarge::Grunt);
    t.Method("DisableRotate", &VovedeLarge::DisableRotate);
}

void VovedeLarge::OnCreate() {
    DaredevScout = GetObject().GetComponentInChildren<::DaredevScout>();
    DaredevSurveyor = GetObject().GetComponentInChildren<::DaredevSurveyor>();
    Skull = CreatureParts::FindPart(GetObject(), "skull");
}

void VovedeLarge::OnStart() {
    // Taken once, before any tilt, so the slide keeps a straight line backwards in the world while
    // the body tips over.
    translateVec = -GetTransform().Forward();
    Schedule(&VovedeLarge::Grunt, static_cast<float>(platform::Random::Range(kGruntMin, kGruntMax)));
}

void VovedeLarge::Grunt() {
    // Ends the chain: a grunt still pending at death comes due, stays silent and schedules no
    // other.
    if (dying) return;
    GameUtils::TriggerEvent(GameEvents::WormsBigWormGrunt);
    Schedule(&VovedeLarge::Grunt, static_cast<float>(platform::Random::Range(kGruntMin, kGruntMax)));
}

// A blast that reaches the worm through several colliders calls this once for each: the death
// sound plays each time, the fall and the riders' jumps start once.
void VovedeLarge::Die() {
    bool first = !dying;
    // A later call leaves rotate as it is, so it cannot start the tilt again once DisableRotate
    // has ended it.
    rotate = rotate || first;
    dying = true;
    if (first) {
        dyingFrom = GetTransform().Position().y;
        // The time that makes up 80 degrees: at 200 degrees per second, 0.4 s. Another rotateSpeed
        // changes how long the tilt takes, not how far it goes.
        Schedule(&VovedeLarge::DisableRotate, kTipAngle / rotateSpeed);
    }
    GameUtils::TriggerEvent(GameEvents::WormsBigWormDeath);
    if (first) DropRiders();
}

void VovedeLarge::DropRiders() {
    BaseCharacter* scout = Rider(DaredevScout.Get());
    BaseCharacter* surveyor = Rider(DaredevSurveyor.Get());
    // With no living rider there is nobody to place, so the cast and the warning are skipped.
    if ((!scout || scout->Dead) && (!surveyor || surveyor->Dead)) return;
    platform::Object* skull = Skull.Get();
    if (!skull) {
        platform::Log::Warning("Worm " + GetObject().Name() + " has no skull to find the floor from");
        return;
    }
    bool found = false;
    platform::Vec3 floor{0};
    for (const platform::RaycastHit& hit : platform::Physics::SphereCastAll(
             skull->GetTransform().Position(), kFloorRadius, kDown, kFloorDepth)) {
        // Other things under the skull are passed over; of several floors the last one returned
        // counts.
        if (!hit.Object().GetComponent<FloorSurface>()) continue;
        floor = hit.Point;
        found = true;
    }
    // Without a floor within reach of the cast the riders stay on the worm.
    if (!found) return;
    // One unit to either side along the world's x axis, so the two land 2 units apart and not on
    // one spot.
    JumpDown(scout, floor + platform::Vec3(-1, 0, 0));
    JumpDown(surveyor, floor + platform::Vec3(1, 0, 0));
}

void VovedeLarge::DisableRotate() {
    rotate = false;
}

void VovedeLarge::OnUpdate() {
    if (!dying || sunk) return;
    float dt = platform::Time::DeltaTime();
    platform::Transform& t = GetTransform();
    if (rotate) t.Rotate(t.Right(), -(dt * rotateSpeed), platform::Space::World);
    t.Translate({0, -kSinkSpeed * dt * fallBoost, 0}, platform::Space::World);
    t.Translate(translateVec * dt * kSlideSpeed * fallBoost, platform::Space::World);
    // Grows by 1 per second from 1: after a second the worm sinks at 20 units per second and
    // slides at 15. The 200 units down take about 5.4 s.
    fallBoost += dt;
    // Measured from the height at death, so it works at whatever level the worm stood.
    if (t.Position().y < dyingFrom - kGoneDepth) SwitchOffColliders();
}

// Far below the level the worm stops for good, and its colliders leave the physics world.
void VovedeLarge::SwitchOffColliders() {
    sunk = true;
    for (platform::Collider* c : GetObject().GetComponentsInChildren<platform::Collider>(true))
        c->SetEnabled(false);
}
