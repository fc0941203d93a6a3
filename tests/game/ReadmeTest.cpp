#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// The first JSON block after a line of a README, as a reader copies it.
std::string JsonBlockAfter(const std::string& readme, const std::string& line) {
    std::string error;
    auto text = Files::ReadText(std::string(VOVO_CONTENT_DIR) + "/" + readme, &error);
    if (!text) return {};
    size_t section = text->find("\n" + line);
    size_t start = section == std::string::npos ? section : text->find("```json\n", section);
    size_t end = start == std::string::npos ? start : text->find("\n```", start + 8);
    if (end == std::string::npos) return {};
    return text->substr(start + 8, end - start - 8);
}

std::string HandMadeScene() {
    return JsonBlockAfter("scenes/README.md", "## A scene by hand\n");
}

// The keyboard's axes that walk the hero toward a point, along the main camera's view.
Vec2 AxesToward(const Vec3& from, const Vec3& to) {
    const Transform& cam = Camera::Main()->GetTransform();
    auto flat = [](Vec3 v) { return glm::normalize(Vec3(v.x, 0, v.z)); };
    Vec3 way = flat(to - from);
    return {glm::dot(way, flat(cam.Right())), glm::dot(way, flat(cam.Forward()))};
}

// Walks the hero straight at the box for four seconds: how far he went, and how near he came to
// the box (from his capsule's side to the box's nearest face; below 0 he was inside it).
struct Walk {
    float Walked = 0;
    float NearestToBox = 1e9f;
};

Walk WalkAtTheBox(vovo::test::SceneFixture& f) {
    f.Step(30);
    Object* hero = f.Find("Vovo");
    Object* box = f.Find("Box");
    if (!hero || !box || !Camera::Main()) return {};
    Vec3 start = hero->GetTransform().Position();
    Vec3 boxAt = box->GetTransform().Position();
    Vec2 axes = AxesToward(start, boxAt);
    f.Input().SetAxis("Horizontal", axes.x);
    f.Input().SetAxis("Vertical", axes.y);
    Walk walk;
    for (int frame = 0; frame < 240; ++frame) {
        f.Step();
        Vec3 at = hero->GetTransform().Position();
        float gap = std::max(std::abs(at.x - boxAt.x), std::abs(at.z - boxAt.z)) - 0.5f - 0.4f;
        walk.NearestToBox = std::min(walk.NearestToBox, gap);
    }
    Vec3 end = hero->GetTransform().Position();
    walk.Walked = glm::length(Vec3(end.x - start.x, 0, end.z - start.z));
    return walk;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The scene as the README gives it loads without a warning; the hero walks, and around the box, not
// through it. His own capsule is never part of the navigation mesh, whatever his layer; a box on a
// layer that is not walkable is not part of it either, and he walks through it.
TEST(SceneReadme, TheHandMadeSceneWalksTheHeroAroundTheBoxOnTheWalkableLayers) {
    const std::string scene = HandMadeScene();
    ASSERT_FALSE(scene.empty()) << "scenes/README.md has no JSON block under \"## A scene by hand\"";
    struct Case {
        const char* what;
        std::string scene;
        bool throughTheBox;
    } cases[] = {
        {"as written", scene, false},
        {"the hero on a walkable layer",
         Replaced(scene, R"("name": "Vovo", "layer": "Characters")", R"("name": "Vovo", "layer": "Default")"),
         false},
        {"the box on a layer that is not walkable",
         Replaced(scene, R"({"name": "Box", )", R"({"name": "Box", "layer": "Props", )"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) != "as written") {
            ASSERT_NE(c.scene, scene) << "the README's scene changed";
        }
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadText(c.scene, "MyRoom")) << f.LastError();
        Walk walk = WalkAtTheBox(f);
        EXPECT_GT(walk.Walked, 3.0f);
        if (c.throughTheBox)
            EXPECT_LT(walk.NearestToBox, -0.5f);
        else
            EXPECT_GT(walk.NearestToBox, -0.15f) << "the hero walked into the box";
        for (const auto& line : f.Log().Lines())
            EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
}

// The README's example input script drags the stick: the hero walks in the character test scene for
// the second the finger is down, and the Space at its end opens the debug panel.
TEST(Readme, TheExampleInputScriptWalksTheHeroAndOpensTheDebugPanel) {
    std::string script = JsonBlockAfter("README.md", "An `--input` script is JSON");
    ASSERT_FALSE(script.empty()) << "README.md has no example input script";
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.Input().LoadScript(script, &error)) << error;
    ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
    Object* hero = f.Find("Vovo");
    Object* debug = f.Find("Canvas/DebugPanel");
    ASSERT_TRUE(hero && debug);
    Vec3 start = hero->GetTransform().Position();
    f.Step(65);
    Vec3 walked = hero->GetTransform().Position() - start;
    EXPECT_GT(glm::length(Vec3(walked.x, 0, walked.z)), 1.0f);
    EXPECT_FALSE(debug->ActiveSelf());
    f.Step(10);
    EXPECT_TRUE(debug->ActiveSelf());
}

}  // namespace
