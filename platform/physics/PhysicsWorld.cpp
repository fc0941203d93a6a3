#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NearbyStaticsBroadphase.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
// Contacts closer than this count as touching; a resting body's contact hovers around zero.
constexpr float kTouching = 1e-3f;
// A sweep stops this close to what it meets (the library's conservative advancement does).
constexpr float kSweepClose = 1e-3f;
const Vec3 kGravity(0, -9.81f, 0);

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// btQuaternion takes w last, while the Quat constructor takes it first, so the two conversions
// list the parts in different orders.
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Drops the sign of a mirrored scale, so shapes are always built with non-negative sizes.
Vec3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

using PairKey = std::pair<uint64_t, uint64_t>;
// Puts the smaller number first, so (7, 3) and (3, 7) give the same key and a pair is found
// whichever way round Bullet reports it.
PairKey KeyOf(uint64_t a, uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// The library's memory, kept: the broadphase tree frees and takes a node whenever a collider moves
// between its resting and moving sets, and bodies come and go with projectiles. Blocks up to 1 KiB
// are reused by size class instead of going back to the heap, so that a steady frame allocates
// nothing. Installed before main, before the library allocates anything.
class BulletBlocks {
public:
    static void* Take(size_t size) {
        const int k = ClassOf(size + kHeader);
        void* block = nullptr;
        if (k < kClasses) {
            std::lock_guard<std::mutex> lock(Mutex());
            std::vector<void*>& free = Free()[static_cast<size_t>(k)];
            if (!free.empty()) {
                block = free.back();
                free.pop_back();
            }
        }
        if (!block) block = std::malloc(k < kClasses ? kSmallest << k : size + kHeader);
        if (!block) return nullptr;
        *static_cast<int*>(block) = k;
        return static_cast<char*>(block) + kHeader;
    }
    static void Give(void* p) {
        if (!p) return;
        void* block = static_cast<char*>(p) - kHeader;
        const int k = *static_cast<int*>(block);
        if (k >= kClasses) {
            std::free(block);
            return;
        }
        std::lock_guard<std::mutex> lock(Mutex());
        Free()[static_cast<size_t>(k)].push_back(block);
    }

private:
    static constexpr size_t kHeader = 16;  // keeps the library's own alignment
    static constexpr size_t kSmallest = 32;
    static constexpr int kClasses = 6;  // 32 B .. 1 KiB
    static int ClassOf(size_t size) {
        int k = 0;
        while (k < kClasses && (kSmallest << k) < size)
            ++k;
        return k;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::array<std::vector<void*>, kClasses>& Free() {
        static auto* lists = new std::array<std::vector<void*>, kClasses>();  // outlives every world
        return *lists;
    }
};
const bool kBulletBlocks = (btAlignedAllocSetCustom(BulletBlocks::Take, BulletBlocks::Give), true);

// The dynamics world without its walks over every collision object, so that a step costs what
// moves, not what stands: static colliders sleep (their bounds are refreshed when they move) and
// every body stays awake, so the bounds to refresh are the bodies', and one solve over the bodies
// and the touching manifolds gives what the islands gave, with no walk over the resting colliders.
class MovingBodiesWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

    // Islands only decide who sleeps, and no body sleeps.
    void calculateSimulationIslands() override {}

    void solveConstraints(btContactSolverInfo& info) override {
        btDispatcher* d = getDispatcher();
        manifolds_.resize(0);
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            bool awake =
                a->getActivationState() != ISLAND_SLEEPING || b->getActivationState() != ISLAND_SLEEPING;
            if (awake && d->needsResponse(a, b)) manifolds_.push_back(m);
        }
        bodies_.resize(0);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject())
                bodies_.push_back(m_nonStaticRigidBodies[i]);
        m_constraintSolver->prepareSolve(bodies_.size(), manifolds_.size());
        if (bodies_.size() > 0)
            m_constraintSolver->solveGroup(&bodies_[0], bodies_.size(),
                                           manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                                           nullptr, 0, info, m_debugDrawer, d);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Collider* Owner = nullptr;  // null: a free slot
        btCollisionShape* Shape = nullptr;
        btCollisionObject* Body = nullptr;
        Rigidbody* Rb = nullptr;  // set when this collider is its Rigidbody's body
        bool Dynamic = false;
        bool Trigger = false;
        bool Mobile = false;  // has a body, or moves: resting pairs of two immobile ones are skipped
        // Copied from the collider and used in pair keys, because a slot number can be reused by
        // another collider.
        uint64_t Seq = 0;
        // The transform version that the Bullet pose matches. Sync skips the collider while the
        // two are equal.
        uint64_t Version = 0;
        // The absolute scale baked into Shape. A different scale needs a new shape, not just a new
        // pose.
        Vec3 Scale{1};
    };

    // Pairs are kept only where someone can hear about them: a trigger meeting something that moves,
    // or a dynamic body. A trigger resting on the floor never hears about the floor.
    struct Filter : btOverlapFilterCallback {
        Impl* Self = nullptr;
        // Bullet asks this when two bounds begin to overlap and then keeps the accepted pair. A
        // change to Dynamic, Trigger or Mobile therefore takes effect only when the object is
        // removed and added again, which is what Rebuild does.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            const Entry& ea = Self->entries[static_cast<size_t>(a->getUserIndex())];
            const Entry& eb = Self->entries[static_cast<size_t>(b->getUserIndex())];
            if (!ea.Owner || !eb.Owner) return false;
            if (&ea.Owner->GetObject() == &eb.Owner->GetObject()) return false;
            if (ea.Dynamic || eb.Dynamic) return true;
            return (ea.Trigger || eb.Trigger) && (ea.Mobile || eb.Mobile);
        }
    };

    struct Dispatcher : btCollisionDispatcher {
        Impl* Self = nullptr;
        explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) {}
        // The broadphase filter already chose the pairs; sleeping static colliders still count.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
            // Asked again each time a pair is processed, so ignoring a pair, or ending that, needs
            // no rebuild of either collider.
            return !Self->Ignored(a->getUserIndex(), b->getUserIndex());
        }
    };

    struct Pair {
        PairKey Key;
        int A, B;  // slots, A holding the lower sequence
        Vec3 Point;
        bool operator<(const Pair& o) const { return Key < o.Key; }
    };

    struct Event {
        enum Kind { Enter, Exit, Hit } What;
        // Held as Refs because a listener for an earlier event may destroy a collider that a later
        // event names. Step drops such events.
        Ref<Collider> A, B;
        Vec3 Point;
    };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    NearbyStaticsBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    MovingBodiesWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    size_t live = 0;               // registered colliders
    std::vector<uint64_t> joined;  // by slot: when its collider registered, for the write-back order
    uint64_t joins = 0;
    std::set<PairKey> ignored;
    std::vector<Pair> triggers;     // touching trigger pairs, sorted
    std::vector<Pair> collisions;   // touching body pairs, sorted
    std::vector<Object*> moved;     // scratch for SyncMoved
    size_t addedSinceBalance = 0;   // colliders added since the broadphase tree was last rebuilt
    std::vector<int> dynamicSlots;  // the dynamic bodies' slots, in registration order
    bool dynamicStale = false;      // a dynamic body came or went: dynamicSlots is rebuilt
    // Scratch of the step, kept so that a steady frame allocates nothing.
    std::vector<Pair> nowTriggers, nowCollisions;
    std::vector<Event> events;
    std::vector<Ref<Component>> listeners;
    std::vector<RaycastHit> single;  // the hits of a nearest-hit query
    // The registered slots of each object. An object's list stays when its last collider leaves, so
    // that a collider switched off and on (a thrown weapon, a pooled shot) takes nothing from the
    // heap; the empty lists are swept once they outnumber the rest.
    std::unordered_map<const Object*, std::vector<int>> slotsOf;
    size_t emptyLists = 0;

    Impl() {
        filter.Self = this;
        dispatcher.Self = this;
        // Takes the place of Bullet's own group and mask test when overlapping pairs are formed.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(kGravity));
        // Bullet now refreshes the bounds of active objects only. Anything that moves a sleeping
        // object must call updateSingleAabb itself, as Sync does.
        world.setForceUpdateAllAabbs(false);
    }

    // Runs before the members are destroyed, so the world is still there to remove objects from.
    // Destroy also clears body_ on the Rigidbody of an occupied slot, so that Rigidbody must still
    // exist here.
    ~Impl() {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Owner) Destroy(static_cast<int>(i), false);
    }

    bool Ignored(int a, int b) const {
        if (ignored.empty()) return false;
        return ignored.count(
                   KeyOf(entries[static_cast<size_t>(a)].Seq, entries[static_cast<size_t>(b)].Seq)) > 0;
    }

    // The Bullet origin is the collider's centre in world space, not the object's position. Scale
    // is left out because a btTransform here carries only position and rotation; the shape holds
    // the scale. WriteBack undoes this mapping.
    static btTransform PoseOf(const Collider& c) {
        const Transform& t = c.GetTransform();
        btTransform x;
        x.setOrigin(ToBt(t.TransformPoint(c.Center())));
        x.setRotation(ToBt(t.Rotation()));
        return x;
    }

    // The collider that carries its object's Rigidbody: the first registered one in component
    // order, counting `adding` as registered.
    static bool IsBodyCollider(const Collider& c, const Collider* adding) {
        // Component order decides, not the order of registration. With colliders A and B on an
        // object and only B registered, B carries the body; once A registers, A does.
        for (const auto& comp : c.GetObject().Components()) {
            auto* other = dynamic_cast<Collider*>(comp.get());
            if (!other) continue;
            if (other->slot_ >= 0 || other == adding) return other == &c;
        }
        return false;
    }

    void Create(int slot, Collider& c) {
        Entry& e = entries[static_cast<size_t>(slot)];
        e.Owner = &c;
        e.Seq = c.Sequence();
        e.Trigger = c.IsTrigger();
        e.Scale = AbsScale(c.GetTransform());
        e.Version = c.GetTransform().WorldVersion();
        e.Shape = c.MakeShape(e.Scale);
        e.Rb = nullptr;
        e.Dynamic = false;
        Rigidbody* rb = c.GetObject().GetComponent<Rigidbody>();
        bool body = rb && rb->IsActiveAndEnabled() && IsBodyCollider(c, &c);
        btTransform pose = PoseOf(c);
        if (body) {
            bool kinematic = rb->IsKinematic();
            if (!kinematic && e.Shape->isNonMoving()) {
                Log::Warning("a mesh collider cannot fall; the Rigidbody on \"" + c.GetObject().Path() +
                             "\" acts as kinematic");
                kinematic = true;
            }
            float mass = kinematic ? 0.0f : std::max(rb->Mass(), 1e-3f);
            btVector3 inertia(0, 0, 0);
            if (!kinematic) e.Shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.Shape, inertia);
            info.m_startWorldTransform = pose;
            auto* b = new btRigidBody(info);
            if (kinematic)
                b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (!rb->UseGravity()) b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (!kinematic) b->setLinearVelocity(ToBt(rb->velocity_));
            if (rb->CollisionDetection() == CollisionDetectionMode::Continuous) {
                btVector3 center;
                btScalar radius;
                e.Shape->getBoundingSphere(center, radius);
                b->setCcdMotionThreshold(radius * 0.5f);
                b->setCcdSweptSphereRadius(radius * 0.4f);
            }
            b->setActivationState(DISABLE_DEACTIVATION);
            e.Body = b;
            e.Rb = rb;
            e.Dynamic = !kinematic;
            dynamicStale = dynamicStale || e.Dynamic;
            e.Mobile = true;
            rb->body_ = e.Dynamic ? b : nullptr;
        } else {
            e.Mobile = c.Moving() || rb;
            auto* o = new btCollisionObject();
            o->setCollisionShape(e.Shape);
            o->setWorldTransform(pose);
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            // Static colliders sleep: their bounds are refreshed only when they move.
            o->forceActivationState(ISLAND_SLEEPING);
            e.Body = o;
        }
        if (e.Trigger)
            e.Body->setCollisionFlags(e.Body->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        e.Body->setUserIndex(slot);
        if (auto* b = btRigidBody::upcast(e.Body)) {
            world.addRigidBody(b);
            if (!e.Rb->UseGravity()) b->setGravity(btVector3(0, 0, 0));
        } else {
            world.addCollisionObject(e.Body);
        }
        world.updateSingleAabb(e.Body);
    }

    void Destroy(int slot, bool keepVelocity) {
        Entry& e = entries[static_cast<size_t>(slot)];
        dynamicStale = dynamicStale || e.Dynamic;
        if (auto* b = btRigidBody::upcast(e.Body)) {
            if (e.Rb) {
                if (keepVelocity && e.Dynamic) e.Rb->velocity_ = FromBt(b->getLinearVelocity());
                if (e.Rb->body_ == b) e.Rb->body_ = nullptr;
            }
            world.removeRigidBody(b);
        } else if (e.Body) {
            world.removeCollisionObject(e.Body);
        }
        delete e.Body;
        delete e.Shape;
        e = Entry{};
    }

    // Queues no exit events. Pairs store slot numbers, so this has to run before a slot is given
    // to another collider.
    void ForgetPairs(int slot) {
        auto has = [slot](const Pair& p) { return p.A == slot || p.B == slot; };
        std::erase_if(triggers, has);
        std::erase_if(collisions, has);
    }

    // Teleports colliders whose objects moved since the last look: only those the world lists.
    void SyncMoved(World& w) {
        w.TakeMovedObjects(moved);
        // Sync may rebuild a collider but keeps its slot, so the slot lists being walked here do
        // not change.
        for (Object* o : moved)
            if (auto it = slotsOf.find(o); it != slotsOf.end())
                for (int slot : it->second)
                    Sync(slot);
    }

    void Sync(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        const Transform& t = e.Owner->GetTransform();
        if (t.WorldVersion() == e.Version) return;
        e.Version = t.WorldVersion();
        Vec3 scale = AbsScale(t);
        // The flag is kept on the collider itself, so the rebuilt entry and any later one come out
        // mobile. Updating the pose alone would not be enough, because the filter has already
        // refused the pairs with resting triggers.
        if (!e.Mobile) {
            // Its first move: it now meets resting triggers, so the broadphase looks again.
            e.Owner->moving_ = true;
            Rebuild(slot, true);
            return;
        }
        // The tolerance keeps rounding in the computed scale from causing a rebuild on every move.
        if (glm::any(glm::greaterThan(glm::abs(scale - e.Scale), Vec3(1e-6f)))) {
            Rebuild(slot, true);
            return;
        }
        btTransform pose = PoseOf(*e.Owner);
        e.Body->setWorldTransform(pose);
        if (auto* b = btRigidBody::upcast(e.Body)) {
            // Sets the previous pose along with the current one, so Bullet sees a teleport and
            // derives no velocity from the distance covered.
            b->setInterpolationWorldTransform(pose);
            b->setCenterOfMassTransform(pose);
        }
        world.updateSingleAabb(e.Body);
    }

    // Pairs may be kept when the collider is the same to its listeners, so no second enter is
    // sent. They must go when its trigger flag flips, because they would then sit in the wrong
    // list.
    void Rebuild(int slot, bool keepPairs) {
        // Taken before Destroy, which clears Owner.
        Collider& c = *entries[static_cast<size_t>(slot)].Owner;
        Destroy(slot, true);
        if (!keepPairs) ForgetPairs(slot);
        Create(slot, c);
    }

    void WriteBack() {
        if (dynamicStale) {
            dynamicSlots.clear();
            for (size_t slot = 0; slot < entries.size(); ++slot)
                if (entries[slot].Owner && entries[slot].Dynamic)
                    dynamicSlots.push_back(static_cast<int>(slot));
            std::sort(dynamicSlots.begin(), dynamicSlots.end(), [this](int a, int b) {
                return joined[static_cast<size_t>(a)] < joined[static_cast<size_t>(b)];
            });
            dynamicStale = false;
        }
        for (int slot : dynamicSlots) {
            Entry& e = entries[static_cast<size_t>(slot)];
            const btTransform& x = e.Body->getWorldTransform();
            Quat rot = FromBt(x.getRotation());
            Transform& t = e.Owner->GetTransform();
            Vec3 offset = rot * (e.Owner->Center() * t.LossyScale());
            t.SetPositionAndRotation(FromBt(x.getOrigin()) - offset, rot);
            e.Version = t.WorldVersion();
        }
    }

    // The pairs touching now, sorted; then the differences with the last step as events.
    void Contacts() {
        events.clear();
        nowTriggers.clear();
        nowCollisions.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int best = -1;
            float depth = kTouching;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < depth) {
                    depth = m->getContactPoint(k).getDistance();
                    best = k;
                }
            if (best < 0) continue;
            int a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
            const Entry& ea = entries[static_cast<size_t>(a)];
            const Entry& eb = entries[static_cast<size_t>(b)];
            if (!ea.Owner || !eb.Owner || Ignored(a, b)) continue;
            const btManifoldPoint& cp = m->getContactPoint(best);
            Pair p;
            p.Key = KeyOf(ea.Seq, eb.Seq);
            p.A = ea.Seq < eb.Seq ? a : b;
            p.B = ea.Seq < eb.Seq ? b : a;
            p.Point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            if (ea.Trigger || eb.Trigger)
                nowTriggers.push_back(p);
            else if (ea.Dynamic || eb.Dynamic)
                nowCollisions.push_back(p);
        }
        auto settle = [](std::vector<Pair>& v) {
            std::sort(v.begin(), v.end());
            v.erase(
                std::unique(v.begin(), v.end(), [](const Pair& x, const Pair& y) { return x.Key == y.Key; }),
                v.end());
        };
        settle(nowTriggers);
        settle(nowCollisions);
        auto ref = [&](int slot) { return Ref<Collider>(entries[static_cast<size_t>(slot)].Owner); };
        // Walk old and new together: new-only pairs begin, old-only pairs end.
        size_t i = 0, j = 0;
        while (i < triggers.size() || j < nowTriggers.size()) {
            if (j == nowTriggers.size() || (i < triggers.size() && triggers[i].Key < nowTriggers[j].Key)) {
                events.push_back({Event::Exit, ref(triggers[i].A), ref(triggers[i].B), triggers[i].Point});
                ++i;
            } else if (i == triggers.size() || nowTriggers[j].Key < triggers[i].Key) {
                events.push_back(
                    {Event::Enter, ref(nowTriggers[j].A), ref(nowTriggers[j].B), nowTriggers[j].Point});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        for (const Pair& p : nowCollisions)
            if (!std::binary_search(collisions.begin(), collisions.end(), p))
                events.push_back({Event::Hit, ref(p.A), ref(p.B), p.Point});
        triggers.swap(nowTriggers);
        collisions.swap(nowCollisions);
    }

    // ---- queries

    struct QueryFilter {
        const Impl* Self;
        uint32_t Mask;
        bool Triggers;
        bool SkipFound = false;  // colliders already hit by this query
        bool Accepts(const btBroadphaseProxy* proxy) const {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int slot = o->getUserIndex();
            if (slot < 0 || static_cast<size_t>(slot) >= Self->entries.size()) return false;
            const Entry& e = Self->entries[static_cast<size_t>(slot)];
            if (!e.Owner) return false;
            if (e.Trigger && !Triggers) return false;
            // Reads hitIndex without a size check, so BeginQuery must have run first.
            if (SkipFound && Self->hitIndex[static_cast<size_t>(slot)] >= 0) return false;
            int layer = e.Owner->GetObject().Layer();
            // Layer 3 needs bit 8 in the mask. The range test comes first because shifting by a
            // negative amount or by 32 is undefined.
            return layer >= 0 && layer < 32 && (Mask & (1u << layer));
        }
    };

    struct Found {
        int Slot = -1;
        // Real hits lie between 0 and 1 and start overlaps below 0, so the starting value 2 loses
        // to the first hit of either kind.
        float Fraction = 2;
        Vec3 Point{0}, Normal{0};
    };

    // One query's hits, one per collider; hitIndex maps a slot to its hit (-1: none) and is reset
    // after each query for the hit slots only, so a query costs what it touches.
    std::vector<Found> hits;
    std::vector<int> hitIndex;

    // Finds or creates the slot's hit. The reference is good only until the next call, since
    // adding a hit may move the list.
    Found& HitOf(int slot) {
        if (hitIndex.size() < entries.size()) hitIndex.resize(entries.size(), -1);
        int& i = hitIndex[static_cast<size_t>(slot)];
        if (i < 0) {
            i = static_cast<int>(hits.size());
            hits.push_back(Found{slot});
        }
        return hits[static_cast<size_t>(i)];
    }

    void BeginQuery() {
        // Sized up front because a query's filter may read hitIndex before any hit has been
        // recorded.
        if (hitIndex.size() < entries.size()) hitIndex.resize(entries.size(), -1);
        hits.clear();
    }

    struct RayCollect : btCollisionWorld::RayResultCallback {
        QueryFilter F;
        Impl* Self;
        btVector3 From, To;
        RayCollect(QueryFilter f, Impl* self) : F(f), Self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return F.Accepts(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            Found& f = Self->HitOf(r.m_collisionObject->getUserIndex());
            // A collider can report several hits, such as one per triangle of a mesh. Only the
            // nearest is kept.
            if (r.m_hitFraction < f.Fraction) {
                f.Fraction = r.m_hitFraction;
                f.Point = FromBt(From.lerp(To, r.m_hitFraction));
                btVector3 n = normalInWorldSpace
                                  ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                f.Normal = FromBt(n.normalized());
            }
            return m_closestHitFraction;  // stays 1: every collider along the ray is wanted
        }
    };

    struct OverlapCollect : btCollisionWorld::ContactResultCallback {
        QueryFilter F;
        const btCollisionObject* Probe;
        Impl* Self;
        Vec3 Center;
        OverlapCollect(QueryFilter f, const btCollisionObject* probe, Impl* self, Vec3 c)
            : F(f), Probe(probe), Self(self), Center(c) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return F.Accepts(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet reports near misses within its contact margin too; only touching counts.
            if (cp.getDistance() > kTouching) return 0;
            // Bullet may hand over the probe as either object, so the side has to be checked
            // before picking the other collider and its contact point.
            bool probeIsA = w0->getCollisionObject() == Probe;
            const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
            Found& f = Self->HitOf(other->getUserIndex());
            // The deepest contact of the collider (a mesh reports one per triangle).
            float d = std::min(cp.getDistance(), 0.0f) - 1;  // below 0: always wins over "not found" (2)
            // A penetration of 0.2 gives -1.2 and beats one of 0.05, which gives -1.05. Being
            // negative, both end up as distance 0 in Collect.
            if (d < f.Fraction) {
                f.Fraction = d;
                f.Point = FromBt(probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
                f.Normal = math::Normalized(Center - f.Point);
            }
            return 0;
        }
    };

    struct SweepCollect : btCollisionWorld::ConvexResultCallback {
        QueryFilter F;
        Impl* Self;
        SweepCollect(QueryFilter f, Impl* self) : F(f), Self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return F.Accepts(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            Found& f = Self->HitOf(r.m_hitCollisionObject->getUserIndex());
            if (r.m_hitFraction < f.Fraction) {
                f.Fraction = r.m_hitFraction;
                // Despite its name, m_hitPointLocal is in world space, so it needs no transform,
                // unlike a local normal.
                f.Point = FromBt(r.m_hitPointLocal);
                btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                       r.m_hitNormalLocal;
                f.Normal = FromBt(n.normalized());
            }
            // Returns the limit unchanged, so the sweep goes on to colliders behind this one.
            return m_closestHitFraction;
        }
    };

    // ---- the short sphere cast: bounding-box candidates, then each shape's own distance

    struct Candidates : btBroadphaseAabbCallback {
        QueryFilter F;
        std::vector<int>* Out;
        Candidates(QueryFilter f, std::vector<int>* out) : F(f), Out(out) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (F.Accepts(proxy))
                Out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
            return true;
        }
    };
    std::vector<int> candidates;

    // The distance from a point to a primitive shape's surface (0 inside), and the nearest point of
    // the shape; false for the shapes without a closed form (meshes).
    static bool PointToShape(const btCollisionObject& o, const btVector3& p, float& distance,
                             btVector3& nearest) {
        const btCollisionShape* shape = o.getCollisionShape();
        const btTransform& x = o.getWorldTransform();
        const btVector3 q = x.invXform(p);
        btVector3 local;
        switch (shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE: {
                const float r = static_cast<const btSphereShape*>(shape)->getRadius();
                const float d = q.length();
                local = d > 0 ? q * (r / d) : btVector3(0, r, 0);
                distance = std::max(d - r, 0.0f);
                break;
            }
            case BOX_SHAPE_PROXYTYPE: {
                // The library rounds a box's edges by its margin: an inner box, and the margin around it.
                const auto* box = static_cast<const btBoxShape*>(shape);
                const btVector3 half = box->getHalfExtentsWithoutMargin();
                const float margin = box->getMargin();
                btVector3 inner = q;
                inner.setMax(-half);
                inner.setMin(half);
                const btVector3 out = q - inner;
                const float d = out.length();
                local = d > 0 ? inner + out * (std::min(margin, d) / d) : q;
                distance = std::max(d - margin, 0.0f);
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* capsule = static_cast<const btCapsuleShape*>(shape);
                const int axis = capsule->getUpAxis();
                const float r = capsule->getRadius(), h = capsule->getHalfHeight();
                btVector3 onLine(0, 0, 0);
                onLine[axis] = std::clamp(q[axis], -h, h);
                const btVector3 out = q - onLine;
                const float d = out.length();
                local = onLine + (d > 0 ? out * (r / d) : btVector3(0, 0, 0));
                distance = std::max(d - r, 0.0f);
                break;
            }
            default:
                return false;
        }
        nearest = x(local);
        return true;
    }

    // One candidate against the sphere moved from `from` along `dir` for `length`: a start overlap
    // (touching within what the library's contact test counts), else the first touch along the way,
    // found as the library's sweep finds it: advancing by the gap over the approach speed until the
    // gap is under a millimetre, so that the distances agree to the millimetre.
    void ShortCast(int slot, const btVector3& from, float radius, const btVector3& dir, float length,
                   const btCollisionObject& probe, btSphereShape& sphere) {
        const Entry& e = entries[static_cast<size_t>(slot)];
        float d;
        btVector3 nearest;
        if (!PointToShape(*e.Body, from, d, nearest)) {
            BulletCast(slot, from, radius, dir, length, probe, sphere);
            return;
        }
        auto found = [&](float fraction, const btVector3& centre, const btVector3& point) {
            Found& f = HitOf(slot);
            f.Fraction = fraction;
            f.Point = FromBt(point);
            f.Normal = math::Normalized(FromBt(centre - point));
        };
        // Two spheres touch only when they meet; the other shapes within the contact margin.
        const bool ball = e.Body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        float gap = d - radius;
        if (gap <= (ball ? 0.0f : kTouching)) {
            found(-1, from, nearest);
            return;
        }
        if (!(length > 0) || gap > length + kSweepClose) return;  // the sphere cannot come that close
        const btVector3 motion = dir * length;
        float lambda = 0, last = 0;
        btVector3 centre = from;
        for (int i = 0; i < 64; ++i) {
            const btVector3 towards = nearest - centre;
            const float reach = towards.length();
            const float approach = reach > 0 ? motion.dot(towards) / reach : 0;
            if (approach <= SIMD_EPSILON) return;  // moving away from it
            if (gap <= kSweepClose) {
                found(lambda, centre, nearest);
                return;
            }
            lambda += gap / approach;
            if (lambda > 1 || lambda <= last) return;
            last = lambda;
            centre = from + motion * lambda;
            PointToShape(*e.Body, centre, d, nearest);
            gap = d - radius;
        }
    }

    // A shape without a closed form goes through the library's own tests, for it alone.
    void BulletCast(int slot, const btVector3& from, float radius, const btVector3& dir, float length,
                    const btCollisionObject& probe, btSphereShape& sphere) {
        btCollisionObject* body = entries[static_cast<size_t>(slot)].Body;
        QueryFilter f{this, Layers::kAll, true};
        OverlapCollect overlaps(f, &probe, this, FromBt(from));
        world.contactPairTest(const_cast<btCollisionObject*>(&probe), body, overlaps);
        if (hitIndex[static_cast<size_t>(slot)] >= 0 || !(length > 0)) return;
        btTransform start = probe.getWorldTransform(), end = start;
        end.setOrigin(from + dir * length);
        SweepCollect sweep(f, this);
        btCollisionWorld::objectQuerySingle(&sphere, start, end, body, body->getCollisionShape(),
                                            body->getWorldTransform(), sweep, 0);
        (void)radius;
    }

    // A length that reaches past every collider in the world.
    float ReachFrom(const Vec3& origin) {
        if (live == 0) return 0;
        btVector3 mn, mx;
        broadphase.getBroadphaseAabb(mn, mx);
        Vec3 lo = FromBt(mn), hi = FromBt(mx);
        Vec3 far = glm::max(glm::abs(lo - origin), glm::abs(hi - origin));
        return glm::length(far) + 1;
    }

    // The query's hits by distance, ties by creation order; hitIndex is left clear for the next.
    void Collect(float length, std::vector<RaycastHit>& out) {
        out.clear();
        for (const Found& f : hits) {
            hitIndex[static_cast<size_t>(f.Slot)] = -1;
            if (f.Fraction > 1) continue;
            RaycastHit h;
            h.Collider = entries[static_cast<size_t>(f.Slot)].Owner;
            h.Point = f.Point;
            h.Normal = f.Normal;
            h.Distance = f.Fraction < 0 ? 0 : f.Fraction * length;
            out.push_back(h);
        }
        hits.clear();
        // Distances are compared to the millimetre, so that shapes met at the same place tie
        // whatever the rounding of each shape's test.
        auto mm = [](float d) { return std::llround(static_cast<double>(d) * 1000.0); };
        std::sort(out.begin(), out.end(), [&](const RaycastHit& a, const RaycastHit& b) {
            long long da = mm(a.Distance), db = mm(b.Distance);
            if (da != db) return da < db;
            return a.Collider->Sequence() < b.Collider->Sequence();
        });
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

size_t PhysicsWorld::ColliderCount() const {
    return impl_->live;
}
Vec3 PhysicsWorld::Gravity() const {
    return kGravity;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.slot_ >= 0) return;
    Impl& m = *impl_;
    int slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m.entries.size());
        m.entries.emplace_back();
    }
    c.slot_ = slot;
    ++m.addedSinceBalance;
    c.GetTransform().ReportMoves();
    auto [list, fresh] = m.slotsOf.try_emplace(&c.GetObject());
    if (!fresh && list->second.empty()) --m.emptyLists;
    list->second.push_back(slot);
    ++m.live;
    if (m.joined.size() < m.entries.size()) m.joined.resize(m.entries.size());
    m.joined[static_cast<size_t>(slot)] = ++m.joins;
    m.Create(slot, c);
    // A collider earlier on the object takes the body over from a later one.
    if (m.entries[static_cast<size_t>(slot)].Rb) {
        for (const auto& comp : c.GetObject().Components()) {
            auto* other = dynamic_cast<Collider*>(comp.get());
            if (other && other != &c && other->slot_ >= 0 && m.entries[static_cast<size_t>(other->slot_)].Rb)
                m.Rebuild(other->slot_, true);
        }
    }
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.slot_ < 0) return;
    Impl& m = *impl_;
    int slot = c.slot_;
    bool wasBody = m.entries[static_cast<size_t>(slot)].Rb != nullptr;
    m.ForgetPairs(slot);
    m.Destroy(slot, true);
    c.slot_ = -1;
    --m.live;
    if (auto it = m.slotsOf.find(&c.GetObject()); it != m.slotsOf.end()) {
        std::erase(it->second, slot);
        if (it->second.empty() && ++m.emptyLists > 1024 && m.emptyLists * 2 > m.slotsOf.size()) {
            std::erase_if(m.slotsOf, [](const auto& entry) { return entry.second.empty(); });
            m.emptyLists = 0;
        }
    }
    m.freeSlots.push_back(slot);
    if (wasBody) BodyChanged(c.GetObject());
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (c.slot_ < 0) return;
    bool triggerChanged = impl_->entries[static_cast<size_t>(c.slot_)].Trigger != c.IsTrigger();
    impl_->Rebuild(c.slot_, !triggerChanged);
}

