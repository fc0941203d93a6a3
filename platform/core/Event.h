// Event<Args...>: a multicast callback list (a static event of the game, such as the swipe). A
// listener is added with a key (usually the listening component) and removed by that key.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* key, Handler handler) { listeners_.push_back({key, std::move(handler)}); }
    // Removes the most recently added listener with this key, as removing one subscription does.
    void Remove(const void* key) {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
            if (it->Key == key) {
                listeners_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    // Calls every listener in the order added; a listener may add or remove listeners meanwhile.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& l : snapshot)
            l.Fn(args...);
    }

private:
    struct Listener {
        const void* Key;
        Handler Fn;
    };
    std::vector<Listener> listeners_;
};

}  // namespace platform
