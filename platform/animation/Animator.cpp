/*
 * Holds a character's named parameters and turns bones toward greybox poses. BuildValues makes
 * runtime tables from the scene's Parameters and Poses once, on first use; the setters then write
 * values that Advance reads in the animation pass. Advance moves each pose's blend, rebuilds the
 * rotation of the bones in use from their stored rest, and clears triggers last, so a trigger set
 * before the pass is seen by it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationModule.h"
#include "platform/core/Log.h"

namespace platform {

std::span<const EnumEntry<AnimatorParameterType>> EnumEntries(AnimatorParameterType) {
    static constexpr EnumEntry<AnimatorParameterType> kEntries[] = {
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Trigger, "Trigger"},
    };
    return kEntries;
}

namespace {
// Depth-first, leaving the root itself out: a child's whole subtree is searched before its next
// sibling, and the first match wins where names repeat.
Object* FindDescendant(Object& root, const std::string& name) {
    for (const auto& child : root.GetTransform().Children()) {
        if (child->Name() == name) return child.get();
        if (Object* o = FindDescendant(*child, name)) return o;
    }
    return nullptr;
}
}  // namespace

void Animator::BuildValues() {
    // Later edits to Parameters are not picked up, and Poses must keep its size, because Advance
    // indexes poseBone_ and poseBlend_ by pose.
    if (built_) return;
    built_ = true;
    values_.clear();
    for (const AnimatorParameter& p : Parameters) {
        float v = p.Type == AnimatorParameterType::Int ? std::round(p.Default) : p.Default;
        if (p.Type == AnimatorParameterType::Trigger) v = 0;
        values_.push_back({p.Name, Value{p.Type, v}});
    }
    bones_.clear();
    poseBone_.assign(Poses.size(), -1);
    poseBlend_.assign(Poses.size(), 0.0f);
    for (size_t i = 0; i < Poses.size(); ++i) {
        Object* bone = FindDescendant(GetObject(), Poses[i].Bone);
        if (!bone) {
            Log::Warning("animator of \"" + GetObject().Path() + "\": no bone \"" + Poses[i].Bone + "\"");
            continue;
        }
        auto it =
            std::find_if(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.Target.Get() == bone; });
        // Poses on the same bone share one entry, so they combine over a single rest rotation,
        // taken as it stands at build time.
        if (it == bones_.end()) {
            bones_.push_back({bone, bone->GetTransform().LocalRotation()});
            // push_back may have moved the storage, so the iterator is taken again.
            it = bones_.end() - 1;
        }
        poseBone_[i] = static_cast<int>(it - bones_.begin());
    }
}

// Gives null for an unknown name and also for a known name of another kind, which is how setters
// ignore a mismatch and getters answer false or 0.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    BuildValues();
    for (auto& [n, v] : values_)
        if (n == name) return v.Type == type ? &v : nullptr;
    return nullptr;
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Find(name, type);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->Number = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->Number != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->Number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->Number : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->Number = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v ? static_cast<int>(v->Number) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Number = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Number = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Trigger);
    return v && v->Number != 0;
}
bool Animator::HasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->BuildValues();
    for (const auto& [n, v] : values_)
        if (n == name) return true;
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // NaN has to be turned away here, since std::clamp would let it through into the bone
    // rotations.
    if (layer < 0 || layer >= kLayers || !std::isfinite(weight)) return;
    layers_[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer < 0 || layer >= kLayers ? 0.0f : layers_[layer];
}

float Animator::PoseBlend(size_t pose) const {
    return pose < poseBlend_.size() ? poseBlend_[pose] : -1.0f;
}

// A float counts as on above 0.5, the other kinds when nonzero, so an int of -1 is on. A pose
// naming an unknown parameter is off.
bool Animator::PoseActive(const AnimatorPose& pose) const {
    for (const auto& [n, v] : values_)
        if (n == pose.Parameter)
            return v.Type == AnimatorParameterType::Float ? v.Number > 0.5f : v.Number != 0;
    return false;
}

void Animator::Advance(float dt) {
    BuildValues();
    float step = dt * std::max(Speed, 0.0f);
    playTime_ += step;
    std::vector<char>& touched = touched_;
    touched.assign(bones_.size(), 0);
    for (size_t i = 0; i < Poses.size(); ++i) {
        const AnimatorPose& p = Poses[i];
        float target = PoseActive(p) ? 1.0f : 0.0f;
        float before = poseBlend_[i];
        // With BlendSeconds 0.1 and a step of 0.02 the rate is 0.2, so a full blend takes five
        // passes; a zero or negative BlendSeconds snaps at once.
        float rate = p.BlendSeconds > 0 ? step / p.BlendSeconds : 1.0f;
        poseBlend_[i] = before < target ? std::min(target, before + rate) : std::max(target, before - rate);
        // The blend before the step counts too, so the pass that brings it down to 0 still writes
        // the bone back to its rest rotation.
        if (poseBone_[i] >= 0 && (before > 0 || poseBlend_[i] > 0))
            touched[static_cast<size_t>(poseBone_[i])] = 1;
    }
    // Bones whose poses are all at rest are left alone, so other code may move them.
    for (size_t b = 0; b < bones_.size(); ++b) {
        Object* bone = bones_[b].Target.Get();
        if (!touched[b] || !bone) continue;
        // Starting from the rest rotation rather than the current one keeps the turns from piling
        // up frame after frame.
        Quat q = bones_[b].Rest;
        for (size_t i = 0; i < Poses.size(); ++i) {
            if (poseBone_[i] != static_cast<int>(b)) continue;
            float w = poseBlend_[i] * (Poses[i].Layer >= 0 ? GetLayerWeight(Poses[i].Layer) : 1.0f);
            // A -100 degree turn about one axis with blend 0.5 and layer weight 0.5 has w 0.25, so
            // it turns -25 degrees. Poses multiply in list order, which matters when their axes
            // differ.
            q = q * math::Slerp(math::Identity(), math::Euler(Poses[i].Rotation), w);
        }
        bone->GetTransform().SetLocalRotation(q);
    }
    for (auto& [n, v] : values_)
        if (v.Type == AnimatorParameterType::Trigger) v.Number = 0;
}

void Animator::OnCreate() {
    BuildValues();
}

void Animator::OnEnable() {
    if (auto* m = GetWorld().GetModule<AnimationModule>()) m->Add(this);
}

void Animator::OnDisable() {
    if (auto* m = GetWorld().GetModule<AnimationModule>()) m->Remove(this);
}

}  // namespace platform
