// Zeus: a figure with an armature and nothing else; its armature gets the model's late quarter turn
// every frame.
// Reads from the scene: Armature.
#pragma once

#include "platform/core/TypeInfo.h"

class Zeus final : public platform::Component {
public:
    platform::Ref<platform::Object> Armature;

    void OnLateUpdate() override;

    static void Describe(platform::TypeInfo<Zeus>& t) {
        t.Summary("A figure with an armature and nothing else.");
        t.Field("Armature", &Zeus::Armature);
    }
};
