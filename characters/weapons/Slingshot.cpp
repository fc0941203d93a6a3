/*
 * Loads a copy of the chosen ammunition into the band, fires it and keeps a pause between shots.
 * LoadedRangedAmmo holds the state: ReadyProjectile1 fills it only when it is empty, and
 * ShootProjectile1 empties it again. CoolDown blocks both until OnUpdate has counted it down.
 * OnUpdate also moves the band's bone, and a loaded copy hangs on that bone and so moves with it.
 */
#include "characters/weapons/Slingshot.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/HeldWeapon.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/GamePanel.h"
#include "interface/hud/Recticle.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

using platform::Vec3;

namespace {
constexpr float kBandEase = 20;
constexpr float kBandSnap = 0.05f;
constexpr float kSeatAhead = 0.1f;
constexpr float kSlowShotCoolDown = 0.5f;
constexpr float kShotCoolDown = 0.3f;

// Null when there is no panel or no wheel; a shot is then fired without being counted.
Recticle* AmmoWheel() {
    GamePanel* panel = GamePanel::Current();
    return panel ? panel->AmmoRecticle.Get() : nullptr;
}
}  // namespace

void Slingshot::Describe(platform::TypeInfo<Slingshot>& t) {
    t.Summary("The hero's ranged weapon.");
    t.Field("BandBone", &Slingshot::BandBone);
    t.Field("LooseBand", &Slingshot::LooseBand);
    t.Field("BandTarget", &Slingshot::BandTarget);
    t.Field("BodyMeshRenderer", &Slingshot::BodyMeshRenderer);
    t.Field("ShootingTransform", &Slingshot::ShootingTransform);
    t.Method("Show", &Slingshot::Show);
    t.Method("Hide", &Slingshot::Hide);
}

void Slingshot::OnStart() {
    CoolDown = 0;
    // Stored relative to the parent, so the rest position stays right as the weapon moves. It has
    // to be read before OnUpdate first moves the bone.
    if (BandBone) bandBoneStartPosition = BandBone->GetTransform().LocalPosition();
}

void Slingshot::OnUpdate() {
    if (platform::Object* bone = BandBone.Get()) {
        platform::Transform& b = bone->GetTransform();
        if (LooseBand) {
            // The loose band closes a share of the gap each frame, a third of it at 60 frames a
            // second (20 / 60). The clamp keeps a frame longer than 0.05 s from overshooting, and
            // the last 0.05 units are jumped.
            Vec3 d = bandBoneStartPosition - b.LocalPosition();
            if (platform::math::Magnitude(d) > kBandSnap)
                b.SetLocalPosition(b.LocalPosition() +
                                   d * std::clamp(kBandEase * platform::Time::DeltaTime(), 0.0f, 1.0f));
            else
                b.SetLocalPosition(bandBoneStartPosition);
        } else if (platform::Object* target = BandTarget.Get()) {
            // A drawn band follows its target in world space with no easing, so it does not lag
            // behind.
            b.SetPosition(target->GetTransform().Position());
        }
    }
    // Loading and shooting compare CoolDown with exactly 0, so the countdown has to end on that
    // value.
    HeldWeapon::CountDown(CoolDown);
}

void Slingshot::Show() {
    if (BodyMeshRenderer) BodyMeshRenderer->SetEnabled(true);
}

void Slingshot::Hide() {
    if (BodyMeshRenderer) BodyMeshRenderer->SetEnabled(false);
}

bool Slingshot::IsShowing() const {
    return BodyMeshRenderer && BodyMeshRenderer->Enabled();
}

void Slingshot::ReadyProjectile1(BaseCharacter* shooter, RangedAmmo* ammunition) {
    // A draw without a chosen kind loads nothing.
    if (CoolDown != 0 || LoadedRangedAmmo || !ammunition) return;
    platform::Object* copy = platform::Instantiate(ammunition->GetObject());
    LoadedRangedAmmo = copy->GetComponent<RangedAmmo>();
    copy->SetActive(true);
    // Must precede the shot, because the projectiles credit their hits to this shooter and ignore
    // its collider.
    LoadedRangedAmmo->SetShooter(shooter);
    if (platform::Object* bone = BandBone.Get()) {
        platform::Transform& t = copy->GetTransform();
        // The copy takes its place relative to the bone, is centred on it, and is then moved 0.1
        // units the way the shooter faces.
        t.SetParent(bone, false);
        t.SetLocalPosition(Vec3(0));
        if (shooter) t.SetPosition(t.Position() + shooter->GetTransform().Forward() * kSeatAhead);
    }
    GameUtils::TriggerEvent(GameEvents::WeaponSlingshotPullback);
}

void Slingshot::ShootProjectile1(const Vec3& direction, float force) {
    RangedAmmo* shot = LoadedRangedAmmo.Get();
    if (CoolDown != 0 || !shot) return;
    platform::Transform& t = shot->GetTransform();
    // Freed from the bone first, or the band snapping back would drag the shot along. It then
    // moves to the shooting point, if there is one, before the impulse is given.
    t.SetParent(nullptr, true);
    if (ShootingTransform) t.SetPosition(ShootingTransform->GetTransform().Position());
    shot->Shoot(direction, force);
    // Pencils and BBs cost a pause of 0.5 s, the other kinds 0.3 s.
    switch (shot->Type) {
        case RangedAmmoType::Pencils:
            GameUtils::TriggerEvent(GameEvents::WeaponSlingshotPencilShot);
            CoolDown = kSlowShotCoolDown;
            break;
        case RangedAmmoType::BBs:
            GameUtils::TriggerEvent(GameEvents::WeaponSlingshotBbShot);
            CoolDown = kSlowShotCoolDown;
            break;
        default:
            GameUtils::TriggerEvent(GameEvents::WeaponSlingshotBasicShot);
            CoolDown = kShotCoolDown;
            break;
    }
    if (Recticle* wheel = AmmoWheel()) wheel->DecrementCount();
    // Makes room for the next draw. The copy itself lives on and is removed by its projectiles'
    // own timers.
    LoadedRangedAmmo = nullptr;
}
