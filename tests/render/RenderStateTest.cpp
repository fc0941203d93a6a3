/*
 * Checks the state that rendering reads from scene components: materials, meshes, shadow modes,
 * light masks, particles and the shadow distance. Nothing is drawn here; the tests load JSON
 * through a SceneFixture, change components by their setters and read the results back. Where
 * input is bad, they check that it is refused with a message that names the cause, or that a
 * missing mesh is logged once. The mesh tests need no scene and call ParseObj and PrimitiveMesh
 * directly.
 */
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderModule.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

TEST(MeshRenderer, EachRendererChangesItsOwnMaterialCopy) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Template", "components": [{"type": "MeshRenderer", "Mesh": "Sphere",
        "Material": {"Color": [1, 0, 0, 1], "Tags": ["XRay"]}}]}])"));
    Object* copy = Instantiate(*f.Find("Template"));
    auto* a = f.Find("Template")->GetComponent<MeshRenderer>();
    auto* b = copy->GetComponent<MeshRenderer>();
    // The alpha of 0.5 is what makes this material transparent. The template must keep its opaque
    // red, which would fail if both renderers shared one material.
    b->SetColor({0, 0, 1, 0.5f});
    b->SetTextureOffset({0.25f, 0});
    EXPECT_EQ(a->GetColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(a->GetMaterial().Transparent());
    EXPECT_TRUE(b->GetMaterial().Transparent());
    EXPECT_EQ(a->TextureOffset(), Vec2(0));
    EXPECT_TRUE(b->GetMaterial().HasTag("XRay"));
    // Copies share the mesh; a mesh set from another renderer is drawn instead.
    EXPECT_EQ(a->Mesh(), b->Mesh());
    EXPECT_EQ(a->Mesh()->Name, "Sphere");
    b->SetMesh(PrimitiveMesh(PrimitiveType::Box));
    EXPECT_EQ(b->Mesh()->Name, "Box");
}

TEST(MeshRenderer, ShadowModesDecideWhoIsDrawnAndWhoCastsShadows) {
    struct Case {
        const char* Mode;
        bool Drawn, Casts;
    } cases[] = {{"Off", true, false}, {"On", true, true}, {"ShadowsOnly", false, true}};
    for (const Case& c : cases) {
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(
            std::string(R"([{"name": "R", "components": [{"type": "MeshRenderer", "ShadowMode": ")") +
            c.Mode + "\"}]}]"));
        auto* r = f.Find("R")->GetComponent<MeshRenderer>();
        EXPECT_EQ(r->Visible(), c.Drawn) << c.Mode;
        EXPECT_EQ(r->CastsShadows(), c.Casts) << c.Mode;
        // Disabling the component overrides every mode, so even "ShadowsOnly" stops casting.
        r->SetEnabled(false);
        EXPECT_FALSE(r->Visible() || r->CastsShadows()) << c.Mode;
    }
}

TEST(MeshRenderer, AnUnreadableOrEscapingMeshFileDrawsNothingAndIsLogged) {
    // The first path names no file; the second climbs out of its folder with "..".
    for (const char* file : {"meshes/missing.obj", "../scenes/layers.json"}) {
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(
            std::string(R"([{"name": "R", "components": [{"type": "MeshRenderer", "MeshFile": ")") + file +
            "\"}]}]"));
        auto* r = f.Find("R")->GetComponent<MeshRenderer>();
        EXPECT_EQ(r->Mesh(), nullptr) << file;
        // Asked a second time on purpose: the failure must be remembered, since the count below
        // allows one log entry for both calls.
        EXPECT_EQ(r->Mesh(), nullptr) << file;
        EXPECT_EQ(f.Log().Count("MeshRenderer on R"), 1u) << file;
    }
}

TEST(Mesh, ObjTextIsReadIntoTrianglesAndBadIndicesAreRejected) {
    std::string error;
    // Faces count vertices from 1, and "1//1" gives a position and a normal without a texture
    // coordinate. The face with four corners is split into two triangles.
    MeshHandle quad =
        ParseObj("v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\nvn 0 0 -1\nf 1//1 2//1 3//1 4//1\n", "quad", &error);
    ASSERT_NE(quad, nullptr) << error;
    EXPECT_EQ(quad->TriangleCount(), 2u);
    EXPECT_EQ(quad->BoundsMax, Vec3(1, 1, 0));
    // Each text breaks one rule. Index 3 is past the end of two vertices; -4 counts back from the
    // last of three vertices and lands before the first; 0 is invalid because counting starts at
    // 1. "nan" must be refused even though number parsers commonly accept it, as it would spoil
    // the bounds.
    struct Bad {
        const char* Text;
        const char* Why;
    } bad[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "index out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "index out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "index out of range"},
        {"v 0 0\n", "three numbers"},
        {"v 0 0 nan\n", "three numbers"},
        {"# nothing\n", "no faces"},
    };
    for (const Bad& b : bad) {
        // Cleared so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_EQ(ParseObj(b.Text, "bad", &error), nullptr) << b.Text;
        EXPECT_NE(error.find(b.Why), std::string::npos) << error;
    }
}