void PhysicsWorld::BodyChanged(Object& o) {
    // Rebuilds each registered collider of the object, since a Rigidbody also decides whether the
    // others are mobile.
    for (const auto& comp : o.Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0) impl_->Rebuild(c->slot_, true);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    BodyChanged(rb.GetObject());
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& m = *impl_;
    // Keyed by sequence, so a pair can be ignored before either collider is registered and stays
    // ignored when one is rebuilt.
    PairKey key = KeyOf(a.Sequence(), b.Sequence());
    if (!ignore) {
        m.ignored.erase(key);
        return;
    }
    m.ignored.insert(key);
    // The pair is dropped without an exit. If it is allowed again while still overlapping, it
    // counts as new and sends an enter.
    std::erase_if(m.triggers, [&](const Impl::Pair& p) { return p.Key == key; });
    std::erase_if(m.collisions, [&](const Impl::Pair& p) { return p.Key == key; });
    // Drop the cached contact of the pair, so bodies stop pushing each other at once.
    if (a.slot_ >= 0) {
        btCollisionObject* o = m.entries[static_cast<size_t>(a.slot_)].Body;
        m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &m.dispatcher);
    }
}

void PhysicsWorld::OnSceneUnloaded() {
    impl_->triggers.clear();
    impl_->collisions.clear();
    impl_->ignored.clear();
}

