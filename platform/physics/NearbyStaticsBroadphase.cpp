#include "platform/physics/NearbyStaticsBroadphase.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace platform {

namespace {

// What the library's own tree search does with a pair of leaves it found.
struct PairMaker : btDbvt::ICollide {
    btDbvtBroadphase* Broadphase;
    explicit PairMaker(btDbvtBroadphase* b) : Broadphase(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        Broadphase->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                    static_cast<btDbvtProxy*>(b->data));
        ++Broadphase->m_newpairs;
    }
};

// Whether the tree search meets leaf a before leaf b: it takes a node's second child, all of it,
// before its first.
bool SearchedFirst(const btDbvtNode* a, const btDbvtNode* b) {
    auto depth = [](const btDbvtNode* n) {
        int d = 0;
        for (; n->parent; n = n->parent)
            ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    for (; da > db; --da)
        a = a->parent;
    for (; db > da; --db)
        b = b->parent;
    while (a->parent != b->parent) {
        a = a->parent;
        b = b->parent;
    }
    return a->parent->childs[1] == a;
}

struct LeafList : btDbvt::ICollide {
    std::vector<const btDbvtNode*>* Leaves;
    void Process(const btDbvtNode* leaf, const btDbvtNode*) override { Leaves->push_back(leaf); }
};

}  // namespace

void NearbyStaticsBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin,
                                      const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage == STAGECOUNT) ++generation_;  // it leaves the resting tree
    // The library's update, its searches held back: it sets m_needcleanup exactly when it would
    // have searched.
    const bool cleanup = m_needcleanup;
    m_needcleanup = false;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    const bool searched = m_needcleanup;
    m_needcleanup = cleanup || searched;
    if (!searched) return;
    MeetResting(proxy);
    PairMaker pairs(this);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, pairs);
}

// The pairs of the resting tree's search for the proxy's leaf, in that search's order. A box's
// bounds hold its children's, so the search reaches every leaf that meets the bounds, and such a
// leaf lies in every list whose box holds the bounds: the list, filtered and put in the tree's
// order, is the search's answer.
void NearbyStaticsBroadphase::MeetResting(btDbvtProxy* proxy) {
    const btDbvtVolume& bounds = proxy->leaf->volume;
    if (!m_sets[1].m_root) return;
    Nearby& near = nearby_[proxy];
    if (near.Generation != generation_ || !near.Box.Contain(bounds)) {
        near.Generation = generation_;
        near.Box = bounds;
        near.Box.Expand(btVector3(kReach, kReach, kReach));
        near.Leaves.clear();
        btDbvtNode box{};
        box.volume = near.Box;
        box.childs[0] = box.childs[1] = nullptr;
        LeafList list;
        list.Leaves = &near.Leaves;
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, &box, list);
        ++listFills_;
    } else {
        ++listAnswers_;
    }
    // The tree's rebalancing moves leaves around without adding or removing any, so the list still
    // holds every leaf that meets the bounds; the search's order is taken from the tree as it is.
    met_.clear();
    for (const btDbvtNode* leaf : near.Leaves)
        if (Intersect(leaf->volume, bounds)) met_.push_back(leaf);
    if (met_.size() > 1) std::sort(met_.begin(), met_.end(), SearchedFirst);
    PairMaker pairs(this);
    for (const btDbvtNode* leaf : met_)
        pairs.Process(leaf, proxy->leaf);
}

void NearbyStaticsBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    if (static_cast<btDbvtProxy*>(absProxy)->stage == STAGECOUNT) ++generation_;
    nearby_.erase(absProxy);
    btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
}

void NearbyStaticsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Colliders that came to rest join the resting tree in this step.
    if (m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]) ++generation_;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void NearbyStaticsBroadphase::Optimize() {
    ++generation_;
    optimize();
}

}  // namespace platform
