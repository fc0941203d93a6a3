// NearbyStaticsBroadphase: the library's tree broadphase, with the search a moving collider makes
// through the resting colliders' tree kept short. Each mover keeps the resting leaves that meet a
// box around it (kReach metres beyond its bounds). While its bounds stay inside that box and no
// collider joined or left the resting tree, its new pairs come from that list, put in the order
// the tree search would have found them. The pairs and their order are the library's.
// The lists are filled from a grid of the resting colliders' bounds rather than from the tree, so
// that a fill looks at the few cells around the mover, however many colliders rest elsewhere.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace platform {

class NearbyStaticsBroadphase : public btDbvtBroadphase {
public:
    static constexpr float kReach = 4;
    static constexpr float kCell = 8;      // the grid's cell edge, in metres
    static constexpr int kMostCells = 64;  // a collider over more cells is kept in a list of its own

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // The library's balanced rebuild of both trees.
    void Optimize();

    // Searches of the resting tree answered from a mover's list, and lists filled; for the bench.
    uint64_t ListAnswers() const { return listAnswers_; }
    uint64_t ListFills() const { return listFills_; }

private:
    // A resting leaf and its bounds, which stay as they are while it rests.
    struct Leaf {
        const btDbvtNode* Node;
        btDbvtVolume Box;
    };
    struct Nearby {
        uint64_t Generation = 0;
        btDbvtVolume Box;
        std::vector<Leaf> Leaves;
    };
    struct Cells {
        int Min[3], Max[3];
        int64_t Count() const {
            return int64_t{Max[0] - Min[0] + 1} * (Max[1] - Min[1] + 1) * (Max[2] - Min[2] + 1);
        }
    };
    // A resting collider in one cell of the grid; a collider over several cells has an entry in each.
    struct Resting {
        btDbvtProxy* Proxy;
        btDbvtVolume Box;
        int Home[3];    // its first cell: a search lists it from the first cell both share
        uint32_t Next;  // the cell's next entry, or the next free one
    };
    // The grid's cells, by open addressing: each holds its first entry.
    struct Cell {
        uint64_t Key;
        uint32_t Head;
    };
    static constexpr uint64_t kNoCell = ~uint64_t{0};  // no key has its top bit set
    static constexpr uint32_t kNoEntry = ~uint32_t{0};

    static Cells CellsOf(const btDbvtVolume& box);
    static uint64_t KeyOf(int x, int y, int z);
    uint32_t& HeadOf(uint64_t key);
    uint32_t* FindHead(uint64_t key);
    void Rest(btDbvtProxy* proxy);
    void Wake(btDbvtProxy* proxy);
    void Fill(Nearby& near);
    void MeetResting(btDbvtProxy* proxy);

    std::unordered_map<const btBroadphaseProxy*, Nearby> nearby_;
    std::vector<Cell> cells_;       // a power of two long, at most half used
    size_t cellsUsed_ = 0;          // cells stay once made, empty or not
    std::vector<Resting> entries_;  // the cells' entries, with a list of the free ones
    uint32_t free_ = kNoEntry;
    std::vector<Resting> wide_;  // resting colliders over more than kMostCells cells
    std::vector<Leaf> met_;      // scratch: the listed leaves that meet a mover's bounds
    uint64_t generation_ = 1;    // moved on whenever the resting tree changes
    uint64_t listAnswers_ = 0, listFills_ = 0;
};

}  // namespace platform
