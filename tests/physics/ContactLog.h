// ContactLog: a test component that writes every trigger and collision call it hears.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

namespace vovo::test {

// Entries are appended in call order and stay until cleared, so one list shows both how often the
// hooks ran and in which order.
class ContactLog final : public platform::Component {
public:
    std::vector<std::string> Heard;  // "enter Name", "exit Name", "hit Name"
    platform::Vec3 LastPoint{0};

    void OnTriggerEnter(platform::Collider& other) override {
        Heard.push_back("enter " + other.GetObject().Name());
    }
    void OnTriggerExit(platform::Collider& other) override {
        Heard.push_back("exit " + other.GetObject().Name());
    }
    void OnCollision(const platform::Collision& c) override {
        Heard.push_back("hit " + c.OtherObject().Name());
        LastPoint = c.Point;
    }

    static void Describe(platform::TypeInfo<ContactLog>&) {}
    static void Register() { platform::TypeRegistry::Instance().Register<ContactLog>("ContactLog"); }
};

// A missing object or log gives one marker line instead of an empty list, so a test that expects
// silence still fails when nothing was listening.
inline std::vector<std::string> HeardBy(platform::Object* o) {
    auto* log = o ? o->GetComponent<ContactLog>() : nullptr;
    return log ? log->Heard : std::vector<std::string>{"<no log>"};
}

// The object must not be null here, unlike in HeardBy. Only the lines go; LastPoint keeps its
// value.
inline void ClearHeard(platform::Object* o) {
    if (auto* log = o->GetComponent<ContactLog>()) log->Heard.clear();
}

}  // namespace vovo::test
