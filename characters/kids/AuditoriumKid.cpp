/*
 * Seats a kid in one of two ways, chosen once at start by whether a chair was assigned. With one,
 * a repeating check steers the navigation agent until the kid is close enough to be placed on it.
 * Without one, a single delayed toggle looks for a free chair around the kid. Both ways record the
 * kid as the chair's Sitter, and the search reads that mark to pass over taken chairs.
 */
#include "characters/kids/AuditoriumKid.h"

#include "characters/base/BaseCharacter.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "world/props/Chair.h"

namespace {
constexpr float kCheckPeriod = 0.5f;
constexpr float kSitDistance = 3.5f;
constexpr float kChairSearchRadius = 3;
constexpr float kChairSearchReach = 0.1f;
constexpr float kFloorStepBack = 0.3f;
}  // namespace

void AuditoriumKid::Describe(platform::TypeInfo<AuditoriumKid>& t) {
    t.Summary(
        "A freed kid of the auditorium who walks to a chair and sits on it, or, without a chair of his own, "
        "sits on the nearest free chair within reach (or on the floor).");
    t.Field("TargetChair", &AuditoriumKid::TargetChair);
    t.Method("ChairCheck", &AuditoriumKid::ChairCheck);
    t.Method("ToggleSitStand", &AuditoriumKid::ToggleSitStand);
}

void AuditoriumKid::OnStart() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    if (TargetChair)
        ScheduleRepeating(&AuditoriumKid::ChairCheck, kCheckPeriod, kCheckPeriod);
    else
        Schedule(&AuditoriumKid::ToggleSitStand, kCheckPeriod);
}

void AuditoriumKid::ChairCheck() {
    auto* agent = GetComponent<platform::NavAgent>();
    // Clearing TargetChair after sitting makes this test end all later calls, as the repeating
    // schedule itself is not cancelled. An agent that is off or not yet on the mesh just waits for
    // the next check.
    if (!TargetChair || !BaseCharacter || !agent || !agent->Enabled() || !agent->IsOnNavMesh()) return;
    platform::Vec3 chair = TargetChair->GetTransform().Position();
    agent->SetDestination(chair);
    if (platform::math::Distance(GetTransform().Position(), chair) >= kSitDistance) return;
    BaseCharacter->Sit();
    // Switched off before the kid is placed, so that the agent no longer steers him while he sits.
    agent->SetEnabled(false);
    GetTransform().SetPosition(TargetChair->GetSittingPosition());
    TargetChair->Sitter = BaseCharacter;
    TargetChair = nullptr;
}

void AuditoriumKid::ToggleSitStand() {
    if (!BaseCharacter) return;
    if (BaseCharacter->Sitting) {
        BaseCharacter->Stand();
        return;
    }
    BaseCharacter->Sit();
    platform::Transform& t = GetTransform();
    platform::Vec3 here = t.Position();
    Chair* nearest = nullptr;
    float nearestDistance = 0;
    // The cast finds colliders within about 3 units, but the choice among them goes by the
    // distance to each chair's own position.
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(here, kChairSearchRadius, {0, 1, 0}, kChairSearchReach)) {
        Chair* chair = hit.Object().GetComponent<Chair>();
        if (!chair || chair->Sitter) continue;
        float d = platform::math::Distance(here, chair->GetTransform().Position());
        // The first free chair is taken whatever its distance, since nearestDistance means nothing
        // until then. On equal distances the earlier hit stays.
        if (!nearest || d < nearestDistance) {
            nearest = chair;
            nearestDistance = d;
        }
    }
    if (nearest) {
        t.SetPosition(nearest->GetSittingPosition());
        nearest->Sitter = BaseCharacter;
    } else {
        // With no free chair the kid sits where he is, moved 0.3 units backwards.
        t.SetPosition(here - t.Forward() * kFloorStepBack);
    }
}
