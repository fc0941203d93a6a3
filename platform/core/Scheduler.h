// Named delayed and repeating calls, serviced once a frame in due-time order (ties in the order
// they were scheduled). Each call belongs to one component and dies with it.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
struct MethodInfo;
struct LifeBlock;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Schedule(Component& owner, std::string_view method, double now, double delay, double period);
    void Cancel(Component& owner, std::string_view method);
    void CancelAll(Component& owner);
    bool IsScheduled(const Component& owner, std::string_view method) const;

    // Runs every call due at or before now that was scheduled before this pass began.
    void RunDue(double now);
    size_t PendingCount() const { return live_; }

private:
    struct Entry {
        LifeBlock* Owner = nullptr;  // held, so a destroyed owner is seen
        const MethodInfo* Method = nullptr;
        double Due = 0;
        double Period = -1;  // < 0: once
        uint64_t Seq = 0;
        bool Live = false;
    };
    struct HeapItem {
        double Due;
        uint64_t Seq;
        uint32_t Slot;
        bool operator>(const HeapItem& o) const { return Due != o.Due ? Due > o.Due : Seq > o.Seq; }
    };

    uint32_t Allocate();
    void Free(uint32_t slot);
    void Push(uint32_t slot);
    void Detach(Component& owner, uint32_t slot);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::priority_queue<HeapItem, std::vector<HeapItem>, std::greater<>> heap_;
    std::vector<HeapItem> deferred_;  // scratch of RunDue
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
};

}  // namespace platform
