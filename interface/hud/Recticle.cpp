/*
 * Ties ammunition entries to wheel buttons through the picture each button shows, not through a
 * stored index. LoadAmmo deals the hero's entries out to the options in order, and from then on
 * EntryShowing finds a button's entry by comparing pictures, so a button keeps its kind when it
 * changes places with the centre. A press goes through SetAmmo, which opens the wheel or passes
 * the choice to setAmmo; DecrementCount uses setAmmo too when a kind runs out. allowOpen gates
 * ShowAll, and closing is mostly left to a scheduled HideAll.
 */
#include "interface/hud/Recticle.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/controls/CustomButton.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/SelectorOption.h"
#include "interface/hud/SelectorWheel.h"
#include "interface/inventory/Inventory.h"
#include "world/conversations/ConversationManager.h"

using namespace selector;

namespace {
constexpr float kLoadDelay = 0.4f;
constexpr float kOpenFor = 4;
constexpr float kCloseAfterChoice = 0.1f;
constexpr float kPositionResume = 1;
constexpr const char* kInfinite = "\u221e";

bool IsMarbles(const AmmoInventoryItem& entry) {
    return entry.RangedAmmo && entry.RangedAmmo->Type == RangedAmmoType::Marbles;
}
bool IsInfinite(const AmmoInventoryItem& entry) {
    return entry.RangedAmmo && entry.RangedAmmo->Infinite;
}
std::string Picture(const AmmoInventoryItem& entry) {
    return entry.RangedAmmo ? entry.RangedAmmo->RecticleImage : std::string();
}

// Null means there is no hero or no inventory, which differs from an inventory with an empty list:
// OnStart keeps the scene's Current for the first and clears it for the second.
const std::vector<platform::Ref<AmmoInventoryItem>>* HeroAmmo() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ::Inventory* inventory = hero ? hero->Inventory.Get() : nullptr;
    return inventory ? &inventory->GetAmmoInventoryItems() : nullptr;
}

// The wheel holds references to this component's fields, so it is built afresh for a call and must
// not outlive it. CurrentButton goes in as a changeable reference so that Choose can put a new
// button in the centre.
SelectorWheel Wheel(Recticle& r) {
    return {r.AmmoOptions, r.Arms, r.CurrentButton};
}

// An available kind: white picture, light red badge, its count unless it is the marbles.
void ShowAvailable(CustomButton& option, const AmmoInventoryItem& entry) {
    Paint(option, kWhite, kLightRed, kWhite);
    SetBadgeText(option, IsMarbles(entry) ? std::string() : std::to_string(entry.Count));
}
}  // namespace

void Recticle::Describe(platform::TypeInfo<Recticle>& t) {
    t.Summary("The slingshot's ammunition wheel.");
    t.Field("Current", &Recticle::Current);
    t.Field("AmmoOptions", &Recticle::AmmoOptions);
    t.Field("Arms", &Recticle::Arms);
    t.Field("MarbleButton", &Recticle::MarbleButton);
    t.Field("EmptySprite", &Recticle::EmptySprite);
    t.Method("ShowAll", &Recticle::ShowAll);
    t.Method("HideAll", static_cast<void (Recticle::*)()>(&Recticle::HideAll));
    t.Method("HideAll", static_cast<void (Recticle::*)(bool)>(&Recticle::HideAll));
    t.Method("HideAndDisable", &Recticle::HideAndDisable);
    t.Method("ShowAndEnable", &Recticle::ShowAndEnable);
    t.Method("EnablePositionChangeForCurrentButton", &Recticle::EnablePositionChangeForCurrentButton);
    t.Method("DarkenAndDisable", &Recticle::DarkenAndDisable);
    t.Method("LightenAndEnable", &Recticle::LightenAndEnable);
    t.Method("Toggle", &Recticle::Toggle);
    t.Method("SetAmmo", &Recticle::SetAmmo);
    t.Method("LoadAmmo", &Recticle::LoadAmmo);
    t.Method("DecrementCount", &Recticle::DecrementCount);
}

