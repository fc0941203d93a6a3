// ButtonPad: the action-button pad in the lower right. It holds a carousel of action buttons
// (sprint first, then the unlocked weapons and the gadget) of which one is shown at a time; the
// switch button turns it, which also puts the matching weapon in the hero's hand and brings up the
// matching selector. It also holds the chat button for optional conversations.
// Reads from the scene: the buttons, the switch button; its own AnimatedUIElement; the inventory
// record's weapon unlocks when it starts. Offers: the carousel (ActiveButton), the unlocks and
// their tests, ChangeWeapon, the chat button, Width, Hide and Show.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class ConversationTrigger;
class CustomButton;

class ButtonPad final : public platform::Component {
public:
    platform::Ref<CustomButton> SprintButton;
    platform::Ref<CustomButton> SlingshotButton;
    platform::Ref<CustomButton> SwordButton;
    platform::Ref<CustomButton> ScepterButton;
    platform::Ref<CustomButton> ChatButton;
    platform::Ref<CustomButton> DuveruButton;
    platform::Ref<ConversationTrigger> OptionalConversationTrigger;
    platform::Ref<CustomButton> ActiveButton;
    platform::Ref<CustomButton> ChangeWeaponButton;
    std::vector<platform::Ref<CustomButton>> ActiveWeaponButtons;

    float Width() const;
    void Hide(float widthMult);
    void Show(float widthMult);

    bool IsChatButtonShowing() const;
    void ShowChatButton();
    void HideChatButton();
    void ChatButtonPress();

    void UnlockSlingshot() { Unlock(SlingshotButton); }
    void UnlockDuveru() { Unlock(DuveruButton); }
    void UnlockSword() { Unlock(SwordButton); }
    void UnlockScepter() { Unlock(ScepterButton); }
    bool CanUseSlingshot() const { return Contains(SlingshotButton); }
    bool CanUseDuveru() const { return Contains(DuveruButton); }
    bool CanUseSword() const { return Contains(SwordButton); }
    bool CanUseScepter() const { return Contains(ScepterButton); }

    void ChangeWeapon(bool triggerEvent);
    void ChangeWeapon() { ChangeWeapon(true); }
    void HideInactiveActionButtons();

    void OnStart() override;

    static void Describe(platform::TypeInfo<ButtonPad>& t);

private:
    void Unlock(const platform::Ref<CustomButton>& button);
    bool Contains(const platform::Ref<CustomButton>& button) const;
    void SetSwitchInteractable(bool on);
    void FollowActiveButton();

    platform::Ref<AnimatedUIElement> animatedUIElem;
};
