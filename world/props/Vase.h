// Vase: a pot that hides the item standing inside it and shatters when the hero's sword or a shot
// hits it: the whole pot gives way to falling fragments, which freeze where they lie 5 s later, and
// the item shows again a quarter second after the break.
// Reads from the scene: Broken (a vase placed broken); the VasePiece fragments in its tree, its own
// collider, mesh renderer and navigation obstacle; the item within reach 0.5 s after it starts.
// Offers: Break (swords and shots), Item (the scene record keeps a hidden item), and its named steps.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class ConsumableItem;
class VasePiece;
namespace platform {
class Collider;
class MeshRenderer;
class NavObstacle;
}  // namespace platform

class Vase final : public platform::Component {
public:
    bool Broken = false;
    std::vector<platform::Ref<VasePiece>> Pieces;
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::MeshRenderer> meshRenderer;
    platform::Ref<platform::NavObstacle> navMeshObstacle;
    platform::Ref<ConsumableItem> Item;

    void Break();
    void FindItem();
    void EnableItem();
    void DisablePieces();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<Vase>& t);
};
