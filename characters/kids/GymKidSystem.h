// GymKidSystem: a moving formation of the gym. Its descendant objects are slots; 1 s after it starts
// it hands each slot to a gym kid without one. It turns about its centre, or shuttles between its
// stops at 13 units per second, and may ride on a character.
// Reads from the scene: Positions (local stops; generated when empty), RotatingSystem,
// RotationSpeed, Target (the rider), MovementPattern, MovementAmount; its descendants (the slots).
// Offers: AssignKids, a named call.
#pragma once

#include <array>
#include <vector>

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class GymKid;

enum class MovementPattern { NS = 0, EW = 1 };
inline constexpr std::array<platform::EnumEntry<MovementPattern>, 2> EnumEntries(MovementPattern) {
    return {{{MovementPattern::NS, "NS"}, {MovementPattern::EW, "EW"}}};
}

class GymKidSystem final : public platform::Component {
public:
    std::vector<platform::Vec3> Positions;
    bool RotatingSystem = false;
    float RotationSpeed = 50;
    platform::Ref<BaseCharacter> Target;
    ::MovementPattern MovementPattern = ::MovementPattern::NS;
    float MovementAmount = 40;

    void AssignKids();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<GymKidSystem>& t);

private:
    void Shuttle(float dt);

    std::vector<platform::Ref<GymKid>> gymKids;
    int currentIndex = 0;
    platform::Vec3 currentTargetPosition{0};
};
