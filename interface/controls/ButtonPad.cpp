/*
 * Turns a list of action buttons in a circle and makes the hero's weapon, stance and selectors
 * follow the one at the front. OnStart fills the list from the saved unlocks, Unlock appends to
 * it, and ChangeWeapon moves the front button to the back before FollowActiveButton applies the
 * result. ActiveButton and the front of the list have to stay the same button, since the turn
 * removes the front and appends ActiveButton. The chat button is handled apart from the list.
 */
#include "interface/controls/ButtonPad.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/InventoryState.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/Weapons.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/Recticle.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"

void ButtonPad::Describe(platform::TypeInfo<ButtonPad>& t) {
    t.Summary("The action-button pad in the lower right.");
    t.Field("SprintButton", &ButtonPad::SprintButton);
    t.Field("SlingshotButton", &ButtonPad::SlingshotButton);
    t.Field("SwordButton", &ButtonPad::SwordButton);
    t.Field("ScepterButton", &ButtonPad::ScepterButton);
    t.Field("ChatButton", &ButtonPad::ChatButton);
    t.Field("DuveruButton", &ButtonPad::DuveruButton);
    t.Field("OptionalConversationTrigger", &ButtonPad::OptionalConversationTrigger);
    t.Field("ChangeWeaponButton", &ButtonPad::ChangeWeaponButton);
    // The cast picks the overload without arguments, since the name alone is ambiguous. Called
    // this way, a turn raises the weapon-switch event.
    t.Method("ChangeWeapon", static_cast<void (ButtonPad::*)()>(&ButtonPad::ChangeWeapon));
    t.Method("ChatButtonPress", &ButtonPad::ChatButtonPress);
    t.Method("ShowChatButton", &ButtonPad::ShowChatButton);
    t.Method("HideChatButton", &ButtonPad::HideChatButton);
    t.Method("HideInactiveActionButtons", &ButtonPad::HideInactiveActionButtons);
    t.Method("UnlockSlingshot", &ButtonPad::UnlockSlingshot);
    t.Method("UnlockDuveru", &ButtonPad::UnlockDuveru);
    t.Method("UnlockSword", &ButtonPad::UnlockSword);
    t.Method("UnlockScepter", &ButtonPad::UnlockScepter);
}

void ButtonPad::OnStart() {
    animatedUIElem = GetComponent<AnimatedUIElement>();
    // Sprint goes in first so that the front of the list matches the ActiveButton set below. The
    // order of the unlocks is the order of turning: with slingshot and sword unlocked the list is
    // sprint, slingshot, sword. Without a saved record it is sprint alone.
    ActiveWeaponButtons.push_back(SprintButton);
    if (std::optional<InventoryState> record = InventoryState::LoadInventoryState()) {
        if (record->UnlockedSlingshot) ActiveWeaponButtons.push_back(SlingshotButton);
        if (record->UnlockedDuveru) ActiveWeaponButtons.push_back(DuveruButton);
        if (record->UnlockedSword) ActiveWeaponButtons.push_back(SwordButton);
        if (record->UnlockedScepter) ActiveWeaponButtons.push_back(ScepterButton);
    }
    // With one button there is nothing to turn to; Unlock makes the switch usable again.
    if (ActiveWeaponButtons.size() <= 1) SetSwitchInteractable(false);
    ActiveButton = SprintButton;
    // A button finds its easing element in its own OnStart, and until then scaling it does
    // nothing. The delay gives the buttons time to start before they are hidden.
    Schedule(&ButtonPad::HideInactiveActionButtons, 0.5f);
}

// 0 until OnStart has run, or when the object has no easing element.
float ButtonPad::Width() const {
    AnimatedUIElement* e = animatedUIElem.Get();
    return e ? e->Width() : 0;
}

void ButtonPad::Hide(float widthMult) {
    if (AnimatedUIElement* e = animatedUIElem.Get()) e->SlideRight(widthMult);
}

void ButtonPad::Show(float widthMult) {
    if (AnimatedUIElement* e = animatedUIElem.Get()) e->SlideLeft(widthMult);
}

