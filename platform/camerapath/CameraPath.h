// CameraPath: a cut-scene path. Its control points are its child objects, in order; the path runs
// smoothly through their world positions and rotations, spending time on each stretch in
// proportion to its length. Reads from the scene its event points: a position along the path
// (0 at the start, 1 at the end), a target object, the name of a method in the target's Describe
// table and an optional number or text argument; unknown methods fail the scene load.
//
//   {"Position": 0.5, "Target": {"ref": "Level"}, "Method": "EndOpeningPath"}
//   {"Position": 1, "Target": {"ref": "Level"}, "Method": "Say", "Arg": "done"}
//
// Offers the pose at any fraction of the path and the fraction at which it passes each point;
// CameraPathAnimator plays it.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

struct CameraPathEvent {
    float Position = 0;
    MethodBinding Call;
};

template <>
struct FieldTraits<CameraPathEvent> {
    static void Read(const DataNode& n, CameraPathEvent& out, LoadContext& ctx);
    static void Copy(const CameraPathEvent& s, CameraPathEvent& d, const CloneMap& map);
    static std::string Kind() {
        return "event point {\"Position\": fraction of the path, \"Call\": bound call}";
    }
    static void Show(const CameraPathEvent& v, std::string& out) {
        out += "{\"Position\": ";
        ShowNumber(v.Position, out);
        out += '}';
    }
};

class CameraPath final : public Component {
public:
    std::vector<CameraPathEvent> Events;

    size_t PointCount() const { return GetTransform().ChildCount(); }
    // Where the path passes control point i, as a fraction of the whole path.
    float PointFraction(size_t i) const;
    // The pose at a fraction of the path, clamped to [0, 1]. A path without points gives the
    // path object's own pose.
    void Evaluate(float fraction, Vec3& position, Quat& rotation) const;

    static void Describe(TypeInfo<CameraPath>& t) {
        t.Summary("A cut-scene path.");
        t.Field("Events", &CameraPath::Events);
    }

private:
    // Knot of each point: its share of the path's length so far.
    void Knots(std::vector<float>& out) const;
    mutable std::vector<float> knots_;  // scratch, kept so a playing path does not allocate
};

}  // namespace platform
