/*
 * Backs the notebook's switches and its code field. A switch handler writes the new value into the
 * one shared settings record and saves it at once; the shadows handler then pushes that stored
 * value onto the props and characters of the scene. The code field compares what was typed with a
 * short list of words and, on a match, changes the key pieces, the hero's hearts and health, or
 * the money.
 */
#include "interface/screens/Notebook.h"

#include <algorithm>
#include <cctype>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "interface/controls/GamePanel.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/StatusPanel.h"
#include "interface/inventory/Inventory.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "world/props/Prop.h"

namespace {

// Loads the settings on first use and falls back to default values if loading leaves none, so
// callers can write through the reference without a test.
GameSettings& Settings() {
    if (!GameSettings::Current) GameSettings::Load();
    if (!GameSettings::Current) GameSettings::Current = GameSettings{};
    return *GameSettings::Current;
}

HealthBar* HudHearts() {
    GamePanel* panel = GamePanel::Current();
    StatusPanel* status = panel ? panel->StatusPanel.Get() : nullptr;
    return status ? status->HealthBar.Get() : nullptr;
}

}  // namespace

// Works from the stored setting, not from an argument. Props apply it themselves; for characters
// the mode is set on each mesh renderer below them, inactive ones included.
void Notebook::SetShadows() {
    bool shadows = Settings().ShadowsEnabled;
    for (Prop* prop : platform::FindObjectsOfType<Prop>())
        prop->ApplyShadowSetting();
    platform::ShadowCastingMode mode =
        shadows ? platform::ShadowCastingMode::On : platform::ShadowCastingMode::Off;
    for (BaseCharacter* character : platform::FindObjectsOfType<BaseCharacter>())
        for (platform::MeshRenderer* r :
             character->GetObject().GetComponentsInChildren<platform::MeshRenderer>(true))
            r->ShadowMode = mode;
}

void Notebook::OnStreamingEnabledChanged(bool value) {
    Settings().StreamingEnabled = value;
    GameSettings::Save();
}

void Notebook::OnShadowsEnabledChanged(bool value) {
    Settings().ShadowsEnabled = value;
    GameSettings::Save();
    GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
    // Has to come after the assignment above, because SetShadows reads the setting back.
    SetShadows();
}

void Notebook::OnSwipeToRotateCameraChanges(bool value) {
    Settings().SwipeToRotateCamera = value;
    GameSettings::Save();
    GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
}

void Notebook::CheatCodeFieldChange() {
    platform::InputField* field = CheatCodeField.Get();
    if (!field) return;
    std::string code = field->GetText();
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "opensky") {
        Inventory::FillKeyPieces();
    } else if (code == "fullvigor") {
        if (HealthBar* hearts = HudHearts())
            for (int i = 0; i < 10; ++i)
                hearts->AddHeart();
        // Set apart from the hearts, so the hero's health changes even in a scene without a heart
        // display.
        if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->Health = 300;
    } else if (code == "goldpot") {
        Inventory::MoneyBalance += 1000;
        InventoryState::SaveCurrentInventoryState();
    } else {
        // Leaves before the field is cleared, so a half-typed word stays in place while the player
        // goes on.
        return;
    }
    field->SetText("");
}
