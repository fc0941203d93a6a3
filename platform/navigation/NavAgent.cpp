/*
 * Passes each call on to the world's NavigationWorld, which owns the crowd and moves the agents,
 * while the component holds the settings and state that the module's pass reads. OnEnable has to
 * register the agent first: until then the queries answer zero or false, and the setters only
 * store their value or are ignored.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

NavigationWorld* NavAgent::Module() const {
    return GetWorld().GetModule<NavigationWorld>();
}

void NavAgent::OnEnable() {
    if (auto* m = Module()) m->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (auto* m = Module()) m->RemoveAgent(*this);
}

bool NavAgent::SetDestination(const Vec3& target) {
    // registered_ is set only by the module's AddAgent, which is why Module() is used here without
    // a null check.
    if (!registered_ || crowdIndex_ < 0) return false;
    return Module()->RequestDestination(*this, target);
}

Vec3 NavAgent::Velocity() const {
    return registered_ ? Module()->AgentVelocity(*this) : Vec3(0);
}

// Nothing reaches the crowd yet: the next navigation pass applies the stored velocity and clears
// the flag.
void NavAgent::SetVelocity(const Vec3& v) {
    if (!registered_ || crowdIndex_ < 0) return;
    override_ = v;
    overrideSet_ = true;
}

bool NavAgent::PathPending() const {
    return registered_ && Module()->AgentPathPending(*this);
}
bool NavAgent::HasPath() const {
    return registered_ && Module()->AgentHasPath(*this);
}
float NavAgent::RemainingDistance() const {
    return registered_ ? Module()->AgentRemainingDistance(*this) : 0;
}

bool NavAgent::Warp(const Vec3& position) {
    if (!registered_) return false;
    return Module()->PlaceAgent(*this, position);
}

void NavAgent::SetSpeed(float s) {
    speed_ = s;
    if (registered_) Module()->AgentParamsChanged(*this);
}

void NavAgent::SetAcceleration(float a) {
    acceleration_ = a;
    if (registered_) Module()->AgentParamsChanged(*this);
}

void NavAgent::SetUpdatePosition(bool on) {
    // Setting the same value again must not place the agent anew.
    if (updatePosition_ == on) return;
    updatePosition_ = on;
    // Taking over again starts from where the object is now.
    if (on && registered_) Module()->PlaceAgent(*this, GetTransform().Position());
}

void NavAgent::SetObstacleAvoidanceQuality(platform::ObstacleAvoidance q) {
    avoidance_ = q;
    if (registered_) Module()->AgentParamsChanged(*this);
}

}  // namespace platform
