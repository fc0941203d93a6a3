// Object: a scene object with a name, a layer, an active flag, a Transform and its components.
// Transform: local position, rotation and scale, the parent and ordered children, and the world pose.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;
class World;
class Object;
class TypeInfoBase;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 LossyScale() const;

    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    // Turns forward toward the point; a zero direction leaves the rotation as it is.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void Translate(const Vec3& delta, Space space = Space::Self);

    Object* Parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; otherwise the local values are.
    void SetParent(Object* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    Object& GetChild(size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // A direct child by name, or a path of names separated by '/'.
    Object* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Object& ancestor) const;

    // Bumped whenever this object's world pose may have changed (its own or a parent's move).
    uint64_t WorldVersion() const { return worldVersion_; }
    // Bumped when this object's own local position, rotation, scale or parent is set, not when a
    // parent moves.
    uint64_t LocalVersion() const { return localVersion_; }
    // Moves on whenever an object of any world takes another parent, and when a component that
    // others keep cached links to (the UI's rectangles and canvases) comes or goes: a cached link
    // is good while this stays where it was.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }
    // From now on a move of this object (or a parent) lists it in World::TakeMovedObjects, so an
    // engine module can look at what moved instead of at everything.
    void ReportMoves() { reportMoves_ = true; }

private:
    friend class Object;
    friend class World;
    friend class SceneLoader;
    // own: this object's local values were set (not only a parent's).
    void MarkMoved(bool own = true);

    static inline uint64_t hierarchyVersion_ = 1;
    Object& owner_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    uint64_t worldVersion_ = 1;
    uint64_t localVersion_ = 1;
    bool reportMoves_ = false;
    bool moveListed_ = false;
    bool uiElement_ = false;
    mutable uint64_t cachedVersion_ = 0;
    mutable Mat4 cachedLocalToWorld_{1};
};

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Names from the root down, joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been asked for and the end of the frame has not come yet.
    bool IsDestroying() const { return destroyPending_; }

    // A UI element (it carries a RectTransform or a Canvas): its moves, layer, sibling order and
    // enable changes tell the world that the drawn UI changed (World::UIVersion).
    void MarkUIElement();
    bool IsUIElement() const { return transform_.uiElement_; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into out's storage (replaced), for callers that ask often.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs OnCreate and OnEnable inside the call when the object is active; OnStart comes at the
    // next start pass, so the caller can set fields first.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfoBase& type);

    // Calls fn(Object&) for this object and its descendants, parent before children.
    template <class Fn>
    void ForEachInHierarchy(Fn&& fn, bool includeInactive = true);

    LifeBlock* Life() const { return life_; }

private:
    friend class Transform;
    friend class World;
    friend class SceneLoader;

    World& world_;
    LifeBlock* life_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in a scene
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// The component as a T, or null. Whether it is a T depends only on its class, so each class is
// cast once per T and a "no" kept: a failed cast compares type names all the way up the chain of
// base classes, and most components a search meets are not what it looks for.
template <class T, class C>
T* ComponentAs(C* c) {
    constexpr uint32_t kKept = 2048;
    static std::atomic<uint8_t> known[kKept];  // 0: not cast yet, 1: not a T, 2: a T
    const uint32_t type = c->TypeIndex();
    if (type >= kKept) return dynamic_cast<T*>(c);
    const uint8_t seen = known[type].load(std::memory_order_relaxed);
    if (seen == 1) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (seen == 0) known[type].store(t ? 2 : 1, std::memory_order_relaxed);
    return t;
}
}  // namespace detail

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class Fn>
void Object::ForEachInHierarchy(Fn&& fn, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    fn(*this);
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->ForEachInHierarchy(fn, includeInactive);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : transform_.children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    const_cast<Object*>(this)->ForEachInHierarchy(
        [&](Object& o) {
            for (const auto& c : o.components_)
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        },
        includeInactive);
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->transform_.parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace platform
