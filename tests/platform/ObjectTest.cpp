/*
 * Checks how objects are found, referenced, copied, moved between parents and listed for updates,
 * on small scenes loaded from text. Probe tags identify the components in search results, and the
 * shared journal shows which hooks a change caused. Destroying takes effect only with the next
 * Step, while activating, disabling and reparenting act at once, so the tests step only where the
 * change needs it.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestComponents.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Journal;
using vovo::test::Probe;
using vovo::test::Quiet;

namespace {

class Objects : public ::testing::Test {
protected:
    void SetUp() override { vovo::test::RegisterTestComponents(); }
    vovo::test::SceneFixture f;
};

// Root1 [Probe r1]
//   Child1 [Probe c1]
//     Grand [Probe g]
//   Hidden (inactive) [Probe h]
//   Child2 [Probe c2, Probe c2b]
// Root2 [Probe r2]
constexpr const char* kTree = R"([
  {"name": "Root1", "components": [{"type": "Probe", "Tag": "r1"}], "children": [
    {"name": "Child1", "components": [{"type": "Probe", "Tag": "c1"}], "children": [
      {"name": "Grand", "components": [{"type": "Probe", "Tag": "g"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "Tag": "h"}]},
    {"name": "Child2", "components": [{"type": "Probe", "Tag": "c2"}, {"type": "Probe", "Tag": "c2b"}]}]},
  {"name": "Root2", "components": [{"type": "Probe", "Tag": "r2"}]}
])";

std::vector<std::string> Tags(const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (auto* p : probes)
        out.push_back(p->Tag);
    return out;
}

TEST_F(Objects, SearchesReturnHierarchyOrderAndSeeActiveObjectsOnlyUnlessAsked) {
    ASSERT_TRUE(f.LoadText(kTree));
    // Depth first, a parent before its children and siblings in scene order: g comes before c2
    // because Grand lies under Child1.
    EXPECT_EQ(Tags(f.World().FindObjectsOfType<Probe>()),
              (std::vector<std::string>{"r1", "c1", "g", "c2", "c2b", "r2"}));
    EXPECT_EQ(Tags(f.World().FindObjectsOfType<Probe>(true)),
              (std::vector<std::string>{"r1", "c1", "g", "h", "c2", "c2b", "r2"}));
    EXPECT_EQ(f.World().FindObjectOfType<Probe>()->Tag, "r1");
    Object* root1 = f.Find("Root1");
    EXPECT_EQ(Tags(root1->GetComponentsInChildren<Probe>()),
              (std::vector<std::string>{"r1", "c1", "g", "c2", "c2b"}));
    EXPECT_EQ(f.Find("Hidden"), nullptr);
    EXPECT_EQ(f.World().FindIncludingInactive("Hidden"), root1->GetTransform().Find("Hidden"));
    EXPECT_NE(f.Find("Root1/Child1/Grand"), nullptr);
    // The search starts at the object itself, so Grand's own probe is found before Child1's.
    EXPECT_EQ(f.Find("Grand")->GetComponentInParent<Probe>()->Tag, "g");
    EXPECT_EQ(root1->GetTransform().Find("Hidden")->Name(), "Hidden");  // a child lookup sees inactive ones
    // Grand's own flag is untouched; the inactive parent alone hides it from searches.
    f.Find("Child1")->SetActive(false);
    EXPECT_EQ(f.Find("Grand"), nullptr);
    EXPECT_EQ(f.World().FindIncludingInactive("Grand"), root1->GetTransform().Find("Child1/Grand"));
    EXPECT_EQ(f.World().FindIncludingInactive("Nobody"), nullptr);
    EXPECT_EQ(Tags(f.World().FindObjectsOfType<Probe>()),
              (std::vector<std::string>{"r1", "c2", "c2b", "r2"}));
}

TEST_F(Objects, RefsGoDeadOnDestroyAndOnSceneChangeAndReachingThroughOneIsALoggedError) {
    ASSERT_TRUE(f.LoadText(kTree));
    Ref<Object> grand = f.Find("Grand");
    Ref<Probe> probe = f.Find("Root2")->GetComponent<Probe>();
    Ref<Probe> c2 = f.Find("Child2")->GetComponent<Probe>();
    ASSERT_TRUE(grand && probe && c2);
    // Destroy only marks the object; the reference goes dead when the step ends the frame.
    f.World().Destroy(grand.Get());
    f.Step();
    EXPECT_FALSE(grand);
    EXPECT_TRUE(grand.IsDead());
    EXPECT_THROW(grand->Name(), MissingReference);
    // A component that reaches through a dead reference inside a callback: logged, not a crash.
    c2->Other = grand;
    // The call is made by name during the next step, so the exception is thrown inside a callback
    // and logged there. The direct call above throws to its caller instead.
    c2->Schedule("TouchOther", 0);
    f.Step();
    EXPECT_TRUE(f.Log().Contains("exception in Probe.TouchOther", LogLevel::Error));
    // Loading another scene destroys everything in the old one, so these references go dead
    // without a Destroy or a step.
    ASSERT_TRUE(f.LoadText(R"([{"name": "Elsewhere"}])", "Other"));
    EXPECT_FALSE(probe);
    EXPECT_FALSE(c2);
}

TEST_F(Objects, InstantiateCopiesTheTreeRemapsInnerReferencesAndKeepsTheActiveFlag) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Outside"},
      {"name": "Template", "active": false, "position": [1, 2, 3], "components": [
        {"type": "Probe", "Tag": "tmpl", "Counter": 4, "Other": {"ref": "Outside"},
         "Peer": {"ref": "Template/Part", "component": "Probe"},
         "Others": [{"ref": "Template/Part"}, {"ref": "Outside"}]}],
       "children": [{"name": "Part", "components": [{"type": "Probe", "Tag": "part", "Peer": {"ref": "Template"}}]}]}
    ])"));
    // Taken by its place among the roots, because a search by name skips inactive objects.
    Object& tmpl = *f.World().Roots()[1];
    Object* copy = f.World().Instantiate(tmpl);
    EXPECT_EQ(copy->Name(), "Template(Clone)");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), Vec3(1, 2, 3));
    auto* p = copy->GetComponent<Probe>();
    Object* part = copy->GetTransform().Find("Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Name(), "Part");  // only the root is renamed
    EXPECT_EQ(p->Counter, 4);
    EXPECT_EQ(p->Other.Get(), f.World().Roots()[0].get());  // outside the copied tree: unchanged
    EXPECT_EQ(p->Peer.Get(), part->GetComponent<Probe>());  // inside: the copy's own
    // References inside a list are remapped one by one, like single fields.
    EXPECT_EQ(p->Others[0].Get(), part);
    // The two probes refer to each other, so remapping has to work both from parent to child and
    // from child to parent.
    EXPECT_EQ(part->GetComponent<Probe>()->Peer.Get(), p);
    EXPECT_TRUE(vovo::test::JournalOf("tmpl.").empty());  // inactive copy: not created yet
    copy->SetActive(true);
    // The template has the same tag but stays inactive, so this one pair of entries belongs to the
    // copy.
    EXPECT_EQ(vovo::test::JournalOf("tmpl."), (std::vector<std::string>{"tmpl.Create", "tmpl.Enable"}));
}

TEST_F(Objects, TransformsComposeParentPosesAndReparentWithOrWithoutKeepingTheWorldPose) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
        {"name": "C", "position": [0, 0, 1]}]},
      {"name": "Q", "position": [0, 5, 0]}
    ])"));
    // Scale comes first, then rotation, then the parent's position: (0, 0, 1) becomes (0, 0, 2),
    // then (2, 0, 0), then (12, 0, 0).
    Transform& c = f.Find("C")->GetTransform();
    // Local +z under a parent turned 90 degrees: world +x, scaled by 2.
    EXPECT_NEAR(c.Position().x, 12, 1e-4);
    EXPECT_NEAR(c.Position().z, 0, 1e-4);
    EXPECT_NEAR(c.Forward().x, 1, 1e-5);
    Vec3 before = c.Position();
    // Keeping the world pose rewrites the local one: world (12, 0, 0) under a parent at (0, 5, 0)
    // is local (12, -5, 0).
    c.SetParent(f.Find("Q"), true);
    EXPECT_NEAR(glm::length(c.Position() - before), 0, 1e-4);
    EXPECT_NEAR(c.LocalPosition().y, -5, 1e-4);
    // Without keeping the world pose the local values carry over to the new parent, so the object
    // moves in the world.
    c.SetParent(f.Find("P"), false);
    EXPECT_NEAR(c.LocalPosition().y, -5, 1e-4);  // the local values kept
    EXPECT_EQ(f.Find("P")->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(f.Find("Q")->GetTransform().ChildCount(), 0u);

    Transform& q = f.Find("Q")->GetTransform();
    Quat r = q.Rotation();
    q.LookAt(q.Position());  // zero direction: unchanged
    EXPECT_EQ(q.Rotation(), r);
    q.LookAt(q.Position() + Vec3(-1, 0, 0));
    EXPECT_NEAR(q.Forward().x, -1, 1e-5);
    // A quarter turn to the left reads as 270, not -90.
    EXPECT_NEAR(q.EulerAngles().y, 270, 1e-3);
    // Clears the turn left by LookAt, so that the checks below see only the rotation about z.
    q.SetRotation(math::Identity());
    q.RotateAround(Vec3(0, 0, 0), Vec3(0, 0, 1), 90);  // (0, 5, 0) about the z axis
    EXPECT_NEAR(q.Position().x, -5, 1e-4);
    // RotateAround turns the object as well as moving it: its own x axis now points along world
    // +y, so world up is +x in local terms.
    EXPECT_NEAR(q.InverseTransformDirection(Vec3(0, 1, 0)).x, 1, 1e-5);
}

TEST_F(Objects, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Off", "active": false},
      {"name": "Mover", "components": [{"type": "Probe", "Tag": "m"}]}
    ])"));
    Journal().clear();
    Transform& m = f.Find("Mover")->GetTransform();
    // Off is the first root. The mover's own flag stays on, but its new parent makes it inactive,
    // and Disable runs inside the call.
    m.SetParent(f.World().Roots()[0].get());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m.Disable"}));
    EXPECT_FALSE(m.GetObject().ActiveInHierarchy());
    m.SetParent(nullptr);
    // The journal still holds the first entry. Coming back adds an Enable but no second Create.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m.Disable", "m.Enable"}));
}

TEST_F(Objects, DisabledAndInactiveComponentsAddNoPerFrameCost) {
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    for (int i = 0; i < 50; ++i)
        f.World().CreateObject("q")->AddComponent<Quiet>();
    EXPECT_EQ(f.World().UpdateListSize(), 0u);  // no update hook: never listed
    std::vector<Probe*> probes;
    for (int i = 0; i < 10; ++i)
        probes.push_back(f.World().CreateObject("p")->AddComponent<Probe>());
    EXPECT_EQ(f.World().UpdateListSize(), 10u);
    // Switching off the component or its object takes it off the list at once, without a step: 10
    // becomes 8.
    probes[0]->SetEnabled(false);
    probes[1]->GetObject().SetActive(false);
    EXPECT_EQ(f.World().UpdateListSize(), 8u);
    f.World().Destroy(&probes[2]->GetObject());
    // Destruction waits for the end of the frame, so the count reaches 7 only after this step.
    f.Step();
    EXPECT_EQ(f.World().UpdateListSize(), 7u);
}

}  // namespace
