// The one running instance of a manager type in the active scene: set by the manager itself when it
// takes charge, otherwise found by search on first use, and cleared when the manager goes away.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/World.h"

template <class T>
class CurrentInstance {
public:
    T* Get() {
        if (!ref_) ref_ = platform::FindObjectOfType<T>();
        return ref_.Get();
    }
    void Set(T* instance) { ref_ = instance; }
    void Clear() { ref_ = nullptr; }
    void ClearIf(const T* instance) {
        if (ref_.Get() == instance) ref_ = nullptr;
    }

private:
    platform::Ref<T> ref_;
};
