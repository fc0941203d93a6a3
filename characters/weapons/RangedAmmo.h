// RangedAmmo: the root of one shot of ranged ammunition (a slingshot load, a boss's cherry bomb). It
// knows the kind, holds the shot's projectiles and launches them; the kind's template also gives the
// ammunition wheel its picture and tells the inventory whether the kind is ever used up.
// Reads from the scene: Type, Projectiles, RecticleImage, Infinite, DisablePhysicsOnStart.
// Offers: SetShooter, Shoot, EnablePhysics, DisablePhysics.
#pragma once

#include <string>
#include <vector>

#include "core/save/RangedAmmoType.h"
#include "platform/core/TypeInfo.h"

class BaseCharacter;
class Projectile;

class RangedAmmo final : public platform::Component {
public:
    RangedAmmoType Type = RangedAmmoType::Marbles;
    std::vector<platform::Ref<Projectile>> Projectiles;
    std::string RecticleImage;
    bool Infinite = false;
    // A loaded shot rides in the band without falling or colliding; the bosses clear it on their
    // copies, which fly at once.
    bool DisablePhysicsOnStart = true;

    void SetShooter(BaseCharacter* character);
    void Shoot(const platform::Vec3& direction, float force);
    void EnablePhysics();
    void DisablePhysics();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<RangedAmmo>& t);

private:
    bool shot = false;  // physics switched on: the start pass leaves them on
};
