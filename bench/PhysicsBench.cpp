// Sphere casts among 500 and 5,000 static colliders (and the short cast of the item markers): the item-marker
// refresh (radius 12, length 0.1, upward) and a scene tap (radius 1, length 200, from the camera), each
// against the same work done on raw Bullet in the same run (start overlaps, then a sweep that skips them,
// hits sorted).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The field: boxes and spheres scattered over (count / 5) m^2 per side, so that each cast meets
// about as many colliders at both sizes.
struct FieldItem {
    // At is the centre and Size the full extents. A sphere uses Size.x alone, as its diameter.
    platform::Vec3 At, Size;
    bool Sphere;
};

// The seed is fixed, so the engine's world and the raw Bullet one get identical items for the same
// count. The half width grows with the square root of the count: 50 m for 500 items and about 158
// m for 5,000, which is 20 square metres per item in both cases.
std::vector<FieldItem> Field(int count) {
    std::mt19937 rng(7);
    float half = 50 * std::sqrt(static_cast<float>(count) / 500);
    std::uniform_real_distribution<float> across(-half, half), size(0.5f, 3);
    std::vector<FieldItem> items;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate their elements from left to right, so the random draws happen in a fixed
        // order. Every fourth item is a sphere, 125 out of 500.
        FieldItem it{{across(rng), 0, across(rng)}, {size(rng), size(rng), size(rng)}, i % 4 == 0};
        // The height is known only after the size is drawn; half of it puts a box's underside at y
        // = 0.
        it.At.y = it.Size.y * 0.5f;
        items.push_back(it);
    }
    return items;
}

std::unique_ptr<platform::World> MakeColliderField(int count) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    auto w = std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>());
    w->LoadSceneFromText(R"({"objects": []})", "Bench");
    int i = 0;
    for (const FieldItem& it : Field(count)) {
        platform::Object* o = w->CreateObject("c" + std::to_string(i++));
        o->GetTransform().SetPosition(it.At);
        if (it.Sphere)
            o->AddComponent<platform::SphereCollider>()->SetRadius(it.Size.x * 0.5f);
        else
            o->AddComponent<platform::BoxCollider>()->SetSize(it.Size);
    }
    // One frame runs before the world is handed out, which keeps first-frame work out of the timed
    // loops.
    w->Frame(1.0f / 60);
    return w;
}

