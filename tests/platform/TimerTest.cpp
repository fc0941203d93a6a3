/*
 * Schedules methods by name or member pointer, steps the world in frames of 0.1 s, and reads from
 * the journal which calls ran and in what order. A call runs in the first frame whose game time
 * reaches its due time, so most delays are chosen to fall clearly inside a known frame. The tests
 * also pin down what ends a call: cancelling and destruction do, disabling does not. The rest
 * covers direct invocation by name and the registry's rule on taken names.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestComponents.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Journal;
using vovo::test::JournalOf;
using vovo::test::Probe;

namespace {

class NamedCalls : public ::testing::Test {
protected:
    void SetUp() override {
        vovo::test::RegisterTestComponents();
        // A fatal failure here makes the test framework skip the test body, so a and b are not
        // used while null.
        ASSERT_TRUE(f.LoadText(R"([
          {"name": "A", "components": [{"type": "Probe", "Tag": "a"}]},
          {"name": "B", "components": [{"type": "Probe", "Tag": "b"}]}
        ])"));
        a = f.Find("A")->GetComponent<Probe>();
        b = f.Find("B")->GetComponent<Probe>();
        Journal().clear();
    }
    // Picks out Tick and Tock entries, so the hook entries that each stepped frame writes do not
    // disturb the comparison.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& e : Journal())
            if (e.find(".Tick") != std::string::npos || e.find(".Tock") != std::string::npos)
                out.push_back(e);
        return out;
    }
    vovo::test::SceneFixture f{0.1f};
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(NamedCalls, DuplicatesBothFireAndCancelRemovesEveryCallOfThatName) {
    a->Schedule("Tick", 0.15f);
    a->Schedule("Tick", 0.15f);
    // Due at 0.15, so nothing runs in the first frame and both run in the second. Equal calls are
    // not merged.
    f.Step(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tick@0", "a.Tick@1"}));
    Journal().clear();
    a->Schedule("Tick", 0.1f);
    a->Schedule("Tick", 0.3f);
    a->Schedule("Tock", 0.1f);
    EXPECT_TRUE(a->IsScheduled("Tick"));
    // Removes the calls due at 0.1 and at 0.3 alike; Tock has another name and stays.
    a->Cancel("Tick");
    EXPECT_FALSE(a->IsScheduled("Tick"));
    f.Step(5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tock"}));
}

TEST_F(NamedCalls, SameTimeCallsRunInSchedulingOrderAndLaterDueTimesAfter) {
    // Scheduled first but due last, so it must come out last. The three calls due at 0.1 keep the
    // order in which they were made.
    b->Schedule("Tock", 0.2f);
    a->Schedule("Tick", 0.1f);
    b->Schedule("Tick", 0.1f);
    a->Schedule("Tock", 0.1f);
    f.Step(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tick@0", "b.Tick@0", "a.Tock", "b.Tock"}));
}

TEST_F(NamedCalls, ADelayOfZeroRunsInTheNextTimerPassNeverTheCurrentOne) {
    // A zero-delay call scheduled from inside a timer call.
    class Chain final : public Component {
    public:
        int Runs = 0;
        void Again() {
            ++Runs;
            // If a zero delay could run in the current pass, this would never let the pass end.
            Schedule("Again", 0);
        }
        static void Describe(TypeInfo<Chain>& t) { t.Method("Again", &Chain::Again); }
    };
    TypeRegistry::Instance().Register<Chain>("Chain");
    auto* chain = f.World().CreateObject("C")->AddComponent<Chain>();
    chain->Schedule("Again", 0);
    f.Step();
    EXPECT_EQ(chain->Runs, 1);
    f.Step(3);
    // One run per frame: 1 from the first step and 3 more.
    EXPECT_EQ(chain->Runs, 4);
}

TEST_F(NamedCalls, CallsSurviveDisableAndDeactivationButNotDestruction) {
    a->Schedule("Tick", 0.1f);
    a->SetEnabled(false);
    b->Schedule("Tick", 0.1f);
    f.Find("B")->SetActive(false);
    // Neither the disabled a nor the deactivated B loses its call; both are due in this frame.
    f.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tick@0", "b.Tick@0"}));
    Journal().clear();
    a->ScheduleRepeating("Tick", 0.1f, 0.1f);
    f.World().Destroy(&a->GetObject());
    // A living component would tick in each of these five frames, but only the first one counts.
    f.Step(5);
    // The destroy waits for the end of the frame, so the call due in that frame still runs.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tick@1"}));
    // The repeating call leaves the queue together with its component.
    EXPECT_EQ(f.World().GetScheduler().PendingCount(), 0u);
}

TEST_F(NamedCalls, RepeatingCallsKeepTheirPeriodOnScaledTime) {
    a->ScheduleRepeating("Tick", 0.25f, 0.5f);
    f.StepSeconds(2.0f);  // due at 0.25, 0.75, 1.25, 1.75
    EXPECT_EQ(Calls().size(), 4u);
    Journal().clear();
    Time::SetTimeScale(0.25f);
    // Each frame now adds 0.025 s, taking game time from 2.0 to 2.5. The call after 2.25 is due at
    // 2.75 and stays out.
    f.Step(20);  // 2 s of real time, 0.5 s of game time: one more call, at 2.25
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(NamedCalls, AnUnknownNameIsLoggedAndNothingIsScheduled) {
    a->Schedule("NoSuchMethod", 0.1f);
    a->Schedule("SetCounter", 0.1f);  // needs an argument: there is no form without one
    EXPECT_EQ(f.World().GetScheduler().PendingCount(), 0u);
    EXPECT_TRUE(f.Log().Contains("cannot schedule \"NoSuchMethod\" on Probe", LogLevel::Error));
    EXPECT_TRUE(f.Log().Contains("cannot schedule \"SetCounter\" on Probe", LogLevel::Error));
}

TEST_F(NamedCalls, AnExceptionInACallIsLoggedAndLaterCallsStillRun) {
    a->Schedule("Fail", 0.1f);
    a->Schedule("Tock", 0.1f);
    // Both calls are due in the same pass and Fail goes first, so Tock shows that the pass went on
    // after the exception.
    f.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tock"}));
    EXPECT_TRUE(f.Log().Contains("exception in Probe.Fail on \"A\": failed on purpose", LogLevel::Error));
}

TEST_F(NamedCalls, MethodsResolveToTheNoArgumentFormUnlessAnArgumentIsGiven) {
    EXPECT_TRUE(InvokeMethod(*a, "Toggle"));
    EXPECT_TRUE(InvokeMethod(*a, "Toggle", Value(false)));
    // The float is converted to the method's int parameter, giving 7.
    EXPECT_TRUE(InvokeMethod(*a, "SetCounter", Value(7.0f)));
    EXPECT_TRUE(InvokeMethod(*a, "Say", Value(std::string("hi"))));
    // With no argument and no default the call is refused with false, and the counter keeps its 7.
    EXPECT_FALSE(InvokeMethod(*a, "SetCounter"));
    EXPECT_EQ(JournalOf("a.Toggle"), (std::vector<std::string>{"a.Toggle:on", "a.Toggle:off"}));
    EXPECT_EQ(a->Counter, 7);
    EXPECT_EQ(JournalOf("a.Say"), (std::vector<std::string>{"a.Say:hi"}));
}

TEST_F(NamedCalls, TypedCallsUseTheDescribedNameAndRefuseAMemberOutsideTheTable) {
    a->Schedule(&Probe::Tick, 0.15f);
    // The pointer is translated to its described name, so both forms refer to the same pending
    // call and either can query it.
    EXPECT_TRUE(a->IsScheduled(&Probe::Tick));
    EXPECT_TRUE(a->IsScheduled("Tick"));
    a->Cancel(&Probe::Tick);
    EXPECT_FALSE(a->IsScheduled("Tick"));
    // Due at 0.05, 0.15 and 0.25, which puts one call in each of the three frames.
    a->ScheduleRepeating(&Probe::Tock, 0.05f, 0.1f);
    f.Step(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Tock", "a.Tock", "a.Tock"}));
    // Unlike an unknown name given as text, which is logged, this throws to the caller.
    EXPECT_THROW(a->Schedule(&Probe::NotInTheTable, 1), std::logic_error);
}

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsRefusedAndTheFirstKeepsIt) {
    vovo::test::RegisterTestComponents();
    auto& r = TypeRegistry::Instance();
    // The same type under its own name is fine; the fixtures depend on this when they register
    // again for each test.
    EXPECT_NO_THROW(r.Register<Probe>("Probe"));
    EXPECT_THROW(r.Register<vovo::test::Quiet>("Probe"), std::logic_error);
    // The refused attempt must leave no trace: the name still leads to Probe, and Quiet has not
    // taken it over in its own type info.
    EXPECT_EQ(r.Find("Probe"), &TypeInfo<Probe>::Get());
    EXPECT_NE(TypeInfo<vovo::test::Quiet>::Get().Name(), "Probe");
}

}  // namespace
