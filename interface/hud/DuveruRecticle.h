// DuveruRecticle: the gadget's mode wheel. The centre button shows the chosen beam (Mode); a press on
// it opens the wheel for 4 s with the unlock beam and, once installed, the mind-control and push-pull
// beams; a choice swaps it into the centre. Dark and locked shut until the gadget is brought out.
// Reads from the scene: PowerOptions (0 unlock, 1 mind control, 2 push-pull), Arms, the four sprites;
// the installed powers from the inventory record.
// Offers: Mode, the power flags (for the record and the items screen), UpdateImages, the show and hide
// steps of the button pad and game panel, Toggle and SetAmmo for the buttons.
#pragma once

#include <string>
#include <vector>

#include "characters/weapons/Duveru.h"
#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class CustomButton;

class DuveruRecticle final : public platform::Component {
public:
    std::vector<platform::Ref<CustomButton>> PowerOptions;
    std::vector<platform::Ref<AnimatedUIElement>> Arms;
    platform::Ref<CustomButton> CurrentButton;
    bool ShowingAll = false;
    bool MindControlPowerUnlocked = false;
    bool PushPullPowerUnlocked = false;
    DuveruMode Mode = DuveruMode::Unlock;
    std::string LockSprite;
    std::string PushPullSprite;
    std::string MindControlSprite;
    std::string EmptySprite;

    void ShowAll();
    void TriggerShowAll();
    void HideAll();
    void HideAll(bool instant);
    void TriggerHideAll();
    void HideAndDisable(bool deactivate);
    void ShowAndEnable();
    void EnablePositionChangeForCurrentButton();
    void DarkenAndDisable();
    void LightenAndEnable();
    void Toggle();
    void SetAmmo(CustomButton* button);
    void setAmmo(CustomButton* button, bool makeInstant);
    void UpdateImages();
    bool AllowOpen() const { return allowOpen; }
    bool IsShown() const { return GetObject().ActiveInHierarchy(); }

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<DuveruRecticle>& t);

private:
    CustomButton* Option(size_t i) const;

    bool allowOpen = true;
};
