/*
 * Opens and closes the wheel in timed steps. Opening and the eased closing have two beats: the
 * flag and a slide event at once, then the scaling of the buttons kSlide later through a scheduled
 * call. SetAmmo opens a closed wheel, or hands the button of an open one to setAmmo. An option is
 * known by the sprite it shows, so Mode depends on the sprite names being distinct. allowOpen bars
 * opening only; hiding works regardless.
 */
#include "interface/hud/DuveruRecticle.h"

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "core/save/InventoryState.h"
#include "interface/controls/CustomButton.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/SelectorOption.h"
#include "interface/hud/SelectorWheel.h"
#include "world/conversations/ConversationManager.h"

using namespace selector;

namespace {
constexpr float kLoadDelay = 0.4f;
constexpr float kSlide = 0.25f;
constexpr float kOpenFor = 4;
constexpr float kCloseAfterChoice = 0.1f;
constexpr float kPositionResume = 1;

SelectorWheel Wheel(DuveruRecticle& r) {
    return {r.PowerOptions, r.Arms, r.CurrentButton};
}
}  // namespace

void DuveruRecticle::Describe(platform::TypeInfo<DuveruRecticle>& t) {
    t.Summary("The gadget's mode wheel.");
    t.Field("PowerOptions", &DuveruRecticle::PowerOptions);
    t.Field("Arms", &DuveruRecticle::Arms);
    t.Field("MindControlPowerUnlocked", &DuveruRecticle::MindControlPowerUnlocked);
    t.Field("PushPullPowerUnlocked", &DuveruRecticle::PushPullPowerUnlocked);
    t.Field("Mode", &DuveruRecticle::Mode);
    t.Field("LockSprite", &DuveruRecticle::LockSprite);
    t.Field("PushPullSprite", &DuveruRecticle::PushPullSprite);
    t.Field("MindControlSprite", &DuveruRecticle::MindControlSprite);
    t.Field("EmptySprite", &DuveruRecticle::EmptySprite);
    t.Method("ShowAll", &DuveruRecticle::ShowAll);
    t.Method("TriggerShowAll", &DuveruRecticle::TriggerShowAll);
    t.Method("HideAll", static_cast<void (DuveruRecticle::*)()>(&DuveruRecticle::HideAll));
    t.Method("HideAll", static_cast<void (DuveruRecticle::*)(bool)>(&DuveruRecticle::HideAll));
    t.Method("TriggerHideAll", &DuveruRecticle::TriggerHideAll);
    t.Method("HideAndDisable", &DuveruRecticle::HideAndDisable);
    t.Method("ShowAndEnable", &DuveruRecticle::ShowAndEnable);
    t.Method("EnablePositionChangeForCurrentButton", &DuveruRecticle::EnablePositionChangeForCurrentButton);
    t.Method("DarkenAndDisable", &DuveruRecticle::DarkenAndDisable);
    t.Method("LightenAndEnable", &DuveruRecticle::LightenAndEnable);
    t.Method("Toggle", &DuveruRecticle::Toggle);
    t.Method("SetAmmo", &DuveruRecticle::SetAmmo);
    t.Method("UpdateImages", &DuveruRecticle::UpdateImages);
}

CustomButton* DuveruRecticle::Option(size_t i) const {
    return i < PowerOptions.size() ? PowerOptions[i].Get() : nullptr;
}

void DuveruRecticle::OnCreate() {
    UpdateImages();
}

void DuveruRecticle::OnStart() {
    if (CustomButton* unlock = Option(0)) SetSprite(*unlock, LockSprite);
    // Without a record the flags keep the values they already have. The second UpdateImages is
    // needed because OnCreate drew the options before the flags were loaded.
    if (std::optional<InventoryState> record = InventoryState::LoadInventoryState()) {
        PushPullPowerUnlocked = record->DuveruPushPullPowerUnlocked;
        MindControlPowerUnlocked = record->DuveruMindControlPowerUnlocked;
    }
    UpdateImages();
    CurrentButton = Option(0);
    // The cast picks the overload without arguments. Both calls are due after kLoadDelay, and only
    // DarkenAndDisable bars the wheel from opening.
    Schedule(static_cast<void (DuveruRecticle::*)()>(&DuveruRecticle::HideAll), kLoadDelay);
    Schedule(&DuveruRecticle::DarkenAndDisable, kLoadDelay);
}

