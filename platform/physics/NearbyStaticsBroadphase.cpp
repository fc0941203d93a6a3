#include "platform/physics/NearbyStaticsBroadphase.h"

#include <algorithm>
#include <cmath>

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

// A cell index along one axis, held within what the grid's key packs; far-off bounds share the
// outermost cells, which keeps every box in the cells its bounds reach.
int CellAt(float x) {
    constexpr double kLimit = 1 << 20;
    double c = std::floor(static_cast<double>(x) / NearbyStaticsBroadphase::kCell);
    if (!(c >= -kLimit)) c = -kLimit;
    if (!(c < kLimit)) c = kLimit - 1;
    return static_cast<int>(c);
}

}  // namespace

NearbyStaticsBroadphase::Cells NearbyStaticsBroadphase::CellsOf(const btDbvtVolume& box) {
    Cells c;
    for (int a = 0; a < 3; ++a) {
        c.Min[a] = CellAt(box.Mins()[a]);
        c.Max[a] = std::max(c.Min[a], CellAt(box.Maxs()[a]));
    }
    return c;
}

uint64_t NearbyStaticsBroadphase::KeyOf(int x, int y, int z) {
    auto bits = [](int v) { return static_cast<uint64_t>(v + (1 << 20)) & 0x1FFFFF; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

// A collider comes to rest in the tree: listed in the cells its bounds cover, which stay as they
// are until it leaves the tree again.
void NearbyStaticsBroadphase::Rest(btDbvtProxy* proxy) {
    Resting r{proxy, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), {}};
    const Cells c = CellsOf(r.Box);
    for (int a = 0; a < 3; ++a)
        r.Home[a] = c.Min[a];
    if (c.Count() > kMostCells) {
        wide_.push_back(r);
        return;
    }
    for (int x = c.Min[0]; x <= c.Max[0]; ++x)
        for (int y = c.Min[1]; y <= c.Max[1]; ++y)
            for (int z = c.Min[2]; z <= c.Max[2]; ++z)
                grid_[KeyOf(x, y, z)].push_back(r);
}

// It leaves the tree. Emptied cells keep their room for the next collider to rest there.
void NearbyStaticsBroadphase::Wake(btDbvtProxy* proxy) {
    auto drop = [proxy](std::vector<Resting>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].Proxy == proxy) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    };
    const Cells c = CellsOf(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax));
    if (c.Count() > kMostCells) {
        drop(wide_);
        return;
    }
    for (int x = c.Min[0]; x <= c.Max[0]; ++x)
        for (int y = c.Min[1]; y <= c.Max[1]; ++y)
            for (int z = c.Min[2]; z <= c.Max[2]; ++z)
                if (auto it = grid_.find(KeyOf(x, y, z)); it != grid_.end()) drop(it->second);
}

// The resting leaves that meet the list's box, from the grid's cells under it (each collider once,
// from the first cell it shares with the box). A box over very many cells searches the tree.
void NearbyStaticsBroadphase::Fill(Nearby& near) {
    near.Leaves.clear();
    const Cells q = CellsOf(near.Box);
    if (q.Count() > 8 * kMostCells) {
        btDbvtNode box{};
        box.volume = near.Box;
        box.childs[0] = box.childs[1] = nullptr;
        std::vector<const btDbvtNode*> found;
        LeafList list;
        list.Leaves = &found;
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, &box, list);
        for (const btDbvtNode* leaf : found)
            near.Leaves.push_back({leaf, leaf->volume});
        return;
    }
    for (int x = q.Min[0]; x <= q.Max[0]; ++x)
        for (int y = q.Min[1]; y <= q.Max[1]; ++y)
            for (int z = q.Min[2]; z <= q.Max[2]; ++z) {
                auto it = grid_.find(KeyOf(x, y, z));
                if (it == grid_.end()) continue;
                for (const Resting& r : it->second)
                    if (std::max(r.Home[0], q.Min[0]) == x && std::max(r.Home[1], q.Min[1]) == y &&
                        std::max(r.Home[2], q.Min[2]) == z && Intersect(r.Box, near.Box))
                        near.Leaves.push_back({r.Proxy->leaf, r.Box});
            }
    for (const Resting& r : wide_)
        if (Intersect(r.Box, near.Box)) near.Leaves.push_back({r.Proxy->leaf, r.Box});
}

void NearbyStaticsBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin,
                                      const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage == STAGECOUNT) {  // it leaves the resting tree
        Wake(proxy);
        ++generation_;
    }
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
        Fill(near);
        ++listFills_;
    } else {
        ++listAnswers_;
    }
    // The tree's rebalancing moves leaves around without adding or removing any, so the list still
    // holds every leaf that meets the bounds; the search's order is taken from the tree as it is.
    met_.clear();
    for (const Leaf& leaf : near.Leaves)
        if (Intersect(leaf.Box, bounds)) met_.push_back(leaf);
    if (met_.size() > 1)
        std::sort(met_.begin(), met_.end(),
                  [](const Leaf& a, const Leaf& b) { return SearchedFirst(a.Node, b.Node); });
    PairMaker pairs(this);
    for (const Leaf& leaf : met_)
        pairs.Process(leaf.Node, proxy->leaf);
}

void NearbyStaticsBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage == STAGECOUNT) {
        Wake(proxy);
        ++generation_;
    }
    nearby_.erase(absProxy);
    btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
}

void NearbyStaticsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Colliders that came to rest join the resting tree in this step: those of the stage it takes.
    if (btDbvtProxy* joining = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]) {
        for (; joining; joining = joining->links[1])
            Rest(joining);
        ++generation_;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void NearbyStaticsBroadphase::Optimize() {
    ++generation_;
    optimize();
}

}  // namespace platform
