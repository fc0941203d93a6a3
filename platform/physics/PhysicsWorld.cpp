/*
 * Keeps one Bullet object per registered collider in a table of slots and turns Bullet's contacts
 * into engine callbacks. The slot number doubles as the Bullet user index, so filters, contact
 * scans and queries find their way from a Bullet object back to its collider through the same
 * table. Changed settings destroy and recreate the Bullet object in its slot, while touching pairs
 * are keyed by collider sequence numbers and can outlive that. A physics pass pulls moved
 * transforms in, simulates, writes dynamic poses out, compares touching pairs with the last pass
 * and only then calls listeners. Queries share one scratch hit list that Collect empties, so one
 * must finish before the next begins.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// The longest substep Step aims for. Once kMaxSubSteps is reached the substeps grow instead, so no
// frame time is dropped.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
// Contacts closer than this count as touching; a resting body's contact hovers around zero.
constexpr float kTouching = 1e-3f;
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

    // The world keeps pointers to the four members before it, so they must be declared first.
    // Members are destroyed in reverse order, which takes the world down before them.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<int> live;  // registered slots, in registration order
    std::set<PairKey> ignored;
    std::vector<Pair> triggers;                                   // touching trigger pairs, sorted
    std::vector<Pair> collisions;                                 // touching body pairs, sorted
    std::vector<Object*> moved;                                   // scratch for SyncMoved
    std::unordered_map<const Object*, std::vector<int>> slotsOf;  // the registered slots of each object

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
        // The slot must be blank, either new or reset by Destroy. The entry is filled in
        // completely before the object enters the world, because adding it already runs the pair
        // filter, which reads the entry.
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
        // A disabled Rigidbody counts as none here, so its colliders become plain collision
        // objects.
        bool body = rb && rb->IsActiveAndEnabled() && IsBodyCollider(c, &c);
        btTransform pose = PoseOf(c);
        if (body) {
            bool kinematic = rb->IsKinematic();
            // Bullet cannot compute inertia for a concave mesh or simulate it as a moving body, so
            // the body is made kinematic before mass and inertia are worked out.
            if (!kinematic && e.Shape->isNonMoving()) {
                Log::Warning("a mesh collider cannot fall; the Rigidbody on \"" + c.GetObject().Path() +
                             "\" acts as kinematic");
                kinematic = true;
            }
            // Bullet treats mass 0 as immovable. The lower limit keeps a dynamic body with zero or
            // negative mass from turning into a static one.
            float mass = kinematic ? 0.0f : std::max(rb->Mass(), 1e-3f);
            btVector3 inertia(0, 0, 0);
            if (!kinematic) e.Shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.Shape, inertia);
            info.m_startWorldTransform = pose;
            auto* b = new btRigidBody(info);
            if (kinematic)
                b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (!rb->UseGravity()) b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // Destroy saves the velocity of the old body in velocity_, so a falling body keeps its
            // speed when a setting change rebuilds it.
            if (!kinematic) b->setLinearVelocity(ToBt(rb->velocity_));
            // Swept tests start once a substep moves the body by more than half its bounding
            // radius. With a radius of 0.5 that is 0.25, and the sphere swept along the path has a
            // radius of 0.2.
            if (rb->CollisionDetection() == CollisionDetectionMode::Continuous) {
                btVector3 center;
                btScalar radius;
                e.Shape->getBoundingSphere(center, radius);
                b->setCcdMotionThreshold(radius * 0.5f);
                b->setCcdSweptSphereRadius(radius * 0.4f);
            }
            // Bodies never fall asleep, so their bounds and contacts stay current in each step,
            // even when they rest or are kinematic.
            b->setActivationState(DISABLE_DEACTIVATION);
            e.Body = b;
            e.Rb = rb;
            e.Dynamic = !kinematic;
            e.Mobile = true;
            // Left null for a kinematic body, so Rigidbody stores a velocity set on it without
            // passing it to Bullet.
            rb->body_ = e.Dynamic ? b : nullptr;
        } else {
            // A further collider on an object with a Rigidbody has no body of its own but counts
            // as mobile. It follows the object through Sync, so after a simulated move it catches
            // up at the next SyncMoved.
            e.Mobile = c.Moving() || rb;
            auto* o = new btCollisionObject();
            o->setCollisionShape(e.Shape);
            o->setWorldTransform(pose);
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            // Static colliders sleep: their bounds are refreshed only when they move.
            o->forceActivationState(ISLAND_SLEEPING);
            e.Body = o;
        }
        // Contacts with a trigger are still found, which Contacts needs, but the solver pushes
        // nothing apart because of them.
        if (e.Trigger)
            e.Body->setCollisionFlags(e.Body->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Has to be set before the object is added, since the pair filter and the dispatcher index
        // the table with it.
        e.Body->setUserIndex(slot);
        if (auto* b = btRigidBody::upcast(e.Body)) {
            world.addRigidBody(b);
            if (!e.Rb->UseGravity()) b->setGravity(btVector3(0, 0, 0));
        } else {
            world.addCollisionObject(e.Body);
        }
        world.updateSingleAabb(e.Body);
    }

    // Takes the Bullet object out of the world and blanks the slot. It leaves the pair lists, live
    // and slotsOf alone, so the caller decides whether this is a removal or the first half of a
    // rebuild.
    void Destroy(int slot, bool keepVelocity) {
        Entry& e = entries[static_cast<size_t>(slot)];
        if (auto* b = btRigidBody::upcast(e.Body)) {
            if (e.Rb) {
                if (keepVelocity && e.Dynamic) e.Rb->velocity_ = FromBt(b->getLinearVelocity());
                // During a takeover in Add another collider has already stored its new body here,
                // and that pointer must not be cleared.
                if (e.Rb->body_ == b) e.Rb->body_ = nullptr;
            }
            world.removeRigidBody(b);
        } else if (e.Body) {
            world.removeCollisionObject(e.Body);
        }
        // The object points at its shape, so it goes first, and both go only after the world has
        // let go of the object.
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
        for (int slot : live) {
            Entry& e = entries[static_cast<size_t>(slot)];
            if (!e.Dynamic) continue;
            const btTransform& x = e.Body->getWorldTransform();
            Quat rot = FromBt(x.getRotation());
            Transform& t = e.Owner->GetTransform();
            // The body's origin is the collider's centre, so the rotated and scaled centre is
            // subtracted to get the object's position. With centre (0, 1, 0), scale 2 and an
            // upright body at height 5, the object lands at height 3.
            Vec3 offset = rot * (e.Owner->Center() * t.LossyScale());
            t.SetPositionAndRotation(FromBt(x.getOrigin()) - offset, rot);
            // Marks the pose as already known. Otherwise the next Sync would take the simulation's
            // own result for a teleport.
            e.Version = t.WorldVersion();
        }
    }

    // The pairs touching now, sorted; then the differences with the last step as events.
    void Contacts(std::vector<Event>& events) {
        std::vector<Pair> nowTriggers, nowCollisions;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // Finds the deepest contact of the manifold. Bullet also keeps points that are
            // slightly apart, so a manifold alone does not mean touching: distances 0.004, -0.002
            // and -0.01 pick the last, while 0.004 on its own gives no pair.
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
            // Bullet may report the two bodies in either order. Sorting by sequence makes A the
            // older collider, so listeners are told in the same order each time.
            p.A = ea.Seq < eb.Seq ? a : b;
            p.B = ea.Seq < eb.Seq ? b : a;
            p.Point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            // A trigger on either side decides the kind, so a dynamic body inside a trigger never
            // produces a collision as well. Two kinematic bodies touching produce neither.
            if (ea.Trigger || eb.Trigger)
                nowTriggers.push_back(p);
            else if (ea.Dynamic || eb.Dynamic)
                nowCollisions.push_back(p);
        }
        // Leaves one entry per key, in key order. The walk below and the binary search both depend
        // on that.
        auto settle = [](std::vector<Pair>& v) {
            std::sort(v.begin(), v.end());
            v.erase(
                std::unique(v.begin(), v.end(), [](const Pair& x, const Pair& y) { return x.Key == y.Key; }),
                v.end());
        };
        settle(nowTriggers);
        settle(nowCollisions);
        // Stored pairs can still look up their owners here, because Remove forgets a collider's
        // pairs before its slot is freed.
        auto ref = [&](int slot) { return Ref<Collider>(entries[static_cast<size_t>(slot)].Owner); };
        // Walk old and new together: new-only pairs begin, old-only pairs end.
        size_t i = 0, j = 0;
        // With old keys (1,3), (2,5) and new keys (2,5), (4,6), the walk sends an exit for (1,3),
        // passes over (2,5) and sends an enter for (4,6).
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
        // Collisions report only their beginning. The search compares keys alone, so a contact
        // point that slides along does not count as a new hit.
        for (const Pair& p : nowCollisions)
            if (!std::binary_search(collisions.begin(), collisions.end(), p))
                events.push_back({Event::Hit, ref(p.A), ref(p.B), p.Point});
        // Replaced before any listener runs, so a listener that removes or ignores a collider
        // edits the new lists.
        triggers = std::move(nowTriggers);
        collisions = std::move(nowCollisions);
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

    // A length that reaches past every collider in the world.
    float ReachFrom(const Vec3& origin) {
        if (live.empty()) return 0;
        btVector3 mn, mx;
        broadphase.getBroadphaseAabb(mn, mx);
        Vec3 lo = FromBt(mn), hi = FromBt(mx);
        // Takes the farther side of the bounds on each axis. From the origin, bounds of (-3, 0,
        // -4) to (1, 0, 2) give (3, 0, 4), which is 5 long, so the reach is 6.
        Vec3 far = glm::max(glm::abs(lo - origin), glm::abs(hi - origin));
        return glm::length(far) + 1;
    }

    // The query's hits by distance, ties by creation order; hitIndex is left clear for the next.
    std::vector<RaycastHit> Collect(float length) {
        std::vector<RaycastHit> out;
        out.reserve(hits.size());
        for (const Found& f : hits) {
            // Comes before the skip below, so dropped hits are cleared as well. A leftover index
            // would point the next query at a wrong or missing hit.
            hitIndex[static_cast<size_t>(f.Slot)] = -1;
            if (f.Fraction > 1) continue;
            RaycastHit h;
            h.Collider = entries[static_cast<size_t>(f.Slot)].Owner;
            h.Point = f.Point;
            h.Normal = f.Normal;
            // A fraction of 0.25 over a length of 8 is a distance of 2.
            h.Distance = f.Fraction < 0 ? 0 : f.Fraction * length;
            out.push_back(h);
        }
        hits.clear();
        // Distances are compared to the millimetre, so that shapes met at the same place tie
        // whatever the rounding of each shape's test.
        auto mm = [](float d) { return std::llround(static_cast<double>(d) * 1000.0); };
        std::sort(out.begin(), out.end(), [&](const RaycastHit& a, const RaycastHit& b) {
            // 1.9996 and 2.0004 both become 2000 and are then ordered by sequence. Rounding to
            // whole numbers keeps the order consistent, which comparing with a tolerance would
            // not, and std::sort requires that.
            long long da = mm(a.Distance), db = mm(b.Distance);
            if (da != db) return da < db;
            return a.Collider->Sequence() < b.Collider->Sequence();
        });
        return out;
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

size_t PhysicsWorld::ColliderCount() const {
    return impl_->live.size();
}
Vec3 PhysicsWorld::Gravity() const {
    return kGravity;
}

void PhysicsWorld::Add(Collider& c) {
    // Adding a registered collider again does nothing.
    if (c.slot_ >= 0) return;
    Impl& m = *impl_;
    int slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m.entries.size());
        // This may move the whole table, so no reference to an Entry may be held across an Add.
        m.entries.emplace_back();
    }
    c.slot_ = slot;
    c.GetTransform().ReportMoves();
    m.slotsOf[&c.GetObject()].push_back(slot);
    m.live.push_back(slot);
    m.Create(slot, c);
    // A collider earlier on the object takes the body over from a later one.
    if (m.entries[static_cast<size_t>(slot)].Rb) {
        // Create has already given the body to the new collider. The previous carrier is rebuilt
        // as a plain collision object, because two bodies must not drive one object.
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
    // Must be cleared before BodyChanged runs below, so that IsBodyCollider passes over this
    // collider and picks the next one.
    c.slot_ = -1;
    std::erase(m.live, slot);
    if (auto it = m.slotsOf.find(&c.GetObject()); it != m.slotsOf.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) m.slotsOf.erase(it);
    }
    m.freeSlots.push_back(slot);
    // Hands the body to the next registered collider on the object, if there is one. Destroy has
    // saved the velocity by now, so the new body carries on with it.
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

void PhysicsWorld::Step(FramePass pass) {
    if (pass != FramePass::Physics) return;
    Impl& m = *impl_;
    float dt = world_.GetTime().Delta;
    m.SyncMoved(world_);
    if (dt > 0) {
        // A frame of 0.05 s gives 3 substeps; one of 0.25 s would need 15, is held to 8 and runs
        // substeps of 0.03125 s. The small subtraction keeps a frame of exactly one step from
        // being rounded up to two.
        int steps = std::clamp(static_cast<int>(std::ceil(dt / kStep - 1e-4f)), 1, kMaxSubSteps);
        float h = dt / static_cast<float>(steps);
        // With 0 as the second argument Bullet advances by exactly h and neither saves up time nor
        // interpolates poses.
        for (int i = 0; i < steps; ++i)
            m.world.stepSimulation(h, 0);
        m.WriteBack();
    } else {
        // With no time passing, contacts are still refreshed, so a collider teleported into or out
        // of a trigger is noticed.
        m.world.performDiscreteCollisionDetection();
    }
    std::vector<Impl::Event> events;
    m.Contacts(events);
    for (const Impl::Event& e : events) {
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        if (!a || !b) continue;
        auto tell = [&](Collider& self, Collider& other) {
            // The components are copied as Refs first, because a callback may add or destroy
            // components while the list is being walked.
            std::vector<Ref<Component>> listeners;
            for (const auto& comp : self.GetObject().Components())
                listeners.emplace_back(comp.get());
            for (const Ref<Component>& ref : listeners) {
                Component* c = ref.Get();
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
        // Checked again because the first round of callbacks may have destroyed either collider.
        if (e.A.Get() && e.B.Get()) tell(*b, *a);
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    Impl& m = *impl_;
    // Picks up moves made since the last physics pass, so the query sees objects where they are
    // now.
    m.SyncMoved(world_);
    Vec3 dir = math::Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (dir == Vec3(0) || !(maxDistance > 0)) return {};
    float length = std::isfinite(maxDistance) ? maxDistance : m.ReachFrom(origin);
    if (length <= 0) return {};
    m.BeginQuery();
    Impl::RayCollect cb({&m, layerMask, triggers == QueryTriggers::Collide}, &m);
    cb.From = ToBt(origin);
    cb.To = ToBt(origin + dir * length);
    m.world.rayTest(cb.From, cb.To, cb);
    return m.Collect(length);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggers triggers) {
    Impl& m = *impl_;
    // A zero, negative or NaN radius falls back to a plain ray.
    if (!(radius > 0)) return RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    m.SyncMoved(world_);
    Vec3 dir = math::Normalized(direction);
    // Stays 0 without a usable direction or distance. The call then reports only what the sphere
    // overlaps at its start.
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
    // Colliders touched at the start are gathered first, with distance 0 and a normal pointing
    // from the contact to the sphere's centre.
    m.world.contactTest(&probe, overlaps);

    if (length > 0) {
        f.SkipFound = true;  // start overlaps stay start overlaps
        btTransform end = start;
        end.setOrigin(ToBt(origin + dir * length));
        Impl::SweepCollect sweep(f, &m);
        m.world.convexSweepTest(&sphere, start, end, sweep);
    }
    return m.Collect(length);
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
