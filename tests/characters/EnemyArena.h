// EnemyArena: small inline scenes for the enemy tests: a walkable floor, the game manager (which
// takes the hero), targeting, the crazy-eyes template, the hero, and any characters a test lists.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vovo::test {

struct ArenaCharacter {
    std::string Name;
    platform::Vec3 Position{0};
    bool IsEnemy = true;
    std::string Behaviour;  // extra components, JSON objects joined by commas (may be empty)
    int Layer = 8;          // "Characters"
    int Health = 30;
    std::string Children;  // child objects, JSON objects joined by commas (may be empty)
    float Yaw = 0;
    std::string Poses;  // animator poses, JSON objects joined by commas (may be empty)
};

// A weapon by kind ("Spear", "Javelin", "Sling", "Sword", "Bat") held up in the right hand, with a
// trigger blade of the given reach. The pose below swings it level toward the front while the strike's
// animator flag is on, so it sweeps through whoever stands within reach.
inline std::string ArmedChild(const std::string& kind, float reach) {
    std::string half = std::to_string(reach / 2), full = std::to_string(reach);
    return R"({"name": "RightArm", "position": [0.3, 1.4, 0], "children": [{"name": ")" + kind +
           R"(", "position": [0, )" + half +
           R"(, 0], "components": [{"type": "BoxCollider", "Size": [0.2, )" + full +
           R"(, 0.2], "IsTrigger": true}, {"type": "MeshRenderer", "Mesh": "Box"}, {"type": ")" + kind +
           R"("}]}]})";
}
inline std::string StrikePose(const std::string& flag) {
    return R"({"Parameter": ")" + flag +
           R"(", "Bone": "RightArm", "Rotation": [90, 0, 0], "BlendSeconds": 0.15})";
}

inline std::string ArenaCharacterJson(const ArenaCharacter& c) {
    auto num = [](float v) { return std::to_string(v); };
    std::string behaviour = c.Behaviour.empty() ? "" : ", " + c.Behaviour;
    return R"({"name": ")" + c.Name + R"(", "layer": )" + std::to_string(c.Layer) + R"(, "position": [)" +
           num(c.Position.x) + ", " + num(c.Position.y) + ", " + num(c.Position.z) +
           R"(], "rotation": [0, )" + num(c.Yaw) + R"(, 0], "components": [
        {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
        {"type": "NavAgent", "Speed": 3.5, "Acceleration": 100, "StoppingDistance": 0.2},
        {"type": "Animator", "Parameters": [
          {"Name": "Speed", "Type": "Float"}, {"Name": "SpeedX", "Type": "Float"}, {"Name": "SpeedZ", "Type": "Float"},
          {"Name": "CombatStance", "Type": "Float"}, {"Name": "Death", "Type": "Bool"}, {"Name": "Hit", "Type": "Bool"},
          {"Name": "SpearThrust", "Type": "Bool"}, {"Name": "SwordSwing", "Type": "Bool"},
          {"Name": "BatSwing", "Type": "Bool"}, {"Name": "JavelinThrow", "Type": "Bool"}],
          "Poses": [)" +
           c.Poses + R"(]},
        {"type": "BaseCharacter", "IsEnemy": )" +
           (c.IsEnemy ? "true" : "false") + R"(, "Health": )" + std::to_string(c.Health) +
           R"(, "SetPatrolPointsOnStart": false})" + behaviour + R"(],
      "children": [)" +
           c.Children + "]}";
}

// The hero stands at heroAt on layer heroLayer (he may be left out with a negative layer).
inline std::string ArenaScene(const std::vector<ArenaCharacter>& characters,
                              platform::Vec3 heroAt = {0, 0, 0}, int heroLayer = 8,
                              const std::string& heroChildren = "") {
    std::string objects = R"(
      {"name": "Game Manager", "components": [{"type": "GameManager"}]},
      {"name": "Targeting", "components": [{"type": "TargetableObjectManager"}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [80, 1, 80]}]},
      {"name": "Markers", "children": [
        {"name": "BasicSelectMarker", "components": [{"type": "MeshRenderer", "Mesh": "Quad"}]},
        {"name": "CombatSelectMarker", "components": [{"type": "MeshRenderer", "Mesh": "Quad"}]}]},
      {"name": "CrazyEyesTemplate", "position": [0, -20, 0], "components": [{"type": "ParticleEffect", "PlayOnStart": false}]})";
    if (heroLayer >= 0) {
        ArenaCharacter hero{"Vovo", heroAt, false, R"({"type": "Vovo"})", heroLayer, 90, heroChildren};
        std::string json = ArenaCharacterJson(hero);
        json.replace(json.find(R"("IsEnemy": false)"), 16, R"("IsEnemy": false, "IsPlayerControlled": true)");
        objects += ",\n      " + json;
    }
    for (const auto& c : characters)
        objects += ",\n      " + ArenaCharacterJson(c);
    return R"({"settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 2, "agentClimb": 0.4,
               "agentSlope": 45, "walkableLayers": ["Default"]}}, "objects": [)" +
           objects + "]}";
}

}  // namespace vovo::test
