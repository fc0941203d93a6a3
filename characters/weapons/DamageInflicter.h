// DamageInflicter: a plain damage volume on hazards and on the gym kids. Every entry of a character
// into its trigger hurts it, with no side test, no cool-down and no test for a dead victim; by
// default only the hero is hurt.
// Reads from the scene: KnockDown, OnlyAffectsPlayer, DamageAmount; a trigger collider on its object.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class Collider;
}

class DamageInflicter final : public platform::Component {
public:
    bool KnockDown = false;
    bool OnlyAffectsPlayer = true;
    int DamageAmount = 5;

    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<DamageInflicter>& t) {
        t.Summary("A plain damage volume on hazards and on the gym kids.");
        t.Field("KnockDown", &DamageInflicter::KnockDown);
        t.Field("OnlyAffectsPlayer", &DamageInflicter::OnlyAffectsPlayer);
        t.Field("DamageAmount", &DamageInflicter::DamageAmount);
    }
};
