/*
 * Reads event points and turns a fraction of the path into a pose. Reading binds the method to a
 * component at once, so a wrong name fails at load and not when the event fires. Evaluate rebuilds
 * the knots, each point's share of the summed straight distances, finds the stretch holding the
 * fraction and blends within it. The knots go into a scratch buffer that const methods share, so
 * calls on one path must not run at the same time.
 */
#include "platform/camerapath/CameraPath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace platform {

void FieldTraits<CameraPathEvent>::Read(const DataNode& n, CameraPathEvent& out, LoadContext& ctx) {
    if (!n.IsObject())
        ctx.Fail(std::string("expected an event point {\"Position\", \"Target\", \"Method\"}, found ") +
                 n.KindName());
    for (const std::string& key : n.Keys())
        if (key != "Position" && key != "Target" && key != "Method" && key != "Arg") {
            LoadContext::Key scope(ctx, key);
            ctx.Fail("unknown key");
        }
    {
        LoadContext::Key scope(ctx, "Position");
        double p = ReadNumber(n.Get("Position"), ctx);
        // Written as a negated range test so that NaN fails as well.
        if (!(p >= 0 && p <= 1)) ctx.Fail("a position along the path is from 0 (start) to 1 (end)");
        out.Position = static_cast<float>(p);
    }
    std::string method;
    {
        LoadContext::Key scope(ctx, "Method");
        method = ReadString(n.Get("Method"), ctx);
    }
    DataNode arg = n.Get("Arg");
    Object* target;
    {
        LoadContext::Key scope(ctx, "Target");
        target = ReadObjectRef(n.Get("Target"), ctx, nullptr);
        if (!target) ctx.Fail("an event point needs a target object");
    }
    LoadContext::Key scope(ctx, "Method");
    // The first component of the target whose table has the method in the form the point calls.
    Component* chosen = nullptr;
    const MethodInfo* m = nullptr;
    for (const auto& c : target->Components()) {
        const MethodInfo* found = c->Type().FindMethod(method);
        // The presence of Arg decides which form must exist; a component that has the name only in
        // the other form is passed over.
        if (found && (arg.Valid() ? bool(found->CallWithArg) : bool(found->Call))) {
            chosen = c.get();
            m = found;
            break;
        }
    }
    if (!chosen)
        ctx.Fail("no component of \"" + target->Path() + "\" has a method \"" + method + "\"" +
                 (arg.Valid() ? " taking an argument" : " without arguments"));
    out.Call.Target = chosen;
    out.Call.Method = m->Name;
    out.Call.HasArg = arg.Valid();
    out.Call.Arg = std::monostate{};
    if (arg.Valid()) {
        LoadContext::Key scopeArg(ctx, "Arg");
        // Integers are tested before numbers in general, so 3 is kept as an int and 0.5 as a
        // float.
        if (arg.IsInteger())
            out.Call.Arg = static_cast<int>(arg.AsInt());
        else if (arg.IsNumber())
            out.Call.Arg = static_cast<float>(arg.AsDouble());
        else if (arg.IsString())
            out.Call.Arg = arg.AsString();
        else
            ctx.Fail("an event point's argument is a number or a text");
    }
}

void FieldTraits<CameraPathEvent>::Copy(const CameraPathEvent& s, CameraPathEvent& d, const CloneMap& map) {
    d.Position = s.Position;
    // The binding holds a component target, so its copy gets the clone map, which a plain
    // assignment would bypass.
    FieldTraits<MethodBinding>::Copy(s.Call, d.Call, map);
}

