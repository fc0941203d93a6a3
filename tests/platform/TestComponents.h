// Small components for the engine tests: they write every hook they hear into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace vovo::test {

// The static inside an inline function gives one list for the whole test program, built on first
// use. It is returned by reference so that tests can clear it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records "<Tag>.<Hook>" for each hook.
class Probe final : public platform::Component {
public:
    // Read anew for each entry, so changing it renames later entries and leaves earlier ones as
    // they were.
    std::string Tag = "probe";
    int Counter = 0;
    platform::Ref<platform::Object> Other;
    platform::Ref<Probe> Peer;
    std::vector<platform::Ref<platform::Object>> Others;
    // Not in the Describe table, so tests set it in code and not from a scene.
    bool ThrowInUpdate = false;

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override {
        // Noted before the throw, so a failing update still leaves its entry.
        Note("Update");
        if (ThrowInUpdate) throw std::runtime_error("boom");
    }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("Destroy"); }

    // The number is the counter before the increment: the first call writes @0, the next @1, which
    // tells repeated calls apart.
    void Tick() { Journal().push_back(Tag + ".Tick@" + std::to_string(Counter++)); }
    void Tock() { Journal().push_back(Tag + ".Tock"); }
    void SetCounter(int v) { Counter = v; }
    void Say(std::string text) { Journal().push_back(Tag + ".Say:" + text); }
    void Toggle(bool on) { Journal().push_back(Tag + (on ? ".Toggle:on" : ".Toggle:off")); }
    void Fail() { throw std::runtime_error("failed on purpose"); }
    void TouchOther() { Other->SetName("touched"); }
    // Absent from Describe below, so scheduling it by member pointer throws std::logic_error.
    void NotInTheTable() {}

    // The names given here are the ones that scenes, bindings and timers use. A field or method
    // left out cannot be reached by name.
    static void Describe(platform::TypeInfo<Probe>& t) {
        t.Field("Tag", &Probe::Tag);
        t.Field("Counter", &Probe::Counter);
        t.Field("Other", &Probe::Other);
        t.Field("Peer", &Probe::Peer);
        t.Field("Others", &Probe::Others);
        t.Method("Tick", &Probe::Tick);
        t.Method("Tock", &Probe::Tock);
        t.Method("SetCounter", &Probe::SetCounter);
        t.Method("Say", &Probe::Say);
        // The last value is the argument used when a caller gives none, so Toggle works with and
        // without one. SetCounter has no such value and cannot be called bare.
        t.Method("Toggle", &Probe::Toggle, true);
        t.Method("Fail", &Probe::Fail);
        t.Method("TouchOther", &Probe::TouchOther);
    }

private:
    void Note(const char* hook) { Journal().push_back(Tag + "." + hook); }
};

// Has no update hooks at all; used for the dispatch lists.
class Quiet final : public platform::Component {
public:
    float Speed = 1;
    static void Describe(platform::TypeInfo<Quiet>& t) { t.Field("Speed", &Quiet::Speed); }
};

// Runs before Probe in every pass.
class EarlyProbe final : public platform::Component {
public:
    std::string Tag = "early";
    void OnCreate() override { Journal().push_back(Tag + ".Create"); }
    void OnStart() override { Journal().push_back(Tag + ".Start"); }
    void OnUpdate() override { Journal().push_back(Tag + ".Update"); }
    static void Describe(platform::TypeInfo<EarlyProbe>& t) { t.Field("Tag", &EarlyProbe::Tag); }
};

// Runs before every test. Registering the same type again under the same name is accepted, so
// repeating it does no harm.
inline void RegisterTestComponents() {
    auto& r = platform::TypeRegistry::Instance();
    r.Register<Probe>("Probe");
    r.Register<Quiet>("Quiet");
    // A lower order runs earlier, so -50 puts this ahead of the types registered without an order.
    r.Register<EarlyProbe>("EarlyProbe", -50);
    Journal().clear();
}

// Journal entries that start with prefix, in order.
inline std::vector<std::string> JournalOf(const std::string& prefix) {
    // With position 0, rfind matches only at the very start: "c." finds "c.Create" but not
    // "abc.Create". Include the dot, since "c" alone would also take in "copy.Start".
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace vovo::test
