// Wind-ups undone without their strike or shot: when the controls refuse a held button (a
// conversation starts, the chat button appears, the notebook opens, the hero dies), letting go of it
// must not swing the sword or fire the slingshot.
#include "characters/base/BaseCharacter.h"

#include "characters/base/AnimParams.h"
#include "characters/weapons/Slingshot.h"
#include "platform/animation/Animator.h"

void BaseCharacter::CancelSwordWindUp() {
    IsPullingBackSword = false;
    WindUp = 0;
}

void BaseCharacter::CancelScepterWindUp() {
    IsPullingBackScepter = false;
    WindUp = 0;
}

// The draw's pose and slowed walk end as after a shot, and the band goes slack with its load kept.
void BaseCharacter::CancelSlingshotDraw() {
    if (animator) {
        animator->SetBool(AnimParams::Slingshot, false);
        animator->SetLayerWeight(AnimLayers::Slingshot, 0);
    }
    if (Slingshot) Slingshot->LooseBand = true;
    WindUp = 0;
    SlowMove = false;
    IsPullingBackSlingshot = false;
}
