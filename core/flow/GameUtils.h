// GameUtils: static helpers every subsystem uses: the one entry point for game events, the
// frame's input points, walks over the object hierarchy, layers, flattening, the agent arrival
// test, the missing-reference log, the circular button test, the hero test and the
// temporary-barricade breakdown.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class NavAgent;
class RectTransform;
}  // namespace platform

class GameUtils {
public:
    // Volume 1 at distance 0, falling linearly to 0 at 30; the event is passed on at every volume.
    static void TriggerEvent(std::string_view gameEvent, float distance = 0);
    static float VolumeForDistance(float distance);

    // Every touch in platform order, then the mouse while its left button is held; pixels.
    static std::vector<platform::Vec2> GetInputPoints();
    // Depth first: each child followed at once by its own descendants. Not the object itself.
    static std::vector<platform::Object*> GetAllChildrenRecursive(platform::Object& g);
    // Nearest first, up to the root.
    static std::vector<platform::Object*> GetAllParentsRecursive(platform::Object& g);
    static void SetLayerRecursive(platform::Object& g, int layer);
    static platform::Vec3 Flatten(const platform::Vec3& v) { return {v.x, 0, v.z}; }
    static bool HasNavMeshAgentArrived(const platform::NavAgent& agent);
    // Writes "<name> is NULL" as an error line when the object is missing; given the component that
    // looked for it, the line goes on to say which one and on what object, for whoever must mend the
    // scene.
    static void LogIfNull(const void* obj, std::string_view name);
    static void LogIfNull(const void* obj, std::string_view name, const platform::Component& lookedFor);
    // The rectangle as a circle: the bottom edge is the diameter, the pivot the centre; strictly inside.
    static bool IsPointOverRectTransformCircle(platform::Vec2 point, platform::RectTransform& rect);
    // True when the object is the hero (it carries Vovo).
    static bool IsHero(const platform::Object& o);
    static void BreakDownTemporaryBarricades();

    // Hears every raised event with its volume; for tests and diagnostics.
    static platform::Event<std::string_view, float> EventObserver;
    static void ResetStatics() { EventObserver.Clear(); }
};