bool ButtonPad::IsChatButtonShowing() const {
    CustomButton* chat = ChatButton.Get();
    // Any scale above zero counts, so a button still shrinking is reported as showing.
    return chat && glm::length(chat->GetTransform().LocalScale()) > 0;
}

void ButtonPad::ShowChatButton() {
    CustomButton* chat = ChatButton.Get();
    if (chat && chat->AnimatedUIElement) chat->AnimatedUIElement->ScaleUp();
}

void ButtonPad::HideChatButton() {
    CustomButton* chat = ChatButton.Get();
    if (chat && chat->AnimatedUIElement) chat->AnimatedUIElement->ScaleDown();
}

// Without a waiting conversation the press does nothing and the button stays as it is.
void ButtonPad::ChatButtonPress() {
    ConversationTrigger* trigger = OptionalConversationTrigger.Get();
    if (!trigger) return;
    trigger->StartConversation();
    // The volume will not offer this conversation again.
    if (auto* collider = trigger->GetComponent<platform::Collider>()) collider->SetEnabled(false);
    // Cleared before the event is raised, so a listener finds no conversation still waiting and
    // another press returns at once.
    OptionalConversationTrigger = nullptr;
    GameUtils::TriggerEvent(GameEvents::ConversationsStartConversation);
    HideChatButton();
}

void ButtonPad::Unlock(const platform::Ref<CustomButton>& button) {
    // A weapon picked up again (after a reload from an older save) adds no second button.
    if (Contains(button)) return;
    // The new button joins at the back and does not become active: scepter added to sprint, sword
    // comes up after two turns.
    ActiveWeaponButtons.push_back(button);
    SetSwitchInteractable(true);
}

bool ButtonPad::Contains(const platform::Ref<CustomButton>& button) const {
    // An unset reference counts as not contained, so the CanUse tests are false for a button the
    // scene did not assign.
    return button && std::find(ActiveWeaponButtons.begin(), ActiveWeaponButtons.end(), button) !=
                         ActiveWeaponButtons.end();
}

void ButtonPad::SetSwitchInteractable(bool on) {
    CustomButton* sw = ChangeWeaponButton.Get();
    if (auto* button = sw ? sw->GetComponent<platform::Button>() : nullptr) button->SetInteractable(on);
}

// Refused while a conversation runs or with a single button. From sprint, slingshot, sword, one
// turn gives slingshot, sword, sprint, with slingshot active.
void ButtonPad::ChangeWeapon(bool triggerEvent) {
    if (ActiveWeaponButtons.size() <= 1 || ConversationManager::ConversationRunning) return;
    if (CustomButton* active = ActiveButton.Get(); active && active->AnimatedUIElement)
        active->AnimatedUIElement->ScaleDown(true);
    ActiveWeaponButtons.erase(ActiveWeaponButtons.begin());
    ActiveWeaponButtons.push_back(ActiveButton);
    ActiveButton = ActiveWeaponButtons.front();
    CustomButton* next = ActiveButton.Get();
    if (next && next->AnimatedUIElement) next->AnimatedUIElement->ScaleUp(true);
    platform::Log::Debug("ACTIVE BUTTON " + (next ? next->GetObject().Name() : std::string()));
    // Turns made by HideInactiveActionButtons pass false and stay silent. The event goes out after
    // ActiveButton has changed but before the hero's weapon does.
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::UIWeaponSwitch);
    FollowActiveButton();
}

