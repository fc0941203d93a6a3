/*
 * Loads a small scene from text, advances it frame by frame and checks where a prompt panel stands
 * and which game events were raised. Both tests make the hero the current player character before
 * the first step, because the prompt looks at that character when asked to show. Time has to be
 * stepped after showing or hiding, since the panel slides rather than jumps.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/hud/OkPrompt.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// A prompt under a turned parent (its offsets stay in the parent's space) and a vent door with a
// cylinder for a grate.
const char* kPrompt = R"([
  {"name": "Vovo", "components": [{"type": "BaseCharacter", "IsPlayerControlled": true}, {"type": "Vovo"}]},
  {"name": "Vent", "components": [{"type": "Door", "Teleport": true}],
   "children": [{"name": "Grate", "components": [{"type": "MeshRenderer", "Mesh": "Cylinder"}]}]},
  {"name": "HUD", "rotation": [0, 0, 90], "children": [
    {"name": "Prompt", "position": [1, 2, 0], "components": [{"type": "OkPrompt",
       "ventMeshFilter": {"ref": "HUD/Prompt/Picture", "component": "MeshRenderer"}}],
     "children": [{"name": "Picture", "components": [{"type": "MeshRenderer", "Mesh": "Box"}]}]}]}
])";

TEST(OkPrompt, ANewVentSlidesThePromptInAndOkSlidesItAwayInItsParentsSpace) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(kPrompt)) << f.LastError();
    GameManager::CurrentPlayerCharacter = Get<BaseCharacter>(f, "Vovo");
    EventLog events;
    f.Step();
    auto* prompt = Get<OkPrompt>(f, "HUD/Prompt");
    Transform& tr = prompt->GetTransform();
    // The hidden place is the loaded position plus 20 up in local space: (1, 2, 0) gives (1, 22,
    // 0). Taken in world space, the HUD's quarter turn would send the offset sideways.
    EXPECT_EQ(prompt->Approach().disabledPosition, Vec3(1, 22, 0));
    EXPECT_EQ(Get<MeshRenderer>(f, "HUD/Prompt/Picture")->Mesh(), Get<MeshRenderer>(f, "Vent/Grate")->Mesh());
    f.StepSeconds(1);
    EXPECT_NEAR(glm::distance(tr.LocalPosition(), Vec3(1, 22, 0)), 0, 0.001f) << "hidden from the start";
    prompt->Show(true);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentVentDiscovered), 1u);
    // Sliding in slows down as the gap shrinks, so it gets 1.5 s to come within 0.001; sliding out
    // speeds up on the way and needs only the 0.5 s given below.
    f.StepSeconds(1.5f);
    EXPECT_NEAR(glm::distance(tr.LocalPosition(), Vec3(1, 2, 0)), 0, 0.001f);
    prompt->HideAll();
    EXPECT_EQ(events.Count(GameEvents::MenusMenuTick), 1u);
    f.StepSeconds(0.5f);
    EXPECT_NEAR(glm::distance(tr.LocalPosition(), Vec3(1, 22, 0)), 0, 0.001f);
}

TEST(OkPrompt, NothingShowsWhileTheHeroIsDead) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(kPrompt)) << f.LastError();
    GameManager::CurrentPlayerCharacter = Get<BaseCharacter>(f, "Vovo");
    EventLog events;
    f.Step();
    // Set after the first step, so the refusal has to come from the state at the moment of the
    // call, not from one remembered at start-up.
    GameManager::CurrentPlayerCharacter->Dead = true;
    auto* prompt = Get<OkPrompt>(f, "HUD/Prompt");
    prompt->Show(true);
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_EQ(events.Count(GameEvents::EnvironmentVentDiscovered), 0u);
}

}  // namespace
}  // namespace vovo::test
