/*
 * Loads small scenes from text, steps whole frames and compares the exact order in which probe
 * components' hooks ran. The probes write each hook call as "tag.Hook" to one shared journal, so a
 * test clears the journal before the part it wants to see alone. SetUp registers the test
 * component types first, because the scene text names them by type. Loading and activating run
 * Create and Enable at once, while Start, the updates and requested destruction need a Step.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestComponents.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Journal;
using vovo::test::JournalOf;
using vovo::test::Probe;

namespace {

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override { vovo::test::RegisterTestComponents(); }
    vovo::test::SceneFixture f;
};

// The early probe comes last in the text although its hooks are expected first, so the order
// cannot come from the position in the scene. C is inactive by its own flag, under a parent that
// is active.
constexpr const char* kTwoActiveOneInactive = R"([
  {"name": "A", "components": [{"type": "Probe", "Tag": "a"}]},
  {"name": "B", "components": [{"type": "Probe", "Tag": "b"}], "children": [
    {"name": "C", "active": false, "components": [{"type": "Probe", "Tag": "c"}]}
  ]},
  {"name": "E", "components": [{"type": "EarlyProbe"}]}
])";

TEST_F(LifeCycle, EveryCreationAtLoadComesBeforeAnyStartAndManagersGoFirst) {
    ASSERT_TRUE(f.LoadText(kTwoActiveOneInactive));
    // Create and Enable run as a pair for each component: a is enabled before b is created.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"early.Create", "a.Create", "a.Enable", "b.Create", "b.Enable"}));
    Journal().clear();
    f.Step();
    // The passes do not interleave: the last Start comes before the first Update, and the last
    // Update before the first LateUpdate.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early.Start", "a.Start", "b.Start", "early.Update",
                                                   "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifeCycle, AnObjectInactiveAtLoadIsCreatedAtItsFirstActivation) {
    ASSERT_TRUE(f.LoadText(kTwoActiveOneInactive));
    f.Step(2);
    EXPECT_TRUE(JournalOf("c.").empty());
    Journal().clear();
    // The lookup through B's transform finds C while it is still inactive.
    f.World().Find("B")->GetTransform().Find("C")->SetActive(true);
    // Both hooks have run by the time SetActive returns; Start waits for the next step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Create", "c.Enable"}));
    f.Step();
    EXPECT_EQ(JournalOf("c."),
              (std::vector<std::string>{"c.Create", "c.Enable", "c.Start", "c.Update", "c.LateUpdate"}));
    // A second activation only enables.
    Object* c = f.World().Find("C");
    c->SetActive(false);
    // Cleared after the deactivation, so the Disable it causes stays out of the comparison.
    Journal().clear();
    c->SetActive(true);
    EXPECT_EQ(JournalOf("c."), (std::vector<std::string>{"c.Enable"}));
}

TEST_F(LifeCycle, InstantiateAndAddComponentCreateAtOnceAndStartAtTheNextStartPass) {
    ASSERT_TRUE(f.LoadText(R"([{"name": "T", "components": [{"type": "Probe", "Tag": "t"}]}])"));
    f.Step();
    Journal().clear();
    Object* copy = f.World().Instantiate(*f.Find("T"));
    auto* added = f.World().CreateObject("N")->AddComponent<Probe>();
    // Set before start, as a caller does right after the call.
    copy->GetComponent<Probe>()->Tag = "copy";
    added->Tag = "added";
    // Create and Enable ran inside the two calls, before the new tags were set, so they are
    // journaled under the tag copied from the template and under the default one. A field set
    // after the call is therefore too late for Create but in time for Start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Create", "t.Enable", "probe.Create", "probe.Enable"}));
    Journal().clear();
    f.Step();
    EXPECT_EQ(JournalOf("copy."), (std::vector<std::string>{"copy.Start", "copy.Update", "copy.LateUpdate"}));
    EXPECT_EQ(JournalOf("added."),
              (std::vector<std::string>{"added.Start", "added.Update", "added.LateUpdate"}));
}

TEST_F(LifeCycle, OnlyEnabledComponentsOnActiveObjectsAreUpdated) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "On", "components": [{"type": "Probe", "Tag": "on"}]},
      {"name": "Off", "components": [{"type": "Probe", "Tag": "off", "enabled": false}]},
      {"name": "Parent", "active": false, "children": [{"name": "Child", "components": [{"type": "Probe", "Tag": "child"}]}]}
    ])"));
    f.Step(3);
    EXPECT_EQ(JournalOf("on.Update").size(), 3u);
    EXPECT_TRUE(JournalOf("off.Update").empty());
    EXPECT_TRUE(JournalOf("off.Start").empty());  // a disabled component starts only once enabled
    // A disabled component on an active object is still created at load, without an Enable. The
    // child under the inactive parent gets no hook at all.
    EXPECT_EQ(JournalOf("off.Create").size(), 1u);
    EXPECT_TRUE(JournalOf("child.").empty());
    f.Find("Off")->GetComponent<Probe>()->SetEnabled(true);
    f.Step();
    // The journal was not cleared, so this is the whole history: Create from the load, and the
    // rest from the enabling and the single step after it.
    EXPECT_EQ(JournalOf("off."), (std::vector<std::string>{"off.Create", "off.Enable", "off.Start",
                                                           "off.Update", "off.LateUpdate"}));
}

TEST_F(LifeCycle, DestroyHappensAtTheEndOfTheFrameWithChildrenAndIsIdempotent) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "P", "components": [{"type": "Probe", "Tag": "p"}], "children": [
        {"name": "K", "components": [{"type": "Probe", "Tag": "k"}]}]}
    ])"));
    f.Step();
    Object* p = f.Find("P");
    // The raw pointer p must not be used once the step has destroyed its object; the Ref can still
    // be asked and then reads as false.
    Ref<Object> child = f.Find("K");
    f.World().Destroy(p);
    f.World().Destroy(p);
    EXPECT_TRUE(child);  // still there until the end of the frame
    Journal().clear();
    f.Step();
    // The doomed objects still get their updates in this frame. Then the whole tree is disabled,
    // parent first, and only after that destroyed. The second Destroy call adds no second pair of
    // hooks.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Update", "k.Update", "p.LateUpdate", "k.LateUpdate",
                                                   "p.Disable", "k.Disable", "p.Destroy", "k.Destroy"}));
    EXPECT_FALSE(child);
    EXPECT_EQ(f.Find("P"), nullptr);
}

// Components switched off leave the frame's lists and come back to their own places: the hooks
// run in execution order, then creation order, through every round of switching, whether most of
// a large scene is off, a few are, or all are back.
TEST_F(LifeCycle, UpdatesKeepExecutionThenCreationOrderWhileManyComponentsAreSwitchedOffAndOn) {
    ASSERT_TRUE(f.LoadText("[]"));
    struct Made {
        std::string Tag;
        // Stays valid through the test because none of these objects is destroyed.
        Component* C;
        bool Early;
    };
    std::vector<Made> made;
    for (int i = 0; i < 120; ++i) {
        Object* o = f.World().CreateObject("o" + std::to_string(i));
        // Picks 3, 13, ... 113: 12 early probes among 108 plain ones.
        if (i % 10 == 3) {  // a few that run first, made among the rest
            auto* e = o->AddComponent<vovo::test::EarlyProbe>();
            e->Tag = "e" + std::to_string(i);
            made.push_back({e->Tag, e, true});
        } else {
            auto* p = o->AddComponent<Probe>();
            p->Tag = "p" + std::to_string(i);
            made.push_back({p->Tag, p, false});
        }
    }
    // Everything starts here while it is all still on, so the rounds deal only with switching.
    f.Step();
    // Each round sets which of the components are on; odd ones go by their object, even by themselves.
    const std::vector<std::pair<const char*, bool (*)(int)>> rounds = {
        {"two thirds off", [](int i) { return i % 3 == 0; }},
        {"a sixth back", [](int i) { return i % 3 == 0 || i % 6 == 1; }},
        {"all but a seventh off", [](int i) { return i % 7 == 0; }},
        {"all back", [](int) { return true; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"the rest swapped in", [](int i) { return i % 2 == 1; }},
    };
    // The rounds leave 40, 60, 18, 120, 60 and 60 of the 120 on, each beginning from the state the
    // last one left.
    for (const auto& [what, on] : rounds) {
        for (int i = 0; i < static_cast<int>(made.size()); ++i) {
            // An index is switched the same way in every round, so its other flag stays on and
            // on(i) alone decides whether it runs.
            if (i % 2)
                made[static_cast<size_t>(i)].C->GetObject().SetActive(on(i));
            else
                made[static_cast<size_t>(i)].C->SetEnabled(on(i));
        }
        Journal().clear();
        f.Step();
        // Two passes over the creation order give the expected list: early probes first, then the
        // others. In the first round that is e3, e33, e63, e93, then p0, p6, p9 and so on.
        std::vector<std::string> expected, updates, listed;
        for (bool early : {true, false})
            for (int i = 0; i < static_cast<int>(made.size()); ++i)
                if (on(i) && made[static_cast<size_t>(i)].Early == early)
                    expected.push_back(made[static_cast<size_t>(i)].Tag + ".Update");
        // LateUpdate entries share the journal and are left out.
        for (const std::string& e : Journal())
            if (e.ends_with(".Update")) updates.push_back(e);
        EXPECT_EQ(updates, expected) << what;
        f.World().ForEachEnabled<Probe>([&](Probe& p) { listed.push_back(p.Tag + ".Update"); });
        // ForEachEnabled<Probe> does not visit the early probes, so their entries, which begin
        // with "e", are dropped before comparing.
        std::erase_if(expected, [](const std::string& e) { return e[0] != 'p'; });
        EXPECT_EQ(listed, expected) << what;
    }
}

TEST_F(LifeCycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Bad", "components": [{"type": "Probe", "Tag": "bad"}]},
      {"name": "Good", "components": [{"type": "Probe", "Tag": "good"}]}
    ])"));
    // Bad is created before Good, so an exception that escaped its update would keep Good from
    // running.
    f.Find("Bad")->GetComponent<Probe>()->ThrowInUpdate = true;
    f.Step(2);
    EXPECT_EQ(JournalOf("good.Update").size(), 2u);
    // Two steps give two log entries: a component that throws is not switched off and runs again
    // in the next frame.
    EXPECT_EQ(f.Log().Count("exception in Probe.OnUpdate on \"Bad\": boom"), 2u);
}

TEST_F(LifeCycle, ASceneChangeDestroysTheOldSceneBeforeCreatingTheNew) {
    ASSERT_TRUE(f.LoadText(R"([{"name": "Old", "components": [{"type": "Probe", "Tag": "old"}]}])", "First"));
    f.Step();
    Journal().clear();
    ASSERT_TRUE(
        f.LoadText(R"([{"name": "New", "components": [{"type": "Probe", "Tag": "new"}]}])", "Second"));
    // No step is needed: LoadText tears down the old scene and creates the new one before it
    // returns. Nothing has started yet.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"old.Disable", "old.Destroy", "new.Create", "new.Enable"}));
    EXPECT_EQ(f.World().ActiveSceneName(), "Second");
}

TEST_F(LifeCycle, ARequestedSceneLoadWaitsForTheEndOfTheFrameAndAnUnknownNameIsIgnored) {
    ASSERT_TRUE(
        f.LoadText(R"([{"name": "Here", "components": [{"type": "Probe", "Tag": "here"}]}])", "Start"));
    Scenes::Load("NoSuchScene");
    f.Step();
    EXPECT_EQ(f.World().ActiveSceneName(), "Start");
    EXPECT_TRUE(f.Log().Contains("cannot load scene \"NoSuchScene\"", LogLevel::Error));
    Scenes::Load("Sandbox");  // a real scene of the game
    // Load only leaves a request; the old scene stays active until the step ends.
    EXPECT_EQ(f.World().ActiveSceneName(), "Start");
    f.Step();
    EXPECT_EQ(f.World().ActiveSceneName(), "Sandbox");
    EXPECT_EQ(f.Find("Here"), nullptr);
}

TEST_F(LifeCycle, SceneNamesCannotReachOutsideTheScenesFolder) {
    for (const char* name : {"../CMakeLists", "/etc/passwd", "scenes/Sandbox", ""}) {
        // A name with a path in it is refused even when it leads to a real scene: "Sandbox" loads
        // in the test above, "scenes/Sandbox" does not exist here.
        EXPECT_FALSE(f.World().SceneExists(name)) << name;
    }
}

}  // namespace
