/*
 * Pending calls live in reusable slots of entries_, while heap_ orders them by due time and
 * sequence number. Each owner lists its own slots in timers_, so cancelling searches that list,
 * not the heap. A cancelled call's heap item stays behind until RunDue pops it and finds that its
 * sequence number no longer matches the slot. Slot, owner's list and held LifeBlock must therefore
 * change together.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace platform {

Scheduler::~Scheduler() {
    for (Entry& e : entries_)
        if (e.Owner) LifeBlock::Release(e.Owner);
}

uint32_t Scheduler::Allocate() {
    if (!free_.empty()) {
        uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    entries_.emplace_back();
    return static_cast<uint32_t>(entries_.size() - 1);
}

// Leaves the owner's timers_ alone, so callers with a living owner drop the slot there themselves.
// The reset puts Seq at 0, which no heap item carries since numbering starts at 1.
void Scheduler::Free(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.Live) --live_;
    LifeBlock::Release(e.Owner);
    e = Entry{};
    free_.push_back(slot);
}

void Scheduler::Push(uint32_t slot) {
    Entry& e = entries_[slot];
    e.Seq = nextSeq_++;
    heap_.push({e.Due, e.Seq, slot});
}

void Scheduler::Detach(Component& owner, uint32_t slot) {
    auto& list = owner.timers_;
    auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

void Scheduler::Schedule(Component& owner, std::string_view method, double now, double delay, double period) {
    const MethodInfo* m = owner.Type().FindMethod(method);
    if (!m || !m->Call) {
        Log::Error("cannot schedule \"" + std::string(method) + "\" on " + owner.TypeName() + " of \"" +
                   owner.GetObject().Path() + "\": no such method without arguments");
        return;
    }
    if (owner.destroyed_) return;
    uint32_t slot = Allocate();
    Entry& e = entries_[slot];
    e.Owner = owner.Life();
    LifeBlock::Acquire(e.Owner);
    e.Method = m;
    e.Due = now + std::max(0.0, delay);
    e.Period = period;
    e.Live = true;
    ++live_;
    owner.timers_.push_back(slot);
    Push(slot);
}

void Scheduler::Cancel(Component& owner, std::string_view method) {
    auto& list = owner.timers_;
    for (size_t i = 0; i < list.size();) {
        uint32_t slot = list[i];
        if (entries_[slot].Method->Name == method) {
            // The last slot moves into place i, so i stays put to test it next.
            list[i] = list.back();
            list.pop_back();
            Free(slot);
        } else {
            ++i;
        }
    }
}

void Scheduler::CancelAll(Component& owner) {
    for (uint32_t slot : owner.timers_)
        Free(slot);
    owner.timers_.clear();
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view method) const {
    for (uint32_t slot : owner.timers_)
        if (entries_[slot].Method->Name == method) return true;
    return false;
}

// A late repeat runs once per pass: with period 1, due 1 and now 3.5, it runs, becomes due at 2
// and is deferred to the next pass.
void Scheduler::RunDue(double now) {
    // Calls scheduled during this pass (a delay of 0, or a repeat) wait for the next pass.
    const uint64_t passStart = nextSeq_;
    std::vector<HeapItem>& deferred = deferred_;
    deferred.clear();
    while (!heap_.empty() && heap_.top().Due <= now) {
        HeapItem top = heap_.top();
        heap_.pop();
        Entry& e = entries_[top.Slot];
        if (!e.Live || e.Seq != top.Seq) continue;  // cancelled, or the slot was reused
        if (top.Seq >= passStart) {
            deferred.push_back(top);
            continue;
        }
        auto* target = static_cast<Component*>(e.Owner->Target);
        if (!target) {
            Free(top.Slot);
            continue;
        }
        // Taken out first because Free clears the entry, and the call below may schedule more and
        // reallocate entries_, leaving e dangling.
        const MethodInfo* m = e.Method;
        if (e.Period >= 0) {
            e.Due += e.Period;
            Push(top.Slot);  // rescheduled before the call, so the call may cancel it
        } else {
            Detach(*target, top.Slot);
            Free(top.Slot);
        }
        World::Call(*target, m->Name.c_str(), [&] { m->Call(*target); });
    }
    // Put back with their old sequence numbers, so they still match their entries and keep their
    // order among ties.
    for (const HeapItem& h : deferred)
        heap_.push(h);
    deferred.clear();
}

}  // namespace platform
