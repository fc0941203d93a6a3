// DaredevSurveyor: the Daredev alien with a sling, beside its BaseCharacter. It sweeps 30 units for
// a target and keeps its distance like the scout (walking in beyond minSlingShotDistance - 15),
// shoots from inside minSlingShotDistance when the sling is ready and both stand in one area, and
// whirls its sling audibly the whole time: a long swing every second, short swings every 0.4 s for
// a second after each shot, and the throw sound 0.55 s into the shot.
// Reads from the scene: minSlingShotDistance; the character (its side, agent and Sling).
// Offers: BaseCharacter, FindVovo for the gym level's release, and its named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class DaredevSurveyor final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    float minSlingShotDistance = 25;
    bool fastSwing = false;  // for 1 s after each shot

    void SphereCheck();
    void FindVovo(const platform::Vec3& offset);
    void SetCombatStance();
    void TriggerSwingEvent();
    void SlowSwing();
    void TriggerAttackEvent();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DaredevSurveyor>& t);

private:
    DaredevBrain brain{30};
};
