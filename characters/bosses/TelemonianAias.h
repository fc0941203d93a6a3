// TelemonianAias: the science lab's shield boss, beside his BaseCharacter. Once his attack mode is on
// he only patrols behind his raised shield, drops any target, and raises his shield sound every
// 0.4 s (at full volume at first when asked, by distance from 6 s on).
// Reads from the scene: the character (his patrol points come from the zone 4 level).
// Offers: EnableAttackMode for the zone 4 level, and his named steps.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class TelemonianAias final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    bool useDistance = false;  // the shield sound falls off with the distance to the hero

    void EnableAttackMode(bool allowNon3DSound);
    void EnableUseDistance();
    void TriggerShieldAttackEvent();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<TelemonianAias>& t);
};
