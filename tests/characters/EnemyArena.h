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
};

// An alien's weapon child by kind: "Spear", "Javelin", "Sling", "Sword", "Bat".
inline std::string WeaponChild(const std::string& kind) {
    return R"({"name": ")" + kind + R"(", "position": [0, 1, 0.8], "components": [)" +
           R"({"type": "BoxCollider", "Size": [0.3, 0.3, 1.2], "IsTrigger": true}, )" +
           R"({"type": "MeshRenderer", "Mesh": "Box"}, {"type": ")" + kind + R"("}]})";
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
          {"Name": "CombatStance", "Type": "Float"}, {"Name": "Death", "Type": "Bool"}, {"Name": "Hit", "Type": "Bool"}]},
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
