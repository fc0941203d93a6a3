// NearbyStaticsBroadphase: the library's tree broadphase, with the search a moving collider makes
// through the resting colliders' tree kept short. Each mover keeps the resting leaves that meet a
// box around it (kReach metres beyond its bounds). While its bounds stay inside that box and no
// collider joined or left the resting tree, its new pairs come from that list, put in the order
// the tree search would have found them. The pairs and their order are the library's.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace platform {

class NearbyStaticsBroadphase : public btDbvtBroadphase {
public:
    static constexpr float kReach = 4;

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
    struct Nearby {
        uint64_t Generation = 0;
        btDbvtVolume Box;
        std::vector<const btDbvtNode*> Leaves;
    };

    void MeetResting(btDbvtProxy* proxy);

    std::unordered_map<const btBroadphaseProxy*, Nearby> nearby_;
    std::vector<const btDbvtNode*> met_;  // scratch: the listed leaves that meet a mover's bounds
    uint64_t generation_ = 1;             // moved on whenever the resting tree changes
    uint64_t listAnswers_ = 0, listFills_ = 0;
};

}  // namespace platform
