/*
 * Copies the ammunition counts from the current hero's inventory into the labels of the screen.
 * The labels are a snapshot, so UpdateText has to be called again after a count changes.
 */
#include "interface/screens/SlingshotAmmoScreen.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "platform/ui/Text.h"

void SlingshotAmmoScreen::Describe(platform::TypeInfo<SlingshotAmmoScreen>& t) {
    t.Summary("The backpack's sub-screen with the count of each slingshot ammunition kind.");
    t.Field("BouncyBallsText", &SlingshotAmmoScreen::BouncyBallsText);
    t.Field("BBsText", &SlingshotAmmoScreen::BBsText);
    t.Field("PencilsText", &SlingshotAmmoScreen::PencilsText);
    t.Field("CherryBombsText", &SlingshotAmmoScreen::CherryBombsText);
    t.Method("UpdateText", &SlingshotAmmoScreen::UpdateText);
}

void SlingshotAmmoScreen::UpdateText() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    Inventory* inventory = hero ? hero->Inventory.Get() : nullptr;
    // With no hero or no inventory the labels keep what they last showed.
    if (!inventory) return;
    for (const auto& entry : inventory->GetAmmoInventoryItems()) {
        // Entries without ammunition data have no kind to choose a label by.
        if (!entry || !entry->RangedAmmo) continue;
        platform::Text* label = nullptr;
        // Two entries of one kind are not added up: the later one overwrites the label.
        switch (entry->RangedAmmo->Type) {
            case RangedAmmoType::BBs:
                label = BBsText.Get();
                break;
            case RangedAmmoType::BouncyBalls:
                label = BouncyBallsText.Get();
                break;
            case RangedAmmoType::Pencils:
                label = PencilsText.Get();
                break;
            case RangedAmmoType::CherryBombs:
                label = CherryBombsText.Get();
                break;
            // Marbles have no label here, so the pointer stays null and the entry is passed over
            // below.
            case RangedAmmoType::Marbles:
                break;
        }
        // Also covers a label that the scene leaves unset.
        if (label) label->SetText("x" + std::to_string(entry->Count));
    }
}
