// VovedeEggPodTrigger: the volume around an egg pod, a child of the pod's object. The hero's first
// entry breaks the pod; nothing else sets it off.
#pragma once

#include "platform/core/TypeInfo.h"

class VovedeEggPodTrigger final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<VovedeEggPodTrigger>& t) {
        t.Summary("The volume around an egg pod, a child of the pod's object.");
    }

    bool triggered = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
