#include "characters/base/BaseCharacter.h"

#include "characters/base/AnimParams.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/base/PatrolPoint.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/StaminaBar.h"
#include "interface/inventory/Backpack.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"

using platform::Vec3;

// PLACEHOLDER: the strikes themselves come with the weapons.
// So far the wind-ups and the end of a draw keep their flags and WindUp; the strikes themselves
// (animation, cool-down, hit window, the weapon's own step) come with the weapons.

namespace {
template <class W>
bool ReadyToWindUp(const platform::Ref<W>& weapon) {
    return weapon && weapon->CoolDown == 0;
}
}  // namespace

void BaseCharacter::AddWindUp(float time) {
    WindUp = std::clamp(WindUp + time, MinWindUp, MaxWindUp);
}

void BaseCharacter::PullBackSword(float time) {
    if (!ReadyToWindUp(Sword)) return;
    IsPullingBackSword = true;
    AddWindUp(time);
}

void BaseCharacter::SwordSwing() {
    if (!ReadyToWindUp(Sword)) return;
    IsPullingBackSword = false;
    WindUp = 0;
}

void BaseCharacter::PullBackScepter(float time) {
    if (!ReadyToWindUp(Scepter)) return;
    IsPullingBackScepter = true;
    AddWindUp(time);
}

void BaseCharacter::ScepterSwing() {
    if (!ReadyToWindUp(Scepter)) return;
    IsPullingBackScepter = false;
    WindUp = 0;
}

void BaseCharacter::PullBackSlingshot(float time, RangedAmmo*) {
    if (!ReadyToWindUp(Slingshot)) return;
    if (animator) {
        animator->SetBool(AnimParams::Slingshot, true);
        animator->SetLayerWeight(AnimLayers::Slingshot, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackSlingshot = true;
}

void BaseCharacter::ReleaseSlingshot() {
    Schedule(&BaseCharacter::ClearSlingshot, 0.3f);
}

void BaseCharacter::ClearSlingshot() {
    if (animator) {
        animator->SetBool(AnimParams::Slingshot, false);
        animator->SetLayerWeight(AnimLayers::Slingshot, 0);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackSlingshot = false;
}

void BaseCharacter::PullBackDuveru(float time) {
    if (!ReadyToWindUp(Duveru)) return;
    if (animator) {
        animator->SetBool(AnimParams::Duveru, true);
        animator->SetLayerWeight(AnimLayers::Duveru, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackDuveru = true;
}

void BaseCharacter::ReleaseDuveru(DuveruMode) {}

void BaseCharacter::ClearDuveru() {
    if (animator) {
        animator->SetLayerWeight(AnimLayers::Duveru, 0);
        animator->SetBool(AnimParams::Duveru, false);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackDuveru = false;
}
void BaseCharacter::ShieldUp() {}
void BaseCharacter::ShieldDown() {}
