// DaredevScout: the Daredev alien with a javelin, beside its BaseCharacter. It sweeps 25 units for
// a target and keeps its distance: it walks in while farther than minJavelinThrowDistance - 10,
// steps back while nearer than minJavelinThrowDistance, and throws from inside that range when the
// javelin is ready and both stand in one area.
// Reads from the scene: minJavelinThrowDistance; the character (its side, agent and Javelin).
// Offers: BaseCharacter, FindVovo for the gym level's release, and its named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class DaredevScout final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    float minJavelinThrowDistance = 20;

    void SphereCheck();
    void FindVovo(const platform::Vec3& offset);
    void SetCombatStance();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DaredevScout>& t);

private:
    DaredevBrain brain{25};
};
