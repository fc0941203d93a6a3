/*
 * Keeps the pose, hierarchy and lifetime of scene objects. Setters store local values and pass
 * through MarkMoved, which raises version counters through the whole subtree, and LocalToWorld
 * rebuilds its cached matrix when its version has fallen behind. World-space setters first convert
 * into the parent's space. A parent owns its children and the world owns the roots, so reparenting
 * moves a unique_ptr from one list to another. Activation and attaching components are handed to
 * World.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

// ---- Transform ----------------------------------------------------------------------------------

void Transform::MarkMoved(bool own) {
    ++worldVersion_;
    if (own) ++localVersion_;
    if (uiElement_) {
        owner_.world_.UIChanged();
        // A parent's move leaves a rectangle's layout as it was.
        if (own) owner_.world_.LayoutChanged();
    }
    // movedObjects_ holds raw pointers, and moveListed_ keeps an object that moves several times
    // from being listed twice. The destructor reads the same flag to know whether it must take
    // itself out.
    if (reportMoves_ && !moveListed_) {
        moveListed_ = true;
        owner_.GetWorld().movedObjects_.push_back(&owner_);
    }
    // Descendants get a new world pose but keep their local values, hence false. Each setter
    // therefore costs a walk over the subtree.
    for (auto& child : children_)
        child->transform_.MarkMoved(false);
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
}

Vec3 Transform::LocalEulerAngles() const {
    return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkMoved();
}

const Mat4& Transform::LocalToWorld() const {
    // The cache starts at version 0 and worldVersion_ at 1, so the first call builds the matrix.
    // Testing this object's version alone is enough because a parent's move raises it too.
    if (cachedVersion_ != worldVersion_) {
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        cachedLocalToWorld_ = parent_ ? parent_->transform_.LocalToWorld() * local : local;
        cachedVersion_ = worldVersion_;
    }
    return cachedLocalToWorld_;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    // A parent at (10,0,0) with no rotation and scale 1 turns a world p of (12,0,0) into the local
    // (2,0,0).
    localPosition_ = parent_ ? Vec3(parent_->transform_.WorldToLocal() * Vec4(p, 1)) : p;
    MarkMoved();
}

Quat Transform::Rotation() const {
    // Built from the quaternions instead of the world matrix, so scale along the chain can't leak
    // into it. Each ancestor multiplies on the left because its rotation applies after the
    // child's.
    Quat q = localRotation_;
    for (const Object* o = parent_; o; o = o->transform_.parent_)
        q = o->transform_.localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->transform_.Rotation()) * q : q);
    MarkMoved();
}

Vec3 Transform::EulerAngles() const {
    return math::ToEuler(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    // Per-axis product up the chain, 2 under 3 giving 6; rotations between levels are not taken
    // into account.
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->transform_.parent_)
        s *= o->transform_.localScale_;
    return s;
}

Vec3 Transform::Right() const {
    return Rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::Up() const {
    return Rotation() * Vec3(0, 1, 0);
}
Vec3 Transform::Forward() const {
    return Rotation() * Vec3(0, 0, 1);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorld() * Vec4(p, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocal() * Vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return Rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 dir = worldPoint - Position();
    if (glm::length(dir) < math::kEpsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    else
        SetRotation(math::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    // The offset from the point is swung round and the object turned by the same q: half a turn
    // about Y around (1,0,0) takes (3,0,0) to (-1,0,0).
    Quat q = math::AngleAxis(degrees, axis);
    Vec3 pos = Position();
    SetPosition(point + q * (pos - point));
    SetRotation(q * Rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

size_t Transform::SiblingIndex() const {
    const auto& list = parent_ ? parent_->transform_.children_ : owner_.world_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return i;
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->transform_.children_ : owner_.world_.roots_;
    size_t from = SiblingIndex();
    // SiblingIndex gives 0 for an empty list, so this returns before list.size() - 1 could wrap
    // round.
    if (from >= list.size()) return;
    index = std::min(index, list.size() - 1);
    if (from != index && uiElement_) owner_.world_.UIChanged();
    // Taken out first, so that erase drops an empty pointer and not the object. index counts in
    // the finished list: moving A to 2 in A B C D gives B C A D.
    auto moving = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
}

Object* Transform::Find(std::string_view nameOrPath) const {
    const Transform* at = this;
    // Follows one name per round, taking the first child that matches and not trying a later one
    // of the same name. An empty path, or one ending in '/', runs out of text and gives null.
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        Object* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = &next->transform_;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Object& ancestor) const {
    // Starts at the object itself, so it counts as its own child; SetParent needs that to refuse
    // an object as its own parent.
    for (const Object* o = &owner_; o; o = o->transform_.parent_)
        if (o == &ancestor) return true;
    return false;
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->transform_.IsChildOf(owner_)) return;  // would make a cycle
    // Read before the relinking, since all three walk up through parent_.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();

    World& world = owner_.world_;
    auto& from = parent_ ? parent_->transform_.children_ : world.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &owner_; });
    if (it == from.end()) return;  // not placed in a scene yet
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->transform_.children_ : world.roots_).push_back(std::move(self));
    HierarchyChanged();
    world.LayoutChanged();

    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1);
        // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is 0 takes the world value undivided.
        localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        MarkMoved();
        SetPosition(pos);
        SetRotation(rot);
    } else {
        MarkMoved();
    }
    world.ApplyActivation(owner_);
}

// ---- Object -------------------------------------------------------------------------------------

Object::Object(World& world, std::string name)
    : world_(world), life_(LifeBlock::Create(this)), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    if (transform_.moveListed_) std::erase(world_.movedObjects_, this);
    // Children first, then components, then the handle.
    transform_.children_.clear();
    components_.clear();
    // Handles still holding the block now test false, and the last of them frees it. Cleared this
    // late, a Ref to this object still resolves while its children and components are destroyed.
    life_->Target = nullptr;
    LifeBlock::Release(life_);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = transform_.parent_; o; o = o->transform_.parent_)
        path = o->name_ + "/" + path;
    return path;
}

void Object::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (transform_.uiElement_) world_.UIChanged();
}

void Object::MarkUIElement() {
    if (transform_.uiElement_) return;
    transform_.uiElement_ = true;
    world_.UIChanged();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.ApplyActivation(*this);
}

Component* Object::AddComponent(const TypeInfoBase& type) {
    std::unique_ptr<Component> c = type.Create();
    c->SetType(type);
    Component* raw = c.get();
    world_.AttachComponent(*this, std::move(c), true);
    return raw;
}

namespace detail {
// Out of line because Ref.h knows Object and Component only by forward declaration.
LifeBlock* LifeOf(const Object* o) {
    return o->Life();
}
LifeBlock* LifeOf(const Component* c) {
    return c->Life();
}
void ThrowMissing(const char* typeName) {
    throw MissingReference(std::string("missing reference: the ") + typeName + " was destroyed or never set");
}
}  // namespace detail

}  // namespace platform
