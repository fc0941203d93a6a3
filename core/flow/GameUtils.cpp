/*
 * Turns distances into volumes and raises game events with them, gathers the frame's touch and
 * mouse points, walks object hierarchies, and answers small questions about agents and round
 * buttons. TriggerEvent computes the volume once and hands it first to EventObserver, then to the
 * audio manager if the scene has one, so observers hear events even in silent scenes. The observer
 * event is the only state kept between calls.
 */
#include "core/flow/GameUtils.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/RectTransform.h"

platform::Event<std::string_view, float> GameUtils::EventObserver;

namespace {
constexpr float kSilentDistance = 30;
}  // namespace

// The sign of the distance is ignored: 15 and -15 both give (30 - 15) / 30 = 0.5. From 30 outward
// the early return keeps the volume from going negative.
float GameUtils::VolumeForDistance(float distance) {
    float d = std::fabs(distance);
    if (d >= kSilentDistance) return 0;
    if (distance == 0) return 1;
    return (kSilentDistance - d) / kSilentDistance;
}

void GameUtils::TriggerEvent(std::string_view gameEvent, float distance) {
    float volume = VolumeForDistance(distance);
    EventObserver.Invoke(gameEvent, volume);
    // A scene without an audio manager (a title or test scene) has nothing to play.
    if (AudioManager* audio = AudioManager::Current()) audio->TriggerEvent(gameEvent, volume);
}

std::vector<platform::Vec2> GameUtils::GetInputPoints() {
    std::vector<platform::Vec2> points;
    for (const platform::Touch& t : platform::Input::Touches())
        points.push_back(t.Position);
    if (platform::Input::GetMouseButton()) points.push_back(platform::Input::MousePosition());
    return points;
}

std::vector<platform::Object*> GameUtils::GetAllChildrenRecursive(platform::Object& g) {
    std::vector<platform::Object*> out;
    // Starting the walk at each child, not at g, is what keeps g itself out of the list.
    for (const auto& child : g.GetTransform().Children())
        child->ForEachInHierarchy([&](platform::Object& o) { out.push_back(&o); }, true);
    return out;
}

std::vector<platform::Object*> GameUtils::GetAllParentsRecursive(platform::Object& g) {
    std::vector<platform::Object*> out;
    for (platform::Object* p = g.GetTransform().Parent(); p; p = p->GetTransform().Parent())
        out.push_back(p);
    return out;
}

void GameUtils::SetLayerRecursive(platform::Object& g, int layer) {
    g.ForEachInHierarchy([&](platform::Object& o) { o.SetLayer(layer); }, true);
}

bool GameUtils::HasNavMeshAgentArrived(const platform::NavAgent& agent) {
    if (agent.PathPending()) return false;
    if (agent.RemainingDistance() > agent.StoppingDistance()) return false;
    // Within the stopping distance an agent without a path has arrived; one that still has a path
    // must also have a velocity of exactly zero, so an agent still slowing down has not.
    if (!agent.HasPath()) return true;
    platform::Vec3 v = agent.Velocity();
    return glm::dot(v, v) == 0.0f;
}

void GameUtils::LogIfNull(const void* obj, std::string_view name) {
    if (!obj) platform::Log::Error(std::string(name) + " is NULL");
}

void GameUtils::LogIfNull(const void* obj, std::string_view name, const platform::Component& lookedFor) {
    if (!obj)
        platform::Log::Error(std::string(name) + " is NULL: the " + lookedFor.TypeName() + " on \"" +
                             lookedFor.GetObject().Name() + "\" names no " + std::string(name) +
                             " of the scene");
}

bool GameUtils::IsPointOverRectTransformCircle(platform::Vec2 point, platform::RectTransform& rect) {
    auto corners = rect.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Only the width counts: a rectangle 100 wide gives a radius of 50 whatever its height, and a
    // point exactly 50 from the pivot is outside.
    float diameter = glm::length(corners[3] - corners[0]);
    platform::Vec3 pivot = rect.PivotWorldPosition();
    return glm::length(point - platform::Vec2(pivot.x, pivot.y)) < diameter / 2;
}
