// Ref<T>: the checked weak handle through which anything keeps a scene object or component beyond
// one call. It tests false once its target is destroyed (or its scene unloaded); reaching through a
// dead Ref throws MissingReference, which the frame dispatcher catches and logs.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace platform {

class Object;
class Component;

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Shared between a target and its handles; the target clears it when it goes away.
struct LifeBlock {
    void* Target = nullptr;  // Object* or Component*
    uint32_t Count = 1;      // the target's own hold plus one per handle

    static LifeBlock* Create(void* target) { return new LifeBlock{target, 1}; }
    static void Acquire(LifeBlock* b) {
        if (b) ++b->Count;
    }
    static void Release(LifeBlock* b) {
        if (b && --b->Count == 0) delete b;
    }
};

namespace detail {
[[noreturn]] void ThrowMissing(const char* typeName);
LifeBlock* LifeOf(const Object* o);
LifeBlock* LifeOf(const Component* c);
}  // namespace detail

template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, Object>;
    using Base = std::conditional_t<kIsObject, Object, Component>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? detail::LifeOf(target) : nullptr) { LifeBlock::Acquire(block_); }
    Ref(const Ref& o) : block_(o.block_) { LifeBlock::Acquire(block_); }
    Ref(Ref&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o) : Ref(o.Get()) {}
    ~Ref() { LifeBlock::Release(block_); }

    Ref& operator=(const Ref& o) {
        if (block_ != o.block_) {
            LifeBlock::Acquire(o.block_);
            LifeBlock::Release(block_);
            block_ = o.block_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            LifeBlock::Release(block_);
            block_ = std::exchange(o.block_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }
    Ref& operator=(std::nullptr_t) {
        LifeBlock::Release(block_);
        block_ = nullptr;
        return *this;
    }

    // The target, or nullptr when it is gone or was never set.
    T* Get() const {
        if (!block_ || !block_->Target) return nullptr;
        return static_cast<T*>(static_cast<Base*>(block_->Target));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // True once set to something that has since gone away.
    bool IsDead() const { return block_ && !block_->Target; }
    void Reset() { *this = nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Checked() const {
        T* t = Get();
        if (!t) detail::ThrowMissing(typeid(T).name());
        return t;
    }
    LifeBlock* block_ = nullptr;
};

}  // namespace platform
