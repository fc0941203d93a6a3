// The hero's sword swung for real: the touch-controls scene, with the hero's sword on an arm that the
// swing turns from his right side to straight ahead, and an enemy, a friend and a vase in its path.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/weapons/Sword.h"
#include "platform/animation/Animator.h"
#include "tests/interface/UIGameFixture.h"
#include "world/props/Vase.h"

using namespace platform;
using nlohmann::json;

namespace {

json Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

json& Named(json& list, const std::string& name) {
    for (json& o : list)
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

json CharacterAnimator() {
    json params = json::array();
    for (const char* n : {"Speed", "SpeedX", "SpeedZ", "CombatStance", "HitX", "HitZ", "RollX", "RollZ"})
        params.push_back({{"Name", n}, {"Type", "Float"}});
    for (const char* n : {"SwordSwing", "Scepter", "Slingshot", "Duveru", "Hit", "Death", "Roll"})
        params.push_back({{"Name", n}, {"Type", "Bool"}});
    return {{"type", "Animator"}, {"Parameters", params}};
}

json Standing(const std::string& name, Vec3 at, bool enemy) {
    return {{"name", name},
            {"layer", "Characters"},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "CapsuleCollider"}, {"Center", {0, 1, 0}}, {"Radius", 0.4}, {"Height", 2}},
              // Off, so that crowd separation leaves everyone where the swing expects them.
              {{"type", "NavAgent"}, {"enabled", false}, {"Speed", 3}},
              CharacterAnimator(),
              {{"type", "BaseCharacter"}, {"IsEnemy", enemy}, {"Health", 20}}}}};
}

std::string SwingScene() {
    json scene = Read(std::string(VOVO_TEST_FIXTURES) + "/ui-game-controls.scene.json");
    json& objects = scene["objects"];
    json& hero = Named(objects, "Vovo");
    for (json& c : hero["components"]) {
        if (c["type"] != "Animator") continue;
        c = CharacterAnimator();
        // At rest the arm holds the blade out to the right; the swing turns it straight ahead.
        c["Poses"] = {{{"Parameter", "SwordSwing"},
                       {"Bone", "RightArm"},
                       {"Rotation", {0, -90, 0}},
                       {"Layer", 2},
                       {"BlendSeconds", 0.15}}};
    }
    json& children = hero["children"];
    json sword = Named(children, "Sword");
    children.erase(std::find(children.begin(), children.end(), sword));
    sword["position"] = {0, 0, 1};
    sword["components"].push_back({{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {0.2, 0.2, 1.4}}});
    children.push_back(
        {{"name", "RightArm"}, {"position", {0.3, 1, 0}}, {"rotation", {0, 90, 0}}, {"children", {sword}}});

    objects.erase(std::find(objects.begin(), objects.end(), Named(objects, "Alien")));
    objects.push_back(Standing("Alien", {0, 0, 20}, true));
    objects.push_back(Standing("Kid", {5, 0, 20}, false));
    objects.push_back({{"name", "Vase"},
                       {"layer", "Props"},
                       {"position", {-5, 0, 20}},
                       {"components",
                        {{{"type", "BoxCollider"}, {"Center", {0, 0.6, 0}}, {"Size", {0.4, 1.2, 0.4}}},
                         {{"type", "Vase"}}}}});
    return scene.dump();
}

class HeroSwing : public vovo::test::UIGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadText(SwingScene(), "ui-game-controls")) << f.LastError();
        f.StepSeconds(1.2f);
        ui = UIManager::Current();
        ASSERT_NE(ui, nullptr);
        panel = ui->GamePanel.Get();
        pad = panel->ButtonPad.Get();
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
        pad->UnlockSword();
        ShowWeapon("Sword");
    }
};

TEST_F(HeroSwing, TheReleasedSwordHurtsTheEnemyAheadInsideItsSwingOnlySparesFriendsAndBreaksTheVase) {
    BaseCharacter& alien = *Get<BaseCharacter>("Alien");
    BaseCharacter& kid = *Get<BaseCharacter>("Kid");
    Vase& vase = *Get<Vase>("Vase");
    Animator& heroAnimator = *hero->GetComponent<Animator>();
    ASSERT_TRUE(hero->Sword->IsShowing());
    // Around wherever the hero stands, facing +z (their agents are off, so they stay put).
    Vec3 at = hero->GetTransform().Position();
    ASSERT_NEAR(hero->GetTransform().EulerAngles().y, 0, 1e-3f);
    f.Find("Alien")->GetTransform().SetPosition(at + Vec3(0, 0, 1.5f));
    f.Find("Kid")->GetTransform().SetPosition(at + Vec3(0.87f, 0, 0.82f));   // on the way, 55 degrees round
    f.Find("Vase")->GetTransform().SetPosition(at + Vec3(1.52f, 0, 0.44f));  // 20 degrees round
    f.Step();

    f.Input().TouchDown(0, ButtonCentre("Sword"));
    f.StepSeconds(0.3f);
    EXPECT_TRUE(hero->IsPullingBackSword);
    EXPECT_EQ(alien.Health, 20) << "winding up strikes nothing";
    f.Input().TouchUp(0);

    // The blade sweeps from his right to straight ahead over the next frames.
    for (int i = 0; i < 20 && alien.Health == 20; ++i)
        f.Step();
    EXPECT_TRUE(hero->SwingingSword);
    EXPECT_EQ(alien.Health, 15);
    EXPECT_TRUE(alien.Hit);
    EXPECT_FLOAT_EQ(heroAnimator.GetSpeed(), 0.1f) << "the hit-stop";
    f.StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(heroAnimator.GetSpeed(), 1);
    EXPECT_TRUE(vase.Broken);
    EXPECT_EQ(kid.Health, 20) << "his own side";

    // After the swing the blade goes back through everyone, outside the strike.
    f.StepSeconds(1.5f);
    EXPECT_FALSE(hero->SwingingSword);
    EXPECT_EQ(alien.Health, 15);
    EXPECT_EQ(kid.Health, 20);
}

}  // namespace
