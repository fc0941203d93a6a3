// Animator: a character's animation parameters and layers. Reads from the scene the parameters it
// has (name, kind, default), its playback speed and its greybox poses. Offers named bool, float,
// int and trigger parameters (names it does not have are ignored; reads give the last value set),
// layer weights by index 0 to 8 (layer 0 starts at 1, the rest at 0), and the playback speed. It
// advances in the frame's animation pass: a trigger is seen by the pass after it is set and then
// consumed, and each greybox pose turns its bone toward the pose while its parameter is on.
//
// A greybox pose: {"Parameter": "SwordSwing", "Bone": "RightArm", "Rotation": [-100, 0, 0],
// "Layer": 2, "BlendSeconds": 0.1}: while the bool or trigger is on (or the number is above 0.5),
// the bone (a descendant named so) turns by Rotation from its rest pose, scaled by the layer's
// weight when a layer is given.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
std::span<const EnumEntry<AnimatorParameterType>> EnumEntries(AnimatorParameterType);

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float Default = 0;
    static void Describe(RecordInfo<AnimatorParameter>& r) {
        r.Field("Name", &AnimatorParameter::Name);
        r.Field("Type", &AnimatorParameter::Type);
        r.Field("Default", &AnimatorParameter::Default);
    }
};

struct AnimatorPose {
    std::string Parameter;
    std::string Bone;
    Vec3 Rotation{0};  // Euler degrees added to the bone's rest rotation
    int Layer = -1;    // -1: not weighted by a layer
    float BlendSeconds = 0.1f;
    static void Describe(RecordInfo<AnimatorPose>& r) {
        r.Field("Parameter", &AnimatorPose::Parameter);
        r.Field("Bone", &AnimatorPose::Bone);
        r.Field("Rotation", &AnimatorPose::Rotation);
        r.Field("Layer", &AnimatorPose::Layer);
        r.Field("BlendSeconds", &AnimatorPose::BlendSeconds);
    }
};

class Animator final : public Component {
public:
    static constexpr int kLayers = 9;

    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorPose> Poses;
    float Speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Indexes outside 0..8 are ignored and read as 0; weights are kept within [0, 1].
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    float GetSpeed() const { return Speed; }
    void SetSpeed(float speed) { Speed = speed; }

    // Time the animator has played, in its own (speed-scaled) seconds.
    double PlayTime() const { return playTime_; }
    // How far a pose has blended in, 0 to 1; -1 for an index out of range.
    float PoseBlend(size_t pose) const;

    // One step of the animation pass, dt in scaled game seconds.
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Animator>& t) {
        t.Summary("A character's animation parameters and layers.");
        t.Field("Parameters", &Animator::Parameters);
        t.Field("Poses", &Animator::Poses);
        t.Field("Speed", &Animator::Speed);
    }

private:
    struct Value {
        AnimatorParameterType Type;
        float Number;
    };
    Value* Find(std::string_view name, AnimatorParameterType type);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    bool PoseActive(const AnimatorPose& pose) const;
    void BuildValues();

    std::vector<std::pair<std::string, Value>> values_;  // in declaration order; few per animator
    float layers_[kLayers] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Bone {
        Ref<Object> Target;
        Quat Rest;
    };
    std::vector<Bone> bones_;
    std::vector<int> poseBone_;  // per pose: index into bones_, -1 when the bone is missing
    std::vector<float> poseBlend_;
    std::vector<char> touched_;  // scratch of Advance, kept to stay free of allocation
    bool built_ = false;
    double playTime_ = 0;
};

}  // namespace platform
