/*
 * Parks a character by cutting his navigation agent off from his position, then hands him back to
 * it and routes him by whichever level object the scene holds. Hold and Free work on the same two
 * agent settings, so a held character needs Free before WalkTo can move him. The two Send
 * functions take the first level they find; false means that neither of theirs is in the scene.
 */
#include "world/cages/Prisoners.h"

#include <string>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/AuditoriumKid.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "world/levels/GymLevel.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/levels/HighSchoolZone3Level.h"
#include "world/levels/PetesHouseLevel.h"
#include "world/props/Chair.h"

namespace {
constexpr float kMeetingSpread = 10;

Chair* RandomFreeChair() {
    // Chairs with a sitter are left out before the draw, so each free one can be picked; null
    // means that no seat is left.
    std::vector<Chair*> free;
    for (Chair* chair : platform::FindObjectsOfType<Chair>())
        if (!chair->Sitter) free.push_back(chair);
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(free.size())))];
}
}  // namespace

namespace Prisoners {

void Hold(BaseCharacter& prisoner, const platform::Vec3& where) {
    prisoner.GetTransform().SetPosition(where);
    if (auto* agent = prisoner.GetComponent<platform::NavAgent>()) {
        // The destination becomes the spot he was just put on, so no earlier walking goal is left
        // for the time when Free lets the agent drive him again.
        agent->SetDestination(prisoner.GetTransform().Position());
        agent->SetUpdatePosition(false);
        agent->SetObstacleAvoidanceQuality(platform::ObstacleAvoidance::None);
    }
}

void Detach(BaseCharacter& prisoner) {
    prisoner.GetTransform().SetParent(platform::Find("Characters"), true);
}

void Free(BaseCharacter& prisoner) {
    if (auto* agent = prisoner.GetComponent<platform::NavAgent>()) {
        agent->SetObstacleAvoidanceQuality(platform::ObstacleAvoidance::High);
        agent->SetUpdatePosition(true);
    }
    prisoner.DisableCrazyEyes();
}

void Count() {
    if (KidsSavedPage::Current()) KidsSavedPage::IncrementKidSaved();
}

void WalkTo(BaseCharacter& prisoner, const platform::Vec3& destination) {
    auto* agent = prisoner.GetComponent<platform::NavAgent>();
    if (!agent || !agent->SetDestination(destination))
        platform::Log::Warning("A freed prisoner cannot walk: " + prisoner.GetObject().Name() +
                               " has no working navigation agent");
}

bool SendToGymOrAuditorium(BaseCharacter& prisoner) {
    if (GymLevel* gym = platform::FindObjectOfType<GymLevel>()) {
        // Without a room the kid stays where he is, yet the gym still counts as having taken him.
        if (platform::Object* room = gym->GetAndIncrementGymKidRootTransform())
            WalkTo(prisoner, room->GetTransform().Position());
        return true;
    }
    if (platform::FindObjectOfType<HighSchoolZone2Level>()) {
        // With every seat taken the kid finds his own place, on the floor if need be.
        auto* kid = prisoner.GetObject().AddComponent<AuditoriumKid>();
        kid->TargetChair = RandomFreeChair();
        return true;
    }
    return false;
}

bool SendToZone3OrHouse(BaseCharacter& prisoner) {
    if (HighSchoolZone3Level* zone3 = platform::FindObjectOfType<HighSchoolZone3Level>()) {
        if (zone3->ReleasedKidTarget) {
            // Spreads the freed kids over a 20 by 20 square so that they don't all head for one
            // point. With the target at (20, 0, 5) and a spread of (-4, 0, 7) the kid walks to
            // (16, 0, 12); the height stays the target's.
            platform::Vec3 spread(platform::Random::Range(-kMeetingSpread, kMeetingSpread), 0,
                                  platform::Random::Range(-kMeetingSpread, kMeetingSpread));
            WalkTo(prisoner, zone3->ReleasedKidTarget->GetTransform().Position() + spread);
        }
        return true;
    }
    if (PetesHouseLevel* house = platform::FindObjectOfType<PetesHouseLevel>()) {
        house->DuveruDoorCheck();
        house->RerevoroFree = true;
        house->PlayNormalLevelMusic();
        QuestLog::Complete("Free Rerevoro");
        return true;
    }
    return false;
}

}  // namespace Prisoners