void Recticle::OnStart() {
    // A hero without an inventory keeps the entry the scene chose.
    if (const auto* entries = HeroAmmo()) Current = entries->empty() ? nullptr : (*entries)[0].Get();
    // Option 0 is the centre and entry 0 the chosen kind, which agrees with LoadAmmo giving entry
    // 0's picture to option 0.
    CurrentButton = AmmoOptions.empty() ? nullptr : AmmoOptions[0].Get();
    Schedule(&Recticle::LoadAmmo, kLoadDelay);
    Schedule(static_cast<void (Recticle::*)()>(&Recticle::HideAll), kLoadDelay);
    Schedule(&Recticle::DarkenAndDisable, kLoadDelay);
}

// The first entry with the same picture wins, so two kinds need different RecticleImage values to
// be told apart. Null means that no loaded entry has this picture, as on an option left empty.
AmmoInventoryItem* Recticle::EntryShowing(const std::string& sprite) const {
    for (const auto& ref : LoadedItems)
        if (AmmoInventoryItem* entry = ref.Get(); entry && Picture(*entry) == sprite) return entry;
    return nullptr;
}

void Recticle::AddLoadedItem(AmmoInventoryItem* entry) {
    if (entry) LoadedItems.push_back(entry);
}

void Recticle::LoadAmmo() {
    // Cleared first, so that a repeated load does not list an entry twice.
    LoadedItems.clear();
    const auto* entries = HeroAmmo();
    if (!entries) return;
    for (size_t i = 0; i < entries->size(); ++i) {
        AmmoInventoryItem* entry = (*entries)[i].Get();
        if (!entry) continue;
        // Joins the list before the option check, so a kind beyond the last option is still known
        // to ShowAll, which can give it an option that matches no entry once it has shots.
        LoadedItems.push_back(entry);
        // More kinds than options: the extra kinds stay off the wheel.
        CustomButton* option = i < AmmoOptions.size() ? AmmoOptions[i].Get() : nullptr;
        if (!option) continue;
        option->GetObject().SetActive(true);
        // A finite kind with Count 0 gets the empty picture: with counts 10, 0 and 5 the second
        // option shows EmptySprite, and ShowAll later treats it as free.
        SetSprite(*option, entry->Count > 0 || IsInfinite(*entry) ? Picture(*entry) : EmptySprite);
        SetFirstLabel(*option, IsInfinite(*entry) ? kInfinite : std::to_string(entry->Count));
        if (AnimatedUIElement* arm = Wheel(*this).ArmTo(i)) arm->GetObject().SetActive(true);
    }
}

// Works in two passes: the first paints each option by the entry its picture names and collects
// the options without one, the second gives those to kinds that have shots but no place yet.
void Recticle::ShowAll() {
    if (!allowOpen) return;
    ShowingAll = true;
    std::vector<CustomButton*> emptyOptions;
    std::vector<AmmoInventoryItem*> placed;
    for (size_t i = 0; i < AmmoOptions.size(); ++i) {
        CustomButton* option = AmmoOptions[i].Get();
        if (!option) continue;
        AmmoInventoryItem* entry = EntryShowing(Sprite(*option));
        if (!entry) {
            emptyOptions.push_back(option);
            Paint(*option, kWhite, kClear, kWhite);
            // A free option still grows out with the others, but with a clear badge and no text.
            SetBadgeText(*option, "");
        } else if (entry->Count == 0 && !IsMarbles(*entry)) {
            Paint(*option, kGrey, kGrey, kGrey);
            SetBadgeText(*option, "0");
        } else {
            // Remembered so that the second pass does not give the same kind another option. The
            // marbles land here even at Count 0.
            placed.push_back(entry);
            ShowAvailable(*option, *entry);
        }
        Wheel(*this).ScaleUpOption(i);
    }
    // Ammunition gained for a kind that showed the empty picture comes onto the wheel.
    size_t next = 0;
    for (const auto& ref : LoadedItems) {
        AmmoInventoryItem* entry = ref.Get();
        // For example, a kind loaded at 0 and since raised to 5 is not in placed, so it takes the
        // first free option; a greyed kind at 0 is passed over.
        if (!entry || entry->Count < 1 || std::find(placed.begin(), placed.end(), entry) != placed.end())
            continue;
        if (next >= emptyOptions.size()) break;
        CustomButton& option = *emptyOptions[next++];
        SetSprite(option, Picture(*entry));
        // No scaling is needed here, as the first pass has already grown this option.
        ShowAvailable(option, *entry);
    }
}