void CameraPath::Knots(std::vector<float>& out) const {
    const Transform& t = GetTransform();
    size_t n = t.ChildCount();
    out.assign(n, 0.0f);
    float total = 0;
    for (size_t i = 1; i < n; ++i) {
        total += math::Distance(t.GetChild(i - 1).GetTransform().Position(),
                                t.GetChild(i).GetTransform().Position());
        out[i] = total;
    }
    // Points at x = 0, 3 and 4 get knots 0, 0.75 and 1. When all points coincide the total is no
    // use as a divisor, and even spacing gives 0, 0.5 and 1.
    for (size_t i = 1; i < n; ++i)
        out[i] = total > math::kEpsilon ? out[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
}

float CameraPath::PointFraction(size_t i) const {
    Knots(knots_);
    return i < knots_.size() ? knots_[i] : 1.0f;
}

void CameraPath::Evaluate(float fraction, Vec3& position, Quat& rotation) const {
    const Transform& t = GetTransform();
    size_t n = t.ChildCount();
    if (n == 0) {
        position = t.Position();
        rotation = t.Rotation();
        return;
    }
    auto P = [&](size_t i) { return t.GetChild(i).GetTransform().Position(); };
    auto Q = [&](size_t i) { return t.GetChild(i).GetTransform().Rotation(); };
    if (n == 1) {
        position = P(0);
        rotation = Q(0);
        return;
    }
    std::vector<float>& k = knots_;
    Knots(k);
    // A fraction that is not finite counts as the start of the path.
    float f = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
    size_t seg = 0;
    // Stops at the last stretch at the latest, so seg + 1 is a valid point. With knots 0, 0.75 and
    // 1, a fraction of 0.9 gives seg 1, h 0.25 and u 0.6.
    while (seg + 2 < n && f > k[seg + 1])
        ++seg;
    float h = k[seg + 1] - k[seg];
    // h is 0 at the start of a path whose first two points coincide; u = 1 then picks the second
    // point without a division by zero.
    float u = h > 0 ? std::clamp((f - k[seg]) / h, 0.0f, 1.0f) : 1.0f;

    // Position: a cubic Hermite curve through the points, tangents from the neighbours (Catmull-Rom
    // on the length knots), so speed stays even across points spaced unevenly.
    auto tangent = [&](size_t i) -> Vec3 {
        // An end point has one neighbour, so it stands in for the missing one and the slope
        // becomes one-sided.
        size_t a = i == 0 ? 0 : i - 1, b = i + 1 < n ? i + 1 : i;
        float dk = k[b] - k[a];
        return dk > math::kEpsilon ? (P(b) - P(a)) / dk : Vec3(0);
    };
    float u2 = u * u, u3 = u2 * u;
    // Tangents are per unit of knot, so h rescales them to u. For points at x = 0, 3 and 4 each
    // tangent is 4, which gives constant speed.
    position = (2 * u3 - 3 * u2 + 1) * P(seg) + (u3 - 2 * u2 + u) * h * tangent(seg) +
               (-2 * u3 + 3 * u2) * P(seg + 1) + (u3 - u2) * h * tangent(seg + 1);

    // Rotation: spherical cubic through the points' rotations, each kept in the hemisphere of the one before.
    auto q = [&](size_t i) {
        // A quaternion and its negative are the same rotation, but blending between opposite signs
        // takes the long way round. Walking from point 0 gives a point the same sign whichever
        // stretch asks for it.
        Quat r = Q(0);
        for (size_t j = 1; j <= std::min(i, n - 1); ++j) {
            Quat next = Q(j);
            if (glm::dot(r, next) < 0) next = -next;
            r = next;
        }
        return r;
    };
    Quat q0 = q(seg), q1 = q(seg + 1);
    // At either end of the path the point itself replaces the missing neighbour.
    Quat qa = seg > 0 ? q(seg - 1) : q0, qb = seg + 2 < n ? q(seg + 2) : q1;
    Quat s0 = glm::intermediate(qa, q0, q1), s1 = glm::intermediate(q0, q1, qb);
    rotation = glm::normalize(glm::squad(q0, q1, s0, s1, u));
    // If the cubic yields a w that is not finite, a plain slerp between the two points takes over.
    if (!std::isfinite(rotation.w)) rotation = math::Slerp(q0, q1, u);
}

}  // namespace platform
