// Vovo: the hero's behaviour component, beside his BaseCharacter. It gives the hero his short sword
// cool-down, raises the hero's death event when his health first reaches zero, and performs the
// thunder area attack that follows a scepter swing.
// Reads from the scene: ThunderEffect; the BaseCharacter on the same object; the hearts capacity.
// Offers: ScepterSwingEvent for the controls, and the named steps it schedules.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class ParticleEffect;
}

class Vovo final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<platform::ParticleEffect> ThunderEffect;

    void ScepterSwingEvent();
    void TriggerScepterEvent();
    void PlayThunder();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Vovo>& t);

private:
    float HealthFraction() const;

    float previousHealth = 0;
};