void Recticle::HideAll() {
    HideAll(false);
}

void Recticle::HideAll(bool instant) {
    ShowingAll = false;
    Wheel(*this).ScaleDownAll(instant);
}

void Recticle::HideAndDisable(bool deactivate) {
    // A release still pending from ShowAndEnable would otherwise let the centre go again after
    // HoldCentre.
    Cancel(&Recticle::EnablePositionChangeForCurrentButton);
    HideAll(false);
    Wheel(*this).HoldCentre();
    if (deactivate) {
        // The wheel is put in its closed state at once before the object is switched off, rather
        // than left partway through shrinking.
        HideAll(true);
        GetObject().SetActive(false);
    }
}

void Recticle::ShowAndEnable() {
    GetObject().SetActive(true);
    // The centre button stays held for 1 s after the wheel returns.
    Schedule(&Recticle::EnablePositionChangeForCurrentButton, kPositionResume);
}

void Recticle::EnablePositionChangeForCurrentButton() {
    Wheel(*this).ReleaseCentre();
}

void Recticle::DarkenAndDisable() {
    for (auto& option : AmmoOptions)
        if (option) Paint(*option, kGrey, kGrey, kGrey);
    // Closes an open wheel as well, since allowOpen only stops the next opening.
    HideAll(false);
    allowOpen = false;
}

void Recticle::LightenAndEnable() {
    for (auto& option : AmmoOptions)
        if (option) Paint(*option, kWhite, kLightRed, kWhite);
    allowOpen = true;
    for (const auto& ref : LoadedItems) {
        AmmoInventoryItem* entry = ref.Get();
        if (!entry || IsMarbles(*entry)) continue;
        // Labels are found by picture, as a kind's button need not be the one at its list index.
        // They are refreshed here so that shots gained while the wheel was locked show on it; the
        // marbles' label is left alone.
        for (auto& option : AmmoOptions)
            if (option && Sprite(*option) == Picture(*entry))
                SetFirstLabel(*option, std::to_string(entry->Count));
    }
}

void Recticle::Toggle() {
    if (ShowingAll)
        HideAll(false);
    else
        ShowAll();
}

void Recticle::SetAmmo(CustomButton* button) {
    // During a conversation a press neither opens the wheel nor changes the kind.
    if (ConversationManager::ConversationRunning || !button) return;
    if (ShowingAll) {
        // A kind without shots selects nothing and leaves the wheel's closing timer running.
        AmmoInventoryItem* entry = EntryShowing(Sprite(*button));
        if (!entry || entry->Count <= 0) return;
        // Drops the 4 s closing timer set at opening, so that the 0.1 s one from setAmmo takes its
        // place.
        Cancel(static_cast<void (Recticle::*)()>(&Recticle::HideAll));
        setAmmo(button, false);
    } else {
        ShowAll();
        Schedule(static_cast<void (Recticle::*)()>(&Recticle::HideAll), kOpenFor);
    }
}

// Current and the centre button change together here, and only for an entry with shots; otherwise
// both stay as they were.
void Recticle::setAmmo(CustomButton* button, bool makeInstant) {
    if (!button) return;
    AmmoInventoryItem* entry = EntryShowing(Sprite(*button));
    if (!entry || entry->Count <= 0) return;
    Current = entry;
    Wheel(*this).Choose(button, makeInstant);
    if (makeInstant)
        HideAll(false);
    else
        Schedule(static_cast<void (Recticle::*)()>(&Recticle::HideAll), kCloseAfterChoice);
}

// Lowers the chosen kind by one, never below 0; infinite kinds are not counted.
void Recticle::DecrementCount() {
    AmmoInventoryItem* entry = Current.Get();
    if (!entry || IsInfinite(*entry)) return;
    entry->Count = std::max(0, entry->Count - 1);
    if (CurrentButton) SetFirstLabel(*CurrentButton, std::to_string(entry->Count));
    if (entry->Count == 0) {
        // At the last shot, 1 to 0, ShowAll repaints the spent kind grey with a 0 badge if the
        // wheel may open, then the instant choice puts the marbles in the centre and starts the
        // closing in the same call.
        ShowAll();
        setAmmo(MarbleButton.Get(), true);
    }
}
