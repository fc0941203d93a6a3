// GymKid: a kid under the invaders' control in the gym. It runs to its slot in a moving formation,
// renewing its destination every 0.5 s, and hurts the hero through its damage trigger, until the
// gym script frees it.
// Reads from the scene: the BaseCharacter beside it; the first active DamageInflicter in its tree.
// Offers: Target (given by GymKidSystem), MindControlled, DestroyCrazyEyes, HasArrived.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class DamageInflicter;

class GymKid final : public platform::Component {
public:
    platform::Ref<platform::Object> Target;
    bool MindControlled = true;
    platform::Ref<::BaseCharacter> BaseCharacter;

    void UpdateGymKidDestination();
    void DestroyCrazyEyes();
    bool HasArrived() const;

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<GymKid>& t);

private:
    platform::Ref<DamageInflicter> damageInflicter;
};
