// Crystal: encloses a school kid until a breaking beaker's chain reaction shatters it; the kid walks
// free 1.5 s later, is counted, and in the gym or the auditorium is sent on.
// Reads from the scene: Offset, Color, Effect (may be empty); the kid within 3 units when it starts;
// its mesh renderer, navigation obstacle and collider.
// Offers: Break (now, or after a delay with its sound at once), and Prisoner for the scene record.
#pragma once

#include "platform/core/TypeInfo.h"
#include "world/props/BeakerColor.h"

class BaseCharacter;
namespace platform {
class ParticleEffect;
}

class Crystal final : public platform::Component {
public:
    platform::Ref<BaseCharacter> Prisoner;
    platform::Vec3 Offset{0};
    BeakerColor Color = BeakerColor::Green;
    platform::Ref<platform::ParticleEffect> Effect;
    bool Broken = false;

    void Break(float delay);
    void Break();
    // The scene record breaks a crystal whose kid was freed before; he is not counted again.
    void BreakFromRecord(float delay);
    void SetPrisonerPosition();
    void ReleasePrisoner();

    void OnStart() override;

    static void Describe(platform::TypeInfo<Crystal>& t);

private:
    bool countRelease = true;
};