void DuveruRecticle::UpdateImages() {
    // A power that is not installed shows EmptySprite, and SetAmmo ignores a button with that
    // sprite, so it can't be chosen.
    if (CustomButton* mind = Option(1)) {
        SetSprite(*mind, MindControlPowerUnlocked ? MindControlSprite : EmptySprite);
        Paint(*mind, kWhite, kWhite, kWhite);
    }
    if (CustomButton* push = Option(2)) {
        SetSprite(*push, PushPullPowerUnlocked ? PushPullSprite : EmptySprite);
        Paint(*push, kWhite, kWhite, kWhite);
    }
}

void DuveruRecticle::ShowAll() {
    if (!allowOpen) return;
    ShowingAll = true;
    GameUtils::TriggerEvent(GameEvents::DuveruDuveruSlideOut);
    Schedule(&DuveruRecticle::TriggerShowAll, kSlide);
}

void DuveruRecticle::TriggerShowAll() {
    Wheel(*this).ScaleUpAll();
}

void DuveruRecticle::HideAll() {
    HideAll(false);
}

void DuveruRecticle::HideAll(bool instant) {
    if (!instant) {
        // The event goes out only if the wheel was open, so repeated hides send one slide-in; an
        // instant hide sends none.
        if (ShowingAll) GameUtils::TriggerEvent(GameEvents::DuveruDuveruSlideIn);
        ShowingAll = false;
        Schedule(&DuveruRecticle::TriggerHideAll, kSlide);
        return;
    }
    ShowingAll = false;
    Wheel(*this).ScaleDownAll(true);
}

void DuveruRecticle::TriggerHideAll() {
    Wheel(*this).ScaleDownAll(false);
}

// A release still pending from ShowAndEnable is cancelled first, or it would free the centre after
// HoldCentre. When deactivating, the eased hide must come before the instant one: it sends the
// slide-in event while ShowingAll is still set, and the instant one then scales down before the
// object is switched off.
void DuveruRecticle::HideAndDisable(bool deactivate) {
    Cancel(&DuveruRecticle::EnablePositionChangeForCurrentButton);
    HideAll(false);
    Wheel(*this).HoldCentre();
    if (deactivate) {
        HideAll(true);
        GetObject().SetActive(false);
    }
}

void DuveruRecticle::ShowAndEnable() {
    GetObject().SetActive(true);
    Schedule(&DuveruRecticle::EnablePositionChangeForCurrentButton, kPositionResume);
}

void DuveruRecticle::EnablePositionChangeForCurrentButton() {
    Wheel(*this).ReleaseCentre();
}

void DuveruRecticle::DarkenAndDisable() {
    HideAll(false);
    allowOpen = false;
}

void DuveruRecticle::LightenAndEnable() {
    UpdateImages();
    allowOpen = true;
}

void DuveruRecticle::Toggle() {
    if (ShowingAll)
        HideAll(false);
    else
        ShowAll();
}

// A press on a closed wheel only opens it, whichever button it was. On an open wheel it drops the
// pending close and makes the choice: opened at 0 s and chosen at 1 s, the hide due at 4 s is
// cancelled, the wheel slides in at 1.1 s and scales down at 1.35 s.
void DuveruRecticle::SetAmmo(CustomButton* button) {
    if (ConversationManager::ConversationRunning || !button || Sprite(*button) == EmptySprite) return;
    if (ShowingAll) {
        Cancel(static_cast<void (DuveruRecticle::*)()>(&DuveruRecticle::HideAll));
        setAmmo(button, false);
    } else {
        ShowAll();
        Schedule(static_cast<void (DuveruRecticle::*)()>(&DuveruRecticle::HideAll), kOpenFor);
    }
}

void DuveruRecticle::setAmmo(CustomButton* button, bool makeInstant) {
    if (!button) return;
    std::string sprite = Sprite(*button);
    // Read from the sprite before Choose runs; anything but the mind-control or push-pull sprite
    // means Unlock.
    Mode = sprite == MindControlSprite ? DuveruMode::MindControl
           : sprite == PushPullSprite  ? DuveruMode::PushPull
                                       : DuveruMode::Unlock;
    Wheel(*this).Choose(button, makeInstant);
    if (makeInstant)
        HideAll(false);
    else
        Schedule(static_cast<void (DuveruRecticle::*)()>(&DuveruRecticle::HideAll), kCloseAfterChoice);
}
