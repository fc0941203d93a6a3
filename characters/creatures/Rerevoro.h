// Rerevoro: the dog, beside his BaseCharacter. He barks every 5 to 14 s for as long as he exists,
// fainter the farther the hero is.
// Reads from the scene: Armature; the character's agent.
// Offers: Bark, a named call.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Rerevoro final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<platform::Object> Armature;

    void Bark();

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    static void Describe(platform::TypeInfo<Rerevoro>& t);
};