// The same field in a bare Bullet collision world.
struct RawField {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // The world keeps pointers to the three members above, so they have to be declared, and
    // thereby constructed, before it.
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // One shape and one object per field item, at the same index. Bullet stores plain pointers to
    // them and takes no ownership.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit RawField(int count) {
        for (const FieldItem& it : Field(count)) {
            // Bullet's box shape takes half extents, hence the factor of 0.5: a box of 3 x 1 x 2
            // is passed as 1.5, 0.5, 1. The sphere's diameter is halved to a radius in the same
            // way.
            if (it.Sphere)
                shapes.push_back(std::make_unique<btSphereShape>(it.Size.x * 0.5f));
            else
                shapes.push_back(
                    std::make_unique<btBoxShape>(btVector3(it.Size.x, it.Size.y, it.Size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            btTransform x;
            x.setIdentity();
            x.setOrigin({it.At.x, it.At.y, it.At.z});
            o->setWorldTransform(x);
            o->setUserIndex(static_cast<int>(objects.size()));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        world.updateAabbs();
    }

    // Object is borrowed from the field. Distance is measured along the cast and is 0 for a
    // collider already touched at the start.
    struct Hit {
        const btCollisionObject* Object;
        float Distance;
    };

    // Both queries append to one list: the contact test first, then the sweep, which consults the
    // entries already there to avoid reporting a collider twice. dir must have unit length, or the
    // distances would not be in metres.
    std::vector<Hit> SphereCastAll(const btVector3& from, float radius, const btVector3& dir, float length) {
        std::vector<Hit> hits;
        btSphereShape sphere(radius);
        // The probe is a temporary that is never added to the world; it only gives the contact
        // test a shape and a position.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        btTransform start;
        start.setIdentity();
        start.setOrigin(from);
        probe.setWorldTransform(start);
        struct Overlaps : btCollisionWorld::ContactResultCallback {
            std::vector<Hit>* Out;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper* w1, int, int) override {
                // The contact test can also report points where the shapes are near each other but
                // still apart. Those have a positive distance and are not overlaps.
                if (cp.getDistance() <= 0) Out->push_back({w1->getCollisionObject(), 0});
                return 0;
            }
        } overlaps;
        overlaps.Out = &hits;
        world.contactTest(&probe, overlaps);
        // Taken between the two queries, this marks where the overlaps end. With three overlaps,
        // entries 0 to 2 are the ones the sweep must skip.
        size_t starts = hits.size();
        struct Sweep : btCollisionWorld::ConvexResultCallback {
            std::vector<Hit>* Out;
            size_t Starts;
            float Length;
            // Replaces Bullet's own group and mask test, so each collider the broadphase offers is
            // swept unless it overlapped at the start.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Entries are reached by index because the sweep appends to this same vector,
                // which may reallocate as it grows.
                for (size_t i = 0; i < Starts; ++i)
                    if ((*Out)[i].Object == o) return false;
                return true;
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
                // Bullet gives the hit as a fraction of the sweep: 0.25 of a length of 200 becomes
                // a distance of 50.
                Out->push_back({r.m_hitCollisionObject, r.m_hitFraction * Length});
                // The returned value limits the rest of the sweep. m_closestHitFraction is never
                // lowered here and stays at its initial 1, so farther colliders are still
                // reported; returning the hit's own fraction would lose some of them.
                return m_closestHitFraction;
            }
        } sweep;
        sweep.Out = &hits;
        sweep.Starts = starts;
        sweep.Length = length;
        btTransform end = start;
        end.setOrigin(from + dir * length);
        world.convexSweepTest(&sphere, start, end, sweep);
        // Overlaps have distance 0 and so come before hits farther along. Hits at equal distance
        // have no defined order.
        std::sort(hits.begin(), hits.end(),
                  [](const Hit& a, const Hit& b) { return a.Distance < b.Distance; });
        return hits;
    }
};

// One set of cast values, passed unchanged to both implementations so that their times can be
// compared.
struct Cast {
    platform::Vec3 From;
    float Radius;
    platform::Vec3 Dir;
    float Length;
};

// With a radius of 12 and a length of only 0.1, nearly all hits are overlaps at the start, so this
// case mainly exercises the contact test.
Cast MarkerRefresh() {
    return {{3, 1, -2}, 12, {0, 1, 0}, 0.1f};
}
// The ray aims from the camera at (5, 0, 20), about 93.5 m away, and the length of 200 carries it
// on past that point. The direction is normalized because distances are computed as fraction times
// length.
Cast SceneTap() {
    const platform::Vec3 camera(0, 25, -70);
    return {camera, 1, platform::math::Normalized(platform::Vec3(5, 0, 20) - camera), 200};
}

// Each iteration builds a new result list, so its allocation is timed too. The hits counter, taken
// from the last cast, can be set against the one from RawCast to see whether both find the same
// number of colliders.
void ProjectCast(benchmark::State& state, Cast c) {
    auto world = MakeColliderField(static_cast<int>(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) {
        auto h = platform::Physics::SphereCastAll(c.From, c.Radius, c.Dir, c.Length);
        hits = h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// The conversion to Bullet's vectors sits inside the timed loop, but is small beside the cast.
void RawCast(benchmark::State& state, Cast c) {
    RawField field(static_cast<int>(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) {
        auto h = field.SphereCastAll({c.From.x, c.From.y, c.From.z}, c.Radius, {c.Dir.x, c.Dir.y, c.Dir.z},
                                     c.Length);
        hits = h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_SphereCastAllRadius12Length01Up(benchmark::State& state) {
    ProjectCast(state, MarkerRefresh());
}
void BM_RawBulletSphereCastAllRadius12Length01Up(benchmark::State& state) {
    RawCast(state, MarkerRefresh());
}
void BM_SphereCastAllRadius1Length200FromCamera(benchmark::State& state) {
    ProjectCast(state, SceneTap());
}
void BM_RawBulletSphereCastAllRadius1Length200FromCamera(benchmark::State& state) {
    RawCast(state, SceneTap());
}
// The arguments are the numbers of colliders in the field.
BENCHMARK(BM_SphereCastAllRadius12Length01Up)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletSphereCastAllRadius12Length01Up)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereCastAllRadius1Length200FromCamera)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletSphereCastAllRadius1Length200FromCamera)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// The mover's angle one step on along its circle, kept within a lap: a float that only grows stops
// moving once a step is below its precision, and a long run would then time a mover at rest.
float Lap(float t) {
    t += 1.0f / 60;
    constexpr float kLap = 6.28318531f;
    return t < kLap ? t : t - kLap;
}

// The physics pass itself with 500 / 5,000 / 50,000 resting colliders and one moving character:
// it should cost what moves, not what stands. The field comes to rest in the resting tree in the
// first passes, and the library then rebalances that tree over the next hundred: those passes are
// timed on their own (settle_ms, their sum; settle_max_us, the longest), and the passes timed after
// them are the steady state.
void BM_PhysicsPassWithStaticColliders(benchmark::State& state) {
    auto world = MakeColliderField(static_cast<int>(state.range(0)));
    platform::Object* hero = world->CreateObject("Hero");
    hero->AddComponent<platform::SphereCollider>();
    auto* physics = world->GetModule<platform::PhysicsWorld>();
    float t = 0;
    auto pass = [&] {
        t = Lap(t);
        hero->GetTransform().SetPosition({std::sin(t) * 40, 1, std::cos(t) * 40});
        physics->Step(platform::FramePass::Physics);
    };
    double settle = 0, longest = 0;
    for (int i = 0; i < 150; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        settle += seconds;
        longest = std::max(longest, seconds);
    }
    for (auto _ : state)
        pass();
    state.counters["settle_ms"] = settle * 1e3;
    state.counters["settle_max_us"] = longest * 1e6;
}
BENCHMARK(BM_PhysicsPassWithStaticColliders)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Bullet's own share: the same field in a bare dynamics world, one kinematic sphere moved and the
// world stepped each time, in the library's stock world, whose step walks every collision object
// (bounds, islands).
void BM_RawBulletStepWithStaticColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const FieldItem& it : Field(count)) {
        if (it.Sphere)
            shapes.push_back(std::make_unique<btSphereShape>(it.Size.x * 0.5f));
        else
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(it.Size.x, it.Size.y, it.Size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        btTransform x;
        x.setIdentity();
        x.setOrigin({it.At.x, it.At.y, it.At.z});
        o->setWorldTransform(x);
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    btSphereShape heroShape(0.5f);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &heroShape);
    btRigidBody hero(info);
    hero.setCollisionFlags(hero.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    hero.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&hero);
    float t = 0;
    for (auto _ : state) {
        t = Lap(t);
        btTransform x;
        x.setIdentity();
        x.setOrigin({std::sin(t) * 40, 1, std::cos(t) * 40});
        hero.setWorldTransform(x);
        world.updateSingleAabb(&hero);
        world.stepSimulation(1.0f / 60, 0);
    }
    world.removeRigidBody(&hero);
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RawBulletStepWithStaticColliders)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

// The item markers' refresh by the short cast, set against the full cast above.
void BM_ShortSphereCastAllRadius12Length01Up(benchmark::State& state) {
    auto world = MakeColliderField(static_cast<int>(state.range(0)));
    const Cast c = MarkerRefresh();
    std::vector<platform::RaycastHit> hits;
    for (auto _ : state) {
        platform::Physics::ShortSphereCastAll(c.From, c.Radius, c.Dir, hits, c.Length);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_ShortSphereCastAllRadius12Length01Up)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