// A tree grown one collider at a time is deep; after a load (or any large batch) it is rebuilt
// balanced once, so that what moves meets as few of its boxes as it can.
void PhysicsWorld::BalanceAfterBatch() {
    Impl& m = *impl_;
    if (m.addedSinceBalance > 256 && m.addedSinceBalance * 4 > m.live) {
        m.broadphase.Optimize();
        m.addedSinceBalance = 0;
    }
}

// The scene's colliders are all in: the tree is balanced as part of the load, not in its first frame.
void PhysicsWorld::OnSceneCreated() {
    impl_->SyncMoved(world_);
    BalanceAfterBatch();
}

void PhysicsWorld::Step(FramePass pass) {
    if (pass != FramePass::Physics) return;
    Impl& m = *impl_;
    float dt = world_.GetTime().Delta;
    m.SyncMoved(world_);
    BalanceAfterBatch();
    if (dt > 0) {
        int steps = std::clamp(static_cast<int>(std::ceil(dt / kStep - 1e-4f)), 1, kMaxSubSteps);
        float h = dt / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i)
            m.world.stepSimulation(h, 0);
        m.WriteBack();
    } else {
        m.world.performDiscreteCollisionDetection();
    }
    m.Contacts();
    // The callbacks may add or remove colliders but never step: the scratch lists stay whole.
    for (size_t k = 0; k < m.events.size(); ++k) {
        const Impl::Event& e = m.events[k];
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        if (!a || !b) continue;
        auto tell = [&](Collider& self, Collider& other) {
            std::vector<Ref<Component>>& listeners = m.listeners;
            listeners.clear();
            for (const auto& comp : self.GetObject().Components())
                listeners.emplace_back(comp.get());
            for (size_t l = 0; l < listeners.size(); ++l) {
                Component* c = listeners[l].Get();
                if (!c) continue;
                switch (e.What) {
                    case Impl::Event::Enter:
                        World::Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                        break;
                    case Impl::Event::Exit:
                        World::Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                        break;
                    case Impl::Event::Hit: {
                        Collision hit;
                        hit.Other = &other;
                        hit.Point = e.Point;
                        World::Call(*c, "OnCollision", [&] { c->OnCollision(hit); });
                        break;
                    }
                }
            }
        };
        tell(*a, *b);
        if (e.A.Get() && e.B.Get()) tell(*b, *a);
    }
    m.listeners.clear();
    m.events.clear();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit>& hits = impl_->single;
    SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    out.clear();
    m.SyncMoved(world_);
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return;
    float length = std::isfinite(maxDistance) ? maxDistance : m.ReachFrom(origin);
    if (length <= 0) return;
    m.BeginQuery();
    Impl::RayCollect cb({&m, layerMask, triggers == QueryTriggers::Collide}, &m);
    cb.From = ToBt(origin);
    cb.To = ToBt(origin + dir * length);
    m.world.rayTest(cb.From, cb.To, cb);
    m.Collect(length, out);
}

void PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                 uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    if (!(radius > 0)) return RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
    m.SyncMoved(world_);
    Vec3 dir = math::Normalized(direction);
    float length = 0;
    if (dir != Vec3(0) && maxDistance > 0)
        length = std::isfinite(maxDistance) ? maxDistance : m.ReachFrom(origin) + radius;
    m.BeginQuery();
    Impl::QueryFilter f{&m, layerMask, triggers == QueryTriggers::Collide};

    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform start;
    start.setIdentity();
    start.setOrigin(ToBt(origin));
    probe.setWorldTransform(start);
    Impl::OverlapCollect overlaps(f, &probe, &m, origin);
    m.world.contactTest(&probe, overlaps);

    if (length > 0) {
        f.SkipFound = true;  // start overlaps stay start overlaps
        btTransform end = start;
        end.setOrigin(ToBt(origin + dir * length));
        Impl::SweepCollect sweep(f, &m);
        m.world.convexSweepTest(&sphere, start, end, sweep);
    }
    m.Collect(length, out);
}

void PhysicsWorld::ShortSphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                      float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                                      std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    out.clear();
    m.SyncMoved(world_);
    const Vec3 dir = math::Normalized(direction);
    const float length = dir != Vec3(0) && maxDistance > 0 && std::isfinite(maxDistance) ? maxDistance : 0;
    const float r = std::max(radius, 0.0f);
    m.BeginQuery();
    const Vec3 reach(r + 2 * kTouching);
    const Vec3 end = origin + dir * length;
    m.candidates.clear();
    Impl::Candidates cb({&m, layerMask, triggers == QueryTriggers::Collide}, &m.candidates);
    m.broadphase.aabbTest(ToBt(glm::min(origin, end) - reach), ToBt(glm::max(origin, end) + reach), cb);
    btSphereShape sphere(std::max(r, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform start;
    start.setIdentity();
    start.setOrigin(ToBt(origin));
    probe.setWorldTransform(start);
    for (int slot : m.candidates)
        if (m.hitIndex[static_cast<size_t>(slot)] < 0)
            m.ShortCast(slot, ToBt(origin), r, ToBt(dir), length, probe, sphere);
    m.Collect(length, out);
}

}  // namespace platform

#include "platform/core/Modules.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysics() {
    // Each run of the installer builds its own PhysicsWorld, so worlds share no slots, pairs or
    // bodies.
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<PhysicsWorld>(world)); });
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<MeshCollider>("MeshCollider");
    r.Register<Rigidbody>("Rigidbody");
}

}  // namespace platform
