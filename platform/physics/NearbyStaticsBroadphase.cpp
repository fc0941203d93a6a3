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

// The leaves a tree search meets, with their bounds.
template <class Leaves>
struct LeafList : btDbvt::ICollide {
    Leaves* Out;
    explicit LeafList(Leaves* out) : Out(out) {}
    void Process(const btDbvtNode* leaf, const btDbvtNode*) override { Out->push_back({leaf, leaf->volume}); }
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

namespace {
// Spreads every bit of a cell's key over the slot number, whichever axis it came from.
size_t SlotOf(uint64_t key, size_t mask) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask;
}
}  // namespace

uint32_t& NearbyStaticsBroadphase::HeadOf(uint64_t key) {
    if ((cellsUsed_ + 1) * 2 > cells_.size()) {
        std::vector<Cell> old(std::max<size_t>(64, cells_.size() * 2), Cell{kNoCell, kNoEntry});
        old.swap(cells_);
        cellsUsed_ = 0;
        for (const Cell& c : old)
            if (c.Key != kNoCell) HeadOf(c.Key) = c.Head;
    }
    const size_t mask = cells_.size() - 1;
    size_t i = SlotOf(key, mask);
    while (cells_[i].Key != key && cells_[i].Key != kNoCell)
        i = (i + 1) & mask;
    if (cells_[i].Key == kNoCell) {
        cells_[i].Key = key;
        ++cellsUsed_;
    }
    return cells_[i].Head;
}

uint32_t* NearbyStaticsBroadphase::FindHead(uint64_t key) {
    if (cells_.empty()) return nullptr;
    const size_t mask = cells_.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        if (cells_[i].Key == key) return &cells_[i].Head;
        if (cells_[i].Key == kNoCell) return nullptr;
    }
}

// A collider comes to rest in the tree: listed in the cells its bounds cover, which stay as they
// are until it leaves the tree again.
void NearbyStaticsBroadphase::Rest(btDbvtProxy* proxy) {
    Resting r{proxy, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), {}, kNoEntry};
    const Cells c = CellsOf(r.Box);
    for (int a = 0; a < 3; ++a)
        r.Home[a] = c.Min[a];
    if (c.Count() > kMostCells) {
        wide_.push_back(r);
        return;
    }
    for (int x = c.Min[0]; x <= c.Max[0]; ++x)
        for (int y = c.Min[1]; y <= c.Max[1]; ++y)
            for (int z = c.Min[2]; z <= c.Max[2]; ++z) {
                uint32_t entry = free_;
                if (entry != kNoEntry) {
                    free_ = entries_[entry].Next;
                    entries_[entry] = r;
                } else {
                    entry = static_cast<uint32_t>(entries_.size());
                    entries_.push_back(r);
                }
                uint32_t& head = HeadOf(KeyOf(x, y, z));
                entries_[entry].Next = head;
                head = entry;
            }
}

// It leaves the tree; its entries go to the free list.
void NearbyStaticsBroadphase::Wake(btDbvtProxy* proxy) {
    const Cells c = CellsOf(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax));
    if (c.Count() > kMostCells) {
        for (size_t i = 0; i < wide_.size(); ++i)
            if (wide_[i].Proxy == proxy) {
                wide_[i] = wide_.back();
                wide_.pop_back();
                return;
            }
        return;
    }
    for (int x = c.Min[0]; x <= c.Max[0]; ++x)
        for (int y = c.Min[1]; y <= c.Max[1]; ++y)
            for (int z = c.Min[2]; z <= c.Max[2]; ++z) {
                uint32_t* head = FindHead(KeyOf(x, y, z));
                if (!head) continue;
                for (uint32_t* link = head; *link != kNoEntry; link = &entries_[*link].Next)
                    if (entries_[*link].Proxy == proxy) {
                        const uint32_t gone = *link;
                        *link = entries_[gone].Next;
                        entries_[gone].Next = free_;
                        free_ = gone;
                        break;
                    }
            }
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
        LeafList list(&near.Leaves);
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, &box, list);
        return;
    }
    for (int x = q.Min[0]; x <= q.Max[0]; ++x)
        for (int y = q.Min[1]; y <= q.Max[1]; ++y)
            for (int z = q.Min[2]; z <= q.Max[2]; ++z) {
                uint32_t* head = FindHead(KeyOf(x, y, z));
                if (!head) continue;
                for (uint32_t i = *head; i != kNoEntry; i = entries_[i].Next)
                    if (const Resting& r = entries_[i];
                        std::max(r.Home[0], q.Min[0]) == x && std::max(r.Home[1], q.Min[1]) == y &&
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
