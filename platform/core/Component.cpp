/*
 * Connects a component to its life block, type and world. Timer calls reach the scheduler through
 * object_, which is still null during construction.
 */
#include "platform/core/Component.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace platform {

Component::Component() : life_(LifeBlock::Create(this)) {}

// Target is cleared before the release, since the block may be gone afterwards and remaining
// holders must find null.
Component::~Component() {
    life_->Target = nullptr;
    LifeBlock::Release(life_);
}

void Component::SetType(const TypeInfoBase& type) {
    type_ = &type;
    typeIndex_ = type.Index();
}

const std::string& Component::TypeName() const {
    return type_->Name();
}

// Before creation or after destruction only the flag changes; under an inactive object, enabling
// passes on false.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (created_ && !destroyed_)
        GetWorld().SetEffectiveEnabled(*this, enabled && object_->ActiveInHierarchy());
}

void Component::Schedule(std::string_view method, float delay) {
    World& w = GetWorld();
    w.GetScheduler().Schedule(*this, method, w.GetTime().Now, delay, -1);
}

// Schedule passes -1 for a single call, so a negative period such as -2 becomes 0 here.
void Component::ScheduleRepeating(std::string_view method, float firstDelay, float period) {
    World& w = GetWorld();
    w.GetScheduler().Schedule(*this, method, w.GetTime().Now, firstDelay, period < 0 ? 0 : period);
}

void Component::Cancel(std::string_view method) {
    GetWorld().GetScheduler().Cancel(*this, method);
}
void Component::CancelAll() {
    GetWorld().GetScheduler().CancelAll(*this);
}

bool Component::IsScheduled(std::string_view method) const {
    return GetWorld().GetScheduler().IsScheduled(*this, method);
}

}  // namespace platform
