/*
 * Checks the student characters in a small scene built from JSON text: how the eyes under a head
 * are found, hidden and shown, and what a death does to health, body and death record. Both tests
 * load the same scene, in which bodies and a head are added only where they are needed. Calls go
 * to the student's own component, while health and death are read from the base character on the
 * same object.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/students/AnselmRutherby.h"
#include "characters/students/MaxDamage.h"
#include "characters/students/MiloFerrant.h"
#include "characters/students/WrenHolloway.h"
#include "core/flow/GameManager.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::Get;

namespace {

const char* kBody = R"({"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "Mesh": "Capsule"}]})";
// The head itself has no renderer, only the eyes below it do, so exactly two are there to be
// found.
const char* kHead = R"({"name": "Head", "position": [0, 1.7, 0], "children": [
    {"name": "Eye L", "components": [{"type": "MeshRenderer", "Mesh": "Sphere"}]},
    {"name": "Eye R", "components": [{"type": "MeshRenderer", "Mesh": "Sphere"}]}]})";

// Wren carries a body and a head, Plain Wren a body alone, and Milo neither. The child objects
// come last in a row, so the two numbers ahead of them have to be written out wherever there are
// children.
std::string Students() {
    return vovo::test::ArenaScene({
        {"Wren", {0, 0, 5}, false, R"({"type": "WrenHolloway"})", 8, 30, std::string(kBody) + ", " + kHead},
        {"Anselm", {3, 0, 5}, false, R"({"type": "AnselmRutherby"})", 8, 30, kBody},
        {"Max", {6, 0, 5}, false, R"({"type": "MaxDamage"})", 8, 30, kBody},
        {"Milo", {9, 0, 5}, false, R"({"type": "MiloFerrant"})"},
        {"Plain Wren", {12, 0, 5}, false, R"({"type": "WrenHolloway"})", 8, 30, kBody},
    });
}

TEST(Students, TheEyesUnderTheHeadAreHiddenFromTheStartAndShownOnlyWhenTheScriptSays) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Students()));
    f.Step();
    auto* wren = Get<WrenHolloway>(f, "Wren");
    ASSERT_EQ(wren->eyes.size(), 2u);
    auto* eyeL = f.Find("Wren/Head/Eye L")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(eyeL->Enabled());
    EXPECT_TRUE(wren->Renderer->Enabled());  // the body is not an eye
    wren->EnableEyes();
    EXPECT_TRUE(eyeL->Enabled());
    wren->DestroyEyes();
    EXPECT_FALSE(eyeL->Enabled());
    EXPECT_NE(f.Find("Wren/Head/Eye L"), nullptr);  // hidden, not removed

    auto* plain = Get<WrenHolloway>(f, "Plain Wren");  // no "head": no eyes, and the calls are harmless
    EXPECT_TRUE(plain->eyes.empty());
    plain->EnableEyes();
    plain->DestroyEyes();
}

TEST(Students, DieZeroesTheHealthRunsTheDeathAndHidesTheBodyEvenWhenItWasHiddenAlready) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Students()));
    f.Step();
    auto* wren = Get<WrenHolloway>(f, "Wren");
    auto* anselm = Get<AnselmRutherby>(f, "Anselm");
    auto* max = Get<MaxDamage>(f, "Max");
    // The student's reference has to lead to the base character on its own object.
    EXPECT_EQ(Get<MiloFerrant>(f, "Milo")->BaseCharacter.Get(), Get<BaseCharacter>(f, "Milo"));

    // The eyes are switched on first, so finding Eye R off afterwards is the work of the death.
    wren->EnableEyes();
    wren->Die();
    // Hidden before the death: Die has to leave the renderer off, not flip it.
    anselm->Renderer->SetEnabled(false);
    anselm->Die();
    max->Die();
    for (const char* name : {"Wren", "Anselm", "Max"}) {
        SCOPED_TRACE(name);
        auto* c = Get<BaseCharacter>(f, name);
        EXPECT_EQ(c->Health, 0);
        EXPECT_TRUE(c->Dead);
    }
    EXPECT_FALSE(wren->Renderer->Enabled());
    EXPECT_FALSE(anselm->Renderer->Enabled());
    EXPECT_FALSE(max->Renderer->Enabled());
    EXPECT_FALSE(f.Find("Wren/Head/Eye R")->GetComponent<MeshRenderer>()->Enabled());
    f.StepSeconds(0.2f);
    anselm->Die();  // a second death, on a body hidden already
    EXPECT_EQ(Get<BaseCharacter>(f, "Anselm")->Health, 0);
    f.StepSeconds(0.2f);  // the deaths finish: each student is recorded once
    std::vector<std::string> names;
    for (const auto& s : GameManager::DeadCharacterStates)
        names.push_back(s.CharacterName);
    // Die ran twice for Anselm, so an exact count would catch a record written per call.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Anselm"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Wren"), 1);
}

}  // namespace
