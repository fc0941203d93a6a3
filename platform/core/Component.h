// Component: the base of every platform and game component. The engine calls its hooks through the
// frame (see World); named delayed calls resolve method names through the type's Describe table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Collider;
struct Collision;
class TypeInfoBase;
template <class T>
class TypeInfo;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Empty table for types that describe nothing of their own.
    template <class Info>
    static void Describe(Info&) {}

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const { return object_->GetTransform(); }
    World& GetWorld() const { return object_->GetWorld(); }
    const TypeInfoBase& Type() const { return *type_; }
    // Its type's Index(); kNoTypeIndex for a component made outside the type registry's factories.
    static constexpr uint32_t kNoTypeIndex = UINT32_MAX;
    uint32_t TypeIndex() const { return typeIndex_; }
    const std::string& TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    // Named calls on scaled game time. They keep running while this component is disabled or its
    // object inactive, and stop when it is destroyed. A delay of 0 runs in the next timer pass.
    void Schedule(std::string_view method, float delay);
    void ScheduleRepeating(std::string_view method, float firstDelay, float period);
    void Cancel(std::string_view method);  // every pending call of that name
    void CancelAll();
    bool IsScheduled(std::string_view method) const;

    // The same calls named by member, checked by the compiler. A named call runs the no-argument
    // form, so that is the overload taken; the member must be in its type's Describe table (one
    // missing there is a programmer error and throws std::logic_error).
    template <class T, class R>
    void Schedule(R (T::*method)(), float delay);
    template <class T, class R>
    void ScheduleRepeating(R (T::*method)(), float firstDelay, float period);
    template <class T, class R>
    void Cancel(R (T::*method)());
    template <class T, class R>
    bool IsScheduled(R (T::*method)()) const;

    // Hooks. Game components override them in their public section.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollision(const Collision& /*collision*/) {}
    // A press (mouse click or touch) on a collider of this object.
    virtual void OnPointerDown() {}

    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }
    LifeBlock* Life() const { return life_; }
    uint64_t Sequence() const { return sequence_; }

private:
    friend class World;
    friend class Object;
    friend class Scheduler;
    friend class SceneLoader;

    void SetType(const TypeInfoBase& type);

    Object* object_ = nullptr;
    const TypeInfoBase* type_ = nullptr;
    uint32_t typeIndex_ = kNoTypeIndex;
    LifeBlock* life_;
    uint64_t sequence_ = 0;  // creation order, for stable ordering within a pass
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool effectiveEnabled_ = false;  // enabled and object active, as last told to the hooks
    bool destroyed_ = false;
    std::vector<uint32_t> timers_;  // scheduler slots owned by this component
};

}  // namespace platform
