// AuditoriumKid: a freed kid of the auditorium who walks to a chair and sits on it, or, without a
// chair of his own, sits on the nearest free chair within reach (or on the floor).
// Reads from the scene: TargetChair (set by the release that adds this component, or empty); the
// BaseCharacter and navigation agent beside it.
// Offers: ChairCheck and ToggleSitStand, named calls.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class Chair;

class AuditoriumKid final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<Chair> TargetChair;

    void ChairCheck();
    void ToggleSitStand();

    void OnStart() override;

    static void Describe(platform::TypeInfo<AuditoriumKid>& t);
};
