// BenediktQuenbyCorwin: the student whom the invaders turn into Telemonian Aias in zone 4, beside his
// BaseCharacter. The level script finds him by type, lets him die out of sight for the change (Die) and later
// shows his body again in the beaten boss's place.
// Reads from the scene: the character and the first skinned mesh (his body), when created.
// Offers: BaseCharacter, Renderer (the body, shown while enabled), Die.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class SkinnedMeshRenderer;
}  // namespace platform

class BenediktQuenbyCorwin final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<platform::SkinnedMeshRenderer> Renderer;

    void Die();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<BenediktQuenbyCorwin>& t);
};
