// CharacterMovement: walks its object back and forth along the world x axis between -9 and 9.
#pragma once

#include "platform/core/TypeInfo.h"

class CharacterMovement final : public platform::Component {
public:
    float Speed = 10;
    platform::Vec3 m_v3Dir{1, 0, 0};
    float m_fMaxDist = 9;  // kept for the scenes; the bound is the constant below

    void OnUpdate() override;

    static void Describe(platform::TypeInfo<CharacterMovement>& t) {
        t.Summary("Walks its object back and forth along the world x axis between -9 and 9.");
        t.Field("Speed", &CharacterMovement::Speed);
        t.Field("m_v3Dir", &CharacterMovement::m_v3Dir);
        t.Field("m_fMaxDist", &CharacterMovement::m_fMaxDist);
    }
};
