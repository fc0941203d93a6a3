// Helpers shared by the character tests: reaching components by object name and hearing the game
// events that the characters raise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/GameUtils.h"
#include "tests/support/SceneFixture.h"

namespace vovo::test {

template <class T>
T* Get(SceneFixture& f, const std::string& name) {
    platform::Object* o = f.Find(name);
    EXPECT_NE(o, nullptr) << name;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Records every game event raised while it lives.
class EventLog {
public:
    EventLog() {
        GameUtils::EventObserver.Add(this,
                                     [this](std::string_view name, float) { names.emplace_back(name); });
    }
    ~EventLog() { GameUtils::EventObserver.Remove(this); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : names)
            n += e == name;
        return n;
    }
    void Clear() { names.clear(); }

    std::vector<std::string> names;
};

}  // namespace vovo::test