// The hero's hand and the selectors follow the shown button, in the order each case needs.
void ButtonPad::FollowActiveButton() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // Without a hero the list has still turned, but weapons and selectors are left as they were.
    if (!hero) return;
    GamePanel* panel = GamePanel::Current();
    // A missing panel only skips the selectors; the weapons still change.
    Recticle* ammo = panel ? panel->AmmoRecticle.Get() : nullptr;
    DuveruRecticle* modes = panel ? panel->DuveruRecticle.Get() : nullptr;
    ::Duveru* gadget = hero->Duveru.Get();
    ::Slingshot* slingshot = hero->Slingshot.Get();
    ::Sword* sword = hero->Sword.Get();
    ::Scepter* scepter = hero->Scepter.Get();
    auto showAmmo = [&] {
        if (ammo) {
            ammo->ShowAndEnable();
            ammo->LightenAndEnable();
        }
    };
    auto showModes = [&] {
        if (modes) {
            modes->ShowAndEnable();
            modes->LightenAndEnable();
        }
    };
    auto hideAmmo = [&] {
        if (ammo) ammo->HideAndDisable(true);
    };
    auto hideModes = [&] {
        if (modes) modes->HideAndDisable(true);
    };
    // A hero with a combat target keeps the present stance, so turning to sprint or the gadget in
    // a fight does not drop it.
    auto idleUnlessTargeting = [&] {
        if (!hero->CombatTarget) hero->SetDefaultIdleStance();
    };

    // An unset ActiveButton matches nothing, not even a button field that is unset as well, and
    // falls through to the last case.
    auto is = [&](const platform::Ref<CustomButton>& b) { return ActiveButton && ActiveButton == b; };
    if (is(SlingshotButton)) {
        weapons::Hide(gadget);
        // Here the combat stance is set before the weapon is shown; for the sword and the scepter
        // it is set after.
        hero->SetCombatStance();
        weapons::Show(slingshot);
        weapons::Hide(sword);
        showAmmo();
        hideModes();
        weapons::Hide(scepter);
    } else if (is(DuveruButton)) {
        weapons::Show(gadget);
        idleUnlessTargeting();
        weapons::Hide(slingshot);
        weapons::Hide(sword);
        showModes();
        hideAmmo();
        weapons::Hide(scepter);
    } else if (is(SwordButton)) {
        weapons::Hide(gadget);
        weapons::Hide(slingshot);
        weapons::Show(sword);
        hero->SetCombatStance();
        hideAmmo();
        hideModes();
        weapons::Hide(scepter);
    } else if (is(ScepterButton)) {
        weapons::Hide(gadget);
        weapons::Hide(slingshot);
        weapons::Hide(sword);
        weapons::Show(scepter);
        hero->SetCombatStance();
        hideAmmo();
        hideModes();
    } else {
        // Sprint, or no active button: empty hands and no selectors.
        weapons::Hide(gadget);
        weapons::Hide(slingshot);
        weapons::Hide(sword);
        weapons::Hide(scepter);
        idleUnlessTargeting();
        hideAmmo();
        hideModes();
    }
}

void ButtonPad::HideInactiveActionButtons() {
    // As many turns as buttons bring the list back to its starting order: three buttons, three
    // turns, and the first is in front again. On the way each button is scaled up and down, and
    // the last turn applies the active one to the hero. With one button, or during a conversation,
    // the turns do nothing, but the steps below still run.
    size_t turns = ActiveWeaponButtons.size();
    for (size_t i = 0; i < turns; ++i)
        ChangeWeapon(false);
    auto scaleDown = [](CustomButton* b) {
        if (b && b->AnimatedUIElement) b->AnimatedUIElement->ScaleDown();
    };
    for (const auto& b : ActiveWeaponButtons)
        if (b != ActiveButton) scaleDown(b.Get());
    // Locked weapons are not in the list, so the loop above misses them and they need a pass of
    // their own.
    for (const auto* b : {&DuveruButton, &SwordButton, &SlingshotButton, &ScepterButton})
        if (!Contains(*b)) scaleDown(b->Get());
    // With sprint alone no turn reached FollowActiveButton, so the selectors are hidden here.
    if (ActiveButton == SprintButton) {
        GamePanel* panel = GamePanel::Current();
        if (panel && panel->AmmoRecticle) panel->AmmoRecticle->HideAndDisable(true);
        if (panel && panel->DuveruRecticle) panel->DuveruRecticle->HideAndDisable(true);
    }
    HideChatButton();
}
