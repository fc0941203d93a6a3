// NavAgent: moves one character over the scene's navigation mesh, toward a destination along a path
// or, for the hero, by a velocity set again every frame. Agents move in the navigation pass and then
// write their objects' positions and, unless switched off, turn their objects toward their velocity
// at the angular speed (a late look set by game code in the same frame still wins).
// Reads from the scene: Speed, Acceleration, AngularSpeed (degrees per second), StoppingDistance,
// UpdatePosition, UpdateRotation, ObstacleAvoidance.
// Offers: destination, velocity, path state, the on-mesh test and warp to the systems that drive it.
//
// Enabling the agent places it on the mesh at its object's position; so does moving the object by
// code while the agent writes positions. A destination or velocity given to a disabled or off-mesh
// agent is ignored. An agent that has stopped (arrived, failed, or never sent) has a velocity of
// exactly zero.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class NavigationWorld;

enum class ObstacleAvoidance { None, Low, Medium, Good, High };
inline constexpr std::array<EnumEntry<ObstacleAvoidance>, 5> EnumEntries(ObstacleAvoidance) {
    return {{{ObstacleAvoidance::None, "None"},
             {ObstacleAvoidance::Low, "Low"},
             {ObstacleAvoidance::Medium, "Medium"},
             {ObstacleAvoidance::Good, "Good"},
             {ObstacleAvoidance::High, "High"}}};
}

class NavAgent final : public Component {
public:
    // False (and nothing changes) when the agent is disabled, off the mesh, or the point is far
    // from any walkable surface.
    bool SetDestination(const Vec3& target);
    Vec3 Destination() const { return destination_; }

    // The agent's velocity in metres per second; exactly zero when it has stopped.
    Vec3 Velocity() const;
    // Moves the agent by this velocity along the mesh for the coming navigation pass, without a
    // path; set it again each frame to keep going. The path, if any, resumes afterwards.
    void SetVelocity(const Vec3& v);

    bool PathPending() const;
    bool HasPath() const;
    // Along the path to its end; 0 without a path.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    // Places the agent on the mesh near the point (and its object there, when it writes positions).
    bool Warp(const Vec3& position);

    float Speed() const { return speed_; }
    void SetSpeed(float s);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d; }
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on);
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    platform::ObstacleAvoidance ObstacleAvoidanceQuality() const { return avoidance_; }
    void SetObstacleAvoidanceQuality(platform::ObstacleAvoidance q);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavAgent>& t) {
        t.Summary(
            "Moves one character over the scene's navigation mesh, toward a destination along a path or, for "
            "the hero, by a velocity set again every frame.");
        t.Field("Speed", &NavAgent::speed_);
        t.Field("Acceleration", &NavAgent::acceleration_);
        t.Field("AngularSpeed", &NavAgent::angularSpeed_);
        t.Field("StoppingDistance", &NavAgent::stoppingDistance_);
        t.Field("UpdatePosition", &NavAgent::updatePosition_);
        t.Field("UpdateRotation", &NavAgent::updateRotation_);
        t.Field("ObstacleAvoidance", &NavAgent::avoidance_);
    }

private:
    friend class NavigationWorld;
    enum class Motion { Stopped, ToTarget, ByVelocity };
    NavigationWorld* Module() const;

    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angularSpeed_ = 120;
    float stoppingDistance_ = 0;
    bool updatePosition_ = true;
    bool updateRotation_ = true;  // turns toward the velocity at AngularSpeed; a scene may switch it off
    platform::ObstacleAvoidance avoidance_ = platform::ObstacleAvoidance::High;

    Vec3 destination_{0};
    bool hasDestination_ = false;  // a destination is being followed (or waits for the override to end)
    Vec3 override_{0};
    bool overrideSet_ = false;  // set since the last navigation pass
    Motion motion_ = Motion::Stopped;
    int crowdIndex_ = -1;
    uint64_t writtenVersion_ = 0;  // the object's WorldVersion after the agent last placed it
    Vec3 writtenPosition_{0};
    bool registered_ = false;
};

}  // namespace platform
