// Recticle: the slingshot's ammunition wheel. The centre button shows the chosen kind (Current); a
// press on it opens the wheel for 4 s with one option per ammunition entry of the hero's inventory,
// each with its picture and a count badge; a choice swaps it into the centre. Each shot counts down the
// chosen kind, and a kind that runs out hands the centre back to the marbles. Dark and locked shut
// until the slingshot is brought out.
// Reads from the scene: AmmoOptions (each a CustomButton whose first child is the badge: an image and
// a count label), Arms, MarbleButton, EmptySprite; the hero's inventory.
// Offers: Current, the show and hide steps of the button pad and game panel, Toggle and SetAmmo for
// the buttons, LoadAmmo, DecrementCount for the slingshot, AddLoadedItem for the inventory.
#pragma once

#include <string>
#include <vector>

#include "interface/inventory/AmmoInventoryItem.h"
#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class CustomButton;

class Recticle final : public platform::Component {
public:
    platform::Ref<AmmoInventoryItem> Current;
    std::vector<platform::Ref<CustomButton>> AmmoOptions;
    std::vector<platform::Ref<AnimatedUIElement>> Arms;
    platform::Ref<CustomButton> CurrentButton;
    bool ShowingAll = false;
    std::vector<platform::Ref<AmmoInventoryItem>> LoadedItems;
    platform::Ref<CustomButton> MarbleButton;
    std::string EmptySprite;

    void ShowAll();
    void HideAll();
    void HideAll(bool instant);
    void HideAndDisable(bool deactivate);
    void ShowAndEnable();
    void EnablePositionChangeForCurrentButton();
    void DarkenAndDisable();
    void LightenAndEnable();
    void Toggle();
    void SetAmmo(CustomButton* button);
    void setAmmo(CustomButton* button, bool makeInstant);
    void LoadAmmo();
    void DecrementCount();
    // An entry the inventory makes in the middle of a scene joins the wheel's entries at once.
    void AddLoadedItem(AmmoInventoryItem* entry);
    bool AllowOpen() const { return allowOpen; }
    bool IsShown() const { return GetObject().ActiveInHierarchy(); }

    void OnStart() override;

    static void Describe(platform::TypeInfo<Recticle>& t);

private:
    AmmoInventoryItem* EntryShowing(const std::string& sprite) const;

    bool allowOpen = true;
};
