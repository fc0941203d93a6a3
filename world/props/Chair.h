// Chair: a seat for one character. Its seat point lies beside the chair's seat, found once by a ray
// down onto the chair; the character seated on it keeps facing the chair's side.
// Reads from the scene: its collider.
// Offers: Sitter (set by the auditorium kids), GetSittingPosition.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Chair final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<Chair>& t) { t.Summary("A seat for one character."); }

    platform::Ref<BaseCharacter> Sitter;
    platform::Vec3 sittingPosition{0};

    // The chair's own position while no seat point can be found, so a kid never sits at the origin.
    platform::Vec3 GetSittingPosition();

    void OnUpdate() override;
};
