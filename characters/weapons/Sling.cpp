/*
 * Keeps one stone as a template and throws copies of it. OnStart freezes the template;
 * StartSlingShot then speeds up the spin and sets two timers, so that LaunchProjectile runs at 0.5
 * s, midway through the fast spin, and EndSlingShot restores the speed at 1 s. The holder's
 * CombatTarget is read at the launch, not at the start, so a change of target in between counts.
 */
#include "characters/weapons/Sling.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/HeldWeapon.h"
#include "characters/weapons/Projectile.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using platform::Vec3;

namespace {
constexpr float kShotSpin = 3;
constexpr float kShotLength = 1;
constexpr float kLaunchDelay = 0.5f;
// One turn a second at rest; the factor of 3 makes it 1080 degrees, or three turns, over the
// second a shot lasts.
constexpr float kDegreesPerSecond = 360;
constexpr float kStoneScale = 200;
constexpr float kSpeed = 40;
constexpr float kLift = 3;
const Vec3 kDeadPose{-280, 79, 122};
}  // namespace

void Sling::Describe(platform::TypeInfo<Sling>& t) {
    t.Summary("The Daredev surveyor's sling.");
    t.Method("Show", &Sling::Show);
    t.Method("Hide", &Sling::Hide);
    t.Method("StartSlingShot", &Sling::StartSlingShot);
    t.Method("EndSlingShot", &Sling::EndSlingShot);
    t.Method("LaunchProjectile", &Sling::LaunchProjectile);
}

void Sling::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    // The argument lets the search find a stone that is inactive in the scene; LaunchProjectile
    // activates the copy for the same reason.
    projectile = GetObject().GetComponentInChildren<Projectile>(true);
}

void Sling::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
    if (Projectile* stone = projectile.Get()) {
        // The template stays in the sling, where it must neither strike anything nor fall. Copies
        // inherit this state, so the launch has to undo both settings.
        if (auto* c = stone->GetComponent<platform::Collider>()) c->SetEnabled(false);
        if (auto* body = stone->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
    }
}

void Sling::OnUpdate() {
    HeldWeapon::CountDown(CoolDown);
    BaseCharacter* holder = Holder.Get();
    // A dead holder's sling is put back into one fixed pose each frame instead of spinning.
    if (holder && holder->Dead)
        GetTransform().SetLocalEulerAngles(kDeadPose);
    else
        GetTransform().Rotate(Vec3(0, 1, 0),
                              kDegreesPerSecond * rotateSpeedBoost * platform::Time::DeltaTime());
}

void Sling::Show() {
    platform::Log::Debug("Showing " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Sling::Hide() {
    platform::Log::Debug("Hiding " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Sling::StartSlingShot() {
    rotateSpeedBoost = kShotSpin;
    GameUtils::TriggerEvent(GameEvents::WeaponSlingShot);
    Schedule(&Sling::EndSlingShot, kShotLength);
    Schedule(&Sling::LaunchProjectile, kLaunchDelay);
}

void Sling::EndSlingShot() {
    rotateSpeedBoost = 1;
}

void Sling::LaunchProjectile() {
    Projectile* stoneTemplate = projectile.Get();
    BaseCharacter* holder = Holder.Get();
    // The holder may be gone by the time this timer fires.
    if (!stoneTemplate || !holder) return;
    platform::Object* copy = platform::Instantiate(stoneTemplate->GetObject());
    copy->SetActive(true);
    platform::Transform& h = holder->GetTransform();
    auto* body = holder->GetComponent<platform::Collider>();
    // The middle of the collider is preferred to the object's own position as the starting height;
    // the stone then starts one unit ahead and one to the right.
    Vec3 centre = body ? body->Bounds().Center : h.Position();
    platform::Transform& t = copy->GetTransform();
    t.SetPosition(centre + h.Forward() + h.Right());
    t.SetLocalScale(Vec3(kStoneScale));
    if (auto* c = copy->GetComponent<platform::Collider>()) c->SetEnabled(true);
    auto* stoneBody = copy->GetComponent<platform::Rigidbody>();
    if (stoneBody) stoneBody->SetIsKinematic(false);

    Projectile* stone = copy->GetComponent<Projectile>();
    // Comes before the target test, so a stone without a target, which gets no push and simply
    // drops, is still removed after its four seconds.
    stone->SetTimer();
    stone->Shooter = holder;

    TargetableObject* target = holder->CombatTarget.Get();
    if (!target || !stoneBody) return;
    Vec3 targetAt = target->GetTransform().Position();
    Vec3 d = platform::math::Normalized(targetAt - t.Position());
    // The height difference corrects the lift: a holder 2 units above the target gives 3 - 2 = 1,
    // one 2 units below it gives 5.
    float climb = kLift - (h.Position().y - targetAt.y);
    // A velocity change ignores the stone's mass. The vertical part of the direction is replaced
    // by the lift.
    stoneBody->AddForce(Vec3(d.x * kSpeed, climb, d.z * kSpeed), platform::ForceMode::VelocityChange);
}
