// The broadphase that answers a mover's search of the resting colliders from a list near it finds
// the library's pairs in the library's order, step by step, while colliders move, stop, come to
// rest in the tree, start again, jump, and resting ones are moved, added and removed; resting
// colliders over several of its grid's cells or too wide for them, and a mover too wide for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/NearbyStaticsBroadphase.h"

namespace {

// A bare collision world on the given broadphase, holding resting boxes that sleep (their bounds
// refreshed only when moved) and moving spheres, as the game's world holds them.
struct Field {
    explicit Field(btBroadphaseInterface* b) : broadphase(b), world(&dispatcher, broadphase.get(), &config) {
        world.setForceUpdateAllAabbs(false);
    }
    btCollisionObject* Add(btCollisionShape* shape, const btVector3& at, bool resting) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(at);
        o->setWorldTransform(pose);
        o->setUserIndex(static_cast<int>(objects.size()));
        if (resting) {
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
        } else {
            o->forceActivationState(DISABLE_DEACTIVATION);
        }
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    void Move(int index, const btVector3& to) {
        btCollisionObject* o = objects[static_cast<size_t>(index)].get();
        btTransform pose = o->getWorldTransform();
        pose.setOrigin(to);
        o->setWorldTransform(pose);
        world.updateSingleAabb(o);
    }
    void Remove(int index) {
        world.removeCollisionObject(objects[static_cast<size_t>(index)].get());
        removed.push_back(index);
    }
    std::vector<std::pair<int, int>> Pairs() {
        std::vector<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            out.emplace_back(
                static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserIndex(),
                static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserIndex());
        return out;
    }
    ~Field() {
        for (size_t i = 0; i < objects.size(); ++i)
            if (std::find(removed.begin(), removed.end(), static_cast<int>(i)) == removed.end())
                world.removeCollisionObject(objects[i].get());
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<int> removed;
};

TEST(NearbyStaticsBroadphase, FindsTheLibrarysPairsInItsOrderAtEveryStep) {
    auto* ours = new platform::NearbyStaticsBroadphase;
    Field stock(new btDbvtBroadphase), near(ours);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-60, 60), size(0.5f, 3), unit(-1, 1), chance(0, 1);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    auto addResting = [&](const btVector3& at) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)) * 0.5f));
        stock.Add(shapes.back().get(), at, true);
        near.Add(shapes.back().get(), at, true);
    };
    for (int i = 0; i < 3000; ++i)
        addResting(btVector3(across(rng), 0, across(rng)));
    // Beside the small boxes, which cross the grid's cells at y = 0: floor slabs too wide for the
    // grid's cells, which every ball touches, and pillars that the sheet below meets.
    btBoxShape slab(btVector3(40, 0.25f, 40)), pillar(btVector3(0.5f, 6, 0.5f));
    for (int i = 0; i < 4; ++i) {
        const btVector3 at(i % 2 ? 30.0f : -30.0f, 0.2f, i / 2 ? 30.0f : -30.0f);
        stock.Add(&slab, at, true);
        near.Add(&slab, at, true);
    }
    for (int i = 0; i < 12; ++i) {
        const btVector3 at(across(rng), 6, across(rng));
        stock.Add(&pillar, at, true);
        near.Add(&pillar, at, true);
    }
    std::vector<int> resting(stock.objects.size());
    for (size_t i = 0; i < resting.size(); ++i)
        resting[i] = static_cast<int>(i);
    // A sheet far wider than the lists' grid reaches, sliding over the field at pillar height.
    btBoxShape sheetShape(btVector3(110, 0.5f, 110));
    const int sheet = static_cast<int>(stock.objects.size());
    btVector3 sheetAt(0, 9, 0), sheetVelocity(0.3f, 0, 0);
    stock.Add(&sheetShape, sheetAt, false);
    near.Add(&sheetShape, sheetAt, false);
    btSphereShape ball(0.5f);
    struct Mover {
        int Index;
        btVector3 At, Velocity;
        int StillFor = 0;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 8; ++i) {
        btVector3 at(across(rng), 0.5f, across(rng));
        movers.push_back(
            {static_cast<int>(stock.objects.size()), at, btVector3(unit(rng), 0, unit(rng)) * 0.4f});
        stock.Add(&ball, at, false);
        near.Add(&ball, at, false);
    }
    // Two steps bring the boxes to rest in the resting tree; then both trees are balanced.
    for (int i = 0; i < 3; ++i) {
        stock.world.performDiscreteCollisionDetection();
        near.world.performDiscreteCollisionDetection();
    }
    static_cast<btDbvtBroadphase*>(stock.broadphase.get())->optimize();
    ours->Optimize();

    int mismatches = 0;
    for (int step = 0; step < 1500 && mismatches == 0; ++step) {
        for (Mover& m : movers) {
            if (m.StillFor > 0) {
                --m.StillFor;  // standing: it comes to rest in the resting tree after two steps
                continue;
            }
            const float roll = chance(rng);
            if (roll < 0.01f) {
                m.StillFor = 10;
            } else if (roll < 0.015f) {
                m.At = btVector3(across(rng), 0.5f, across(rng));  // a jump
            } else {
                m.At += m.Velocity;
                if (std::abs(m.At.x()) > 60 || std::abs(m.At.z()) > 60) m.Velocity = -m.Velocity;
            }
            stock.Move(m.Index, m.At);
            near.Move(m.Index, m.At);
        }
        sheetAt += sheetVelocity;
        if (std::abs(sheetAt.x()) > 30) sheetVelocity = -sheetVelocity;
        stock.Move(sheet, sheetAt);
        near.Move(sheet, sheetAt);
        if (step % 40 == 20) {  // a resting box moved, one added, one removed
            const int moved = resting[rng() % resting.size()];
            const btVector3 to(across(rng), 0, across(rng));
            stock.Move(moved, to);
            near.Move(moved, to);
            const btVector3 at(across(rng), 0, across(rng));
            resting.push_back(static_cast<int>(stock.objects.size()));
            addResting(at);
            const size_t gone = rng() % resting.size();
            stock.Remove(resting[gone]);
            near.Remove(resting[gone]);
            resting.erase(resting.begin() + static_cast<long>(gone));
        }
        stock.world.performDiscreteCollisionDetection();
        near.world.performDiscreteCollisionDetection();
        if (stock.Pairs() != near.Pairs()) {
            ++mismatches;
            ADD_FAILURE() << "step " << step << ": " << stock.Pairs().size() << " pairs from the library, "
                          << near.Pairs().size() << " from the lists near the movers, or in another order";
        }
    }
    EXPECT_GT(ours->ListAnswers(), 1000u) << "searches answered from a list";
    EXPECT_GT(ours->ListFills(), 100u) << "lists filled";
}

}  // namespace