// Bounds are centred on the origin. The capsule and cylinder are 2 high and 1 across, the plane is
// 10 x 10 and flat in y, and the quad is 1 x 1 and flat in z.
TEST(Mesh, PrimitivesHaveTheirUnitSizes) {
    struct Case {
        PrimitiveType Type;
        Vec3 Min, Max;
    } cases[] = {
        {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        MeshHandle m = PrimitiveMesh(c.Type);
        ASSERT_NE(m, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m->BoundsMin[i], c.Min[i], 1e-4f) << m->Name;
            EXPECT_NEAR(m->BoundsMax[i], c.Max[i], 1e-4f) << m->Name;
        }
        // An index at or past the position count would read outside the vertex data when drawn;
        // the first bad one ends the test.
        for (uint32_t index : m->Indices)
            ASSERT_LT(index, m->Positions.size()) << m->Name;
        EXPECT_EQ(m->Normals.size(), m->Positions.size());
    }
}

// A mask has one bit for each layer. 257 is 256 + 1, so bits 8 and 0; "Characters" is layer 8, and
// "Default" with "Props" gives bits 0 and 10, which is 1 + 1024 = 1025.
TEST(Light, ACullingMaskIsReadFromANumberANameOrAListOfNames) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "All", "components": [{"type": "Light"}]},
      {"name": "Number", "components": [{"type": "Light", "CullingMask": 257}]},
      {"name": "Name", "components": [{"type": "Light", "CullingMask": "Characters"}]},
      {"name": "Names", "components": [{"type": "Light", "Type": "Spot", "CullingMask": ["Default", "Props"]}]}])"));
    auto mask = [&](const char* name) { return f.Find(name)->GetComponent<Light>()->CullingMask.Value; };
    EXPECT_EQ(mask("All"), Layers::kAll);
    EXPECT_EQ(mask("Number"), 257u);
    EXPECT_EQ(mask("Name"), 1u << 8);
    EXPECT_EQ(mask("Names"), 1u | (1u << 10));
    auto* light = f.Find("All")->GetComponent<Light>();
    // Setting a mask by name replaces the old one: the light that reached all layers now reaches
    // layer 10 but no longer layer 0.
    light->SetCullingMask("Props");
    EXPECT_TRUE(light->Lights(10));
    EXPECT_FALSE(light->Lights(0));
    std::string error;
    // A misspelt layer name fails the whole load instead of leaving the light with some default
    // mask.
    EXPECT_FALSE(f.World().LoadSceneFromText(
        R"({"objects": [{"name": "L", "components": [{"type": "Light", "CullingMask": "Nowhere"}]}]})", "Bad",
        &error));
    EXPECT_NE(error.find("unknown layer \"Nowhere\""), std::string::npos) << error;
}

TEST(ParticleEffect, PlayStopAndClearDriveTheParticles) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Sparks", "components": [{"type": "ParticleEffect",
      "PlayOnStart": false, "Rate": 60, "Burst": 5, "Lifetime": 0.5, "StartColor": [1, 0.5, 0, 1]}]}])"));
    auto* p = f.Find("Sparks")->GetComponent<ParticleEffect>();
    f.Step(10);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->Particles().empty());
    p->Play();
    // The burst of 5 appears within Play() itself, before any frame is stepped.
    EXPECT_EQ(p->Particles().size(), 5u);
    f.StepSeconds(0.25f);
    EXPECT_TRUE(p->IsPlaying());
    // About 0.25 s x 60 = 15 particles join the burst of 5, and none has reached its lifetime of
    // 0.5 s. The bound of 10 leaves room for how the steps round.
    EXPECT_GT(p->Particles().size(), 10u);
    EXPECT_EQ(p->Particles()[0].Tint, Color(1, 0.5f, 0, 1));
    p->Stop();
    EXPECT_TRUE(p->IsPlaying());  // the living particles finish
    // One second outlasts the 0.5 s lifetime, so the last particle is gone and playing ends.
    f.StepSeconds(1);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    // Clear() removes the living particles but, unlike Stop(), leaves the emission running.
    p->Clear();
    EXPECT_TRUE(p->Particles().empty());
    EXPECT_TRUE(p->IsEmitting());
}

TEST(Quality, TheShadowDistanceComesFromTheSceneSettings) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({"settings": {"shadowDistance": 25}, "objects": []})"));
    EXPECT_EQ(Quality::ShadowDistance(), 25);
    Quality::SetShadowDistance(80);
    EXPECT_EQ(Quality::ShadowDistance(), 80);
    // The distance is static state, so a scene that doesn't give one must bring back the default
    // of 50, not keep the 80 set before.
    ASSERT_TRUE(f.LoadText(R"({"objects": []})", "Other"));
    EXPECT_EQ(Quality::ShadowDistance(), 50);
    std::string error;
    // A negative distance makes the load fail.
    EXPECT_FALSE(
        f.World().LoadSceneFromText(R"({"settings": {"shadowDistance": -1}, "objects": []})", "Bad", &error));
}

}  // namespace
}  // namespace vovo::test
