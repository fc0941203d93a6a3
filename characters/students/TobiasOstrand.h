// TobiasOstrand: the student whom the invaders turn into Agamemnon in zone 6, beside his BaseCharacter.
// The level script finds him by type, lets him die out of sight for the change (Die) and later
// shows his body again in the beaten boss's place.
// His glowing eyes (the meshes under his "head" objects) are hidden from the start; the level
// script shows them while his boss form is alive.
// Reads from the scene: the character and the first skinned mesh (his body), when created.
// Offers: BaseCharacter, Renderer (the body, shown while enabled), Die, EnableEyes, DestroyEyes.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace platform

class TobiasOstrand final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<platform::SkinnedMeshRenderer> Renderer;
    std::vector<platform::Ref<platform::MeshRenderer>> eyes;

    void Die();
    void EnableEyes();
    void DestroyEyes();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<TobiasOstrand>& t);
};
