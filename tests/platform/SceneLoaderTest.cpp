/*
 * Feeds scene text to the loader and checks both sides of its contract. Good text must yield the
 * described objects, fields, references and method bindings; bad text must be refused with a
 * message that points at the object and key. A refused load must leave the running scene alone, so
 * the failure cases run one after another against the same live world. The last test loads a scene
 * by name and looks at the layer table.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "tests/platform/TestComponents.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Probe;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    // Scene text can name Probe and Quiet only after this has run.
    void SetUp() override { vovo::test::RegisterTestComponents(); }
    vovo::test::SceneFixture f;
};

TEST_F(SceneLoading, ReadsObjectsTransformsLayersAndComponentFields) {
    // The component on Box refers to Inner, which appears further down in the text, so references
    // may point forward. A layer can be given by name or by number.
    ASSERT_TRUE(f.LoadText(R"({
      "objects": [
        {"name": "Box", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 1, 1],
         "components": [{"type": "Probe", "Tag": "box", "Counter": 3, "Other": {"ref": "Box/Inner"}}],
         "children": [{"name": "Inner", "layer": 9}]}
      ]
    })"));
    Object* box = f.Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Layer(), 5);
    EXPECT_EQ(box->GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(box->GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(box->GetTransform().LocalScale(), Vec3(2, 1, 1));
    auto* p = box->GetComponent<Probe>();
    EXPECT_EQ(p->Tag, "box");
    EXPECT_EQ(p->Counter, 3);
    EXPECT_EQ(p->Other.Get(), f.Find("Box/Inner"));
    EXPECT_EQ(f.Find("Inner")->Layer(), 9);
}

TEST_F(SceneLoading, BadScenesAreRefusedWithTheFileObjectAndKeyAndTheRunningSceneStays) {
    // This scene is the witness: it must survive each refused load below.
    ASSERT_TRUE(f.LoadText(R"([{"name": "Keep"}])", "Good"));
    struct Case {
        const char* Json;
        // Looked for anywhere in the error, so a case can spell out just the part it is about. The
        // first case gives the full form: file name from the scene name, then object, then key.
        const char* Expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "Bad.scene.json: object \"A\": key \"colour\": unknown key"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "object \"A\": key \"position\": expected an array of 3"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "key \"active\": expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "key \"components[0].type\": unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Counter": "x"}]}]})",
         "object \"A\": key \"components.Probe.Counter\": expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Bogus": 1}]}]})",
         "key \"components.Probe.Bogus\": unknown key"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "Other": {"ref": "Missing"}}]}]}]})",
         "object \"A/B\": key \"components.Probe.Other\": reference to \"Missing\": no such object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Peer": {"ref": "A", "component": "Quiet"}}]}, {"name": "Q"}]})",
         "\"A\" has no Quiet"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})",
         "key \"layer\": unknown layer \"NoSuchLayer\""},
        {R"({"objects": [{"name": "A"}], "extra": true})", "key \"extra\": unknown key"},
        {R"({"objects": [{"name": "A"}], "settings": {"gravity": 9}})",
         "key \"settings.gravity\": unknown setting"},
        {R"({"objects": [{"position": [0, 0, 0]}]})", "every object needs a \"name\""},
        {R"({"objects": [ {"name": "A"} )", "not valid JSON"},
        {R"([1, 2])", "a scene file is a JSON object"},
    };
    // The world is not rebuilt between cases, so a failed load that left something behind would
    // also disturb the cases after it.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(f.World().LoadSceneFromText(c.Json, "Bad", &error)) << c.Json;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << "for " << c.Json << "\n got: " << error;
        // Both the name and the content are checked, since either could be replaced without the
        // other.
        EXPECT_EQ(f.World().ActiveSceneName(), "Good");
        EXPECT_NE(f.Find("Keep"), nullptr);
    }
}

TEST_F(SceneLoading, BoundMethodsAreCheckedWhenTheSceneLoads) {
    // A minimal holder of bindings. The scene fills OnClick through the described field, and the
    // test invokes the bindings itself.
    class Button final : public Component {
    public:
        std::vector<MethodBinding> OnClick;
        static void Describe(TypeInfo<Button>& t) { t.Field("OnClick", &Button::OnClick); }
    };
    // The scenes below use the registered name TestButton, not the class name.
    TypeRegistry::Instance().Register<Button>("TestButton");
    std::string error;
    // The target names no component, so the method is looked for on T's components as a whole, and
    // the error speaks of none of them having it.
    EXPECT_FALSE(f.World().LoadSceneFromText(
        R"({"objects": [{"name": "T", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "TestButton", "OnClick": [{"target": {"ref": "T"}, "method": "Nope"}]}]}]})",
        "Bad", &error));
    EXPECT_NE(error.find("no component of \"T\" has a method \"Nope\""), std::string::npos) << error;
    // Tick exists but takes nothing. The surplus argument is refused at load, not when the binding
    // is invoked.
    EXPECT_FALSE(f.World().LoadSceneFromText(
        R"({"objects": [{"name": "T", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "TestButton", "OnClick": [{"target": {"ref": "T"}, "method": "Tick", "arg": 2}]}]}]})",
        "Bad", &error));
    EXPECT_NE(error.find("method \"Tick\" takes no argument"), std::string::npos) << error;

    ASSERT_TRUE(f.LoadText(R"([{"name": "T", "components": [{"type": "Probe", "Tag": "t"}]},
        {"name": "B", "components": [{"type": "TestButton", "OnClick": [
          {"target": {"ref": "T", "component": "Probe"}, "method": "Toggle"},
          {"target": {"ref": "T"}, "method": "Say", "arg": "hello"}]}]}])"));
    // Toggle is bound without an argument although it takes a bool, so the default from its method
    // table, true, is used and the journal shows "on". Say receives the string from the scene.
    for (const auto& b : f.Find("B")->GetComponent<Button>()->OnClick)
        b.Invoke();
    EXPECT_EQ(vovo::test::JournalOf("t.Toggle"), (std::vector<std::string>{"t.Toggle:on"}));
    EXPECT_EQ(vovo::test::JournalOf("t.Say"), (std::vector<std::string>{"t.Say:hello"}));
}

TEST_F(SceneLoading, TheGameScenesAndLayerTableLoad) {
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // A mask has the bit of the layer's index set: layer 5 gives 32. An unknown name gives -1,
    // which must not be used as a shift count.
    EXPECT_EQ(Layers::Mask("UI"), 1u << 5);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    std::string error;
    // The loader's own message is printed on failure, so a mistake in the scene can be traced from
    // the test output.
    EXPECT_TRUE(f.World().LoadScene("Sandbox", &error)) << error;
}

}  // namespace
