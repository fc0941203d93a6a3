// The interface of every level as a player uses it, on the real scenes: the level opens black and
// clears; a sprint brings up the stamina bar; a money pickup (and the basement store's purchase)
// sends its notice up; the menu button opens the notebook, whose buttons turn to the quest log and
// the kids-saved tally and back, open the map and come back from it with the HUD hidden throughout,
// and close it; both selectors switch; the menu's exit fades to the title with the label's own text
// and Continue brings the level back with its loading text, and a fade to the next level shows that
// one's; a death there brings up the death panel's exit over the tiles, which leaves for the title at
// once. Also the battery gauge in the house, which a hidden HUD must not push off screen.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/MoneyText.h"
#include "interface/hud/Recticle.h"
#include "interface/hud/StaminaBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/QuestLog.h"
#include "interface/store/StorePanel.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"
#include "world/conversations/ConversationManager.h"
#include "world/levels/HighSchoolBasementLevel.h"

using namespace platform;
using vovo::test::OnScreen;
using vovo::test::Press;
using vovo::test::SceneFixture;
using vovo::test::ScreenCentre;

namespace {

const std::string kLeaf = "Main Camera/Notebook/Leaves/Leaf ";

void PressObject(SceneFixture& f, Object& o, float after) {
    ASSERT_TRUE(OnScreen(f, o)) << o.Name() << " is off the screen";
    f.Input().TouchDown(0, ScreenCentre(o));
    f.Step();
    f.Input().TouchUp(0);
    f.StepSeconds(after);
}

// Talks skipped and the tutorial card put away until the hero has the controls and the HUD has
// stayed in its place for two seconds.
bool WaitForTheHud(SceneFixture& f, float limit) {
    float steady = 0;
    for (float t = 0; t < limit; t += f.Dt()) {
        for (const char* button : {"Canvas/Dialog Box/Skip", "Canvas/Tutorial/Got It"})
            if (Object* o = f.Find(button); o && o->ActiveInHierarchy()) o->GetComponent<Button>()->Click();
        GamePanel* panel = UIManager::Current() ? UIManager::Current()->GamePanel.Get() : nullptr;
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        Object* card = f.Find("Canvas/Tutorial");
        bool ready = panel && panel->IsShowing() && hero && hero->CanMove &&
                     !ConversationManager::ConversationRunning && !(card && card->ActiveInHierarchy());
        steady = ready ? steady + f.Dt() : 0;
        if (steady >= 2) return true;
        f.Step();
    }
    return false;
}

BlackOutScreen& BlackOut(SceneFixture& f) {
    return *f.World().FindObjectsOfType<BlackOutScreen>()[0];
}

Text* LoadingText(SceneFixture& f) {
    return BlackOut(f).GetObject().GetComponentInChildren<Text>(true);
}

// Steps until the scene changes, with the label that the black-out showed in the frame it turned
// fully black (that frame is shown before the next scene replaces it).
std::string LabelAtBlack(SceneFixture& f, float limit) {
    std::string shown = "(never black)";
    f.Backend().OnPresent = [&](World&) {
        Image* image = BlackOut(f).GetComponent<Image>();
        Text* label = LoadingText(f);
        if (image->Enabled() && image->GetColor().a == 1 && label->Enabled()) shown = label->GetText();
    };
    std::string scene = f.World().ActiveSceneName();
    for (float t = 0; t < limit && f.World().ActiveSceneName() == scene; t += f.Dt())
        f.Step();
    f.Backend().OnPresent = nullptr;
    return shown;
}

void ExpectItOpensBlackAndClears(SceneFixture& f) {
    f.Step();
    Image* image = BlackOut(f).GetComponent<Image>();
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetColor().a, 1);
    EXPECT_FALSE(LoadingText(f)->Enabled()) << "no loading text on the way in";
    f.StepSeconds(1.9f);
    EXPECT_EQ(image->GetColor().a, 1) << "black for 2 s";
    f.StepSeconds(1.2f);
    EXPECT_FALSE(image->Enabled()) << "clear about 0.9 s later";
}

void ExpectASprintShowsTheStaminaBar(SceneFixture& f) {
    BaseCharacter& hero = *GameManager::CurrentPlayerCharacter;
    auto* bar = hero.GetObject().GetComponentInChildren<StaminaBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShowing) << "hidden while the stamina is full";
    Object* sprint = f.Find("Canvas/GamePanel/ButtonPad/Sprint");
    ASSERT_TRUE(sprint && OnScreen(f, *sprint));
    f.Input().KeyDown(Key::Up);
    f.Input().TouchDown(0, ScreenCentre(*sprint));
    f.StepSeconds(1);
    EXPECT_LT(hero.Stamina, 1) << "sprinting spends stamina";
    EXPECT_TRUE(bar->IsShowing);
    EXPECT_NEAR(bar->Value(), hero.Stamina, 0.05f);
    EXPECT_TRUE(OnScreen(f, bar->GetObject())) << "over the hero's head";
    f.Input().TouchUp(0);
    f.Input().KeyUp(Key::Up);
    f.Step();
}

void ExpectAMoneyPickupSendsItsNotice(SceneFixture& f) {
    Inventory* inventory = f.Find("Vovo/Inventory")->GetComponent<Inventory>();
    ConsumableItem* templ = nullptr;
    for (ConsumableItem* c : f.World().FindObjectsOfType<ConsumableItem>(true))
        if (Object* parent = c->GetTransform().Parent(); parent && parent->Name() == "Consumable Templates")
            templ = c;
    ASSERT_NE(templ, nullptr);
    Object* coin = f.World().Instantiate(templ->GetObject());
    coin->SetActive(true);
    auto* item = coin->GetComponent<ConsumableItem>();
    ASSERT_NE(item, nullptr);
    item->Type = ConsumableItemType::Money;
    item->MoneyAmount = 5;
    float before = Inventory::MoneyBalance;
    inventory->AddInventoryItem(item, true);
    f.Step();
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, before + 5);
    MoneyText* notice = MoneyText::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetObject().ActiveInHierarchy());
    EXPECT_EQ(notice->ChildText->GetText(), "+$5.00");
    EXPECT_TRUE(OnScreen(f, notice->GetObject()));
    f.StepSeconds(1.5f);
    EXPECT_FALSE(notice->GetObject().ActiveInHierarchy()) << "it rises and fades";
}

// The basement's store, shown as its store conversation starts: a purchase sends its price down the
// same notice.
void ExpectAPurchaseSendsItsNotice(SceneFixture& f) {
    auto* level = f.World().FindObjectOfType<HighSchoolBasementLevel>();
    if (!level) return;
    Inventory::MoneyBalance = 10;
    level->HandleConversationStart("Gil Varnum Store");
    f.StepSeconds(1);
    Object& button = level->StorePanel->BuyStimpackButton->GetObject();
    ASSERT_TRUE(button.ActiveInHierarchy()) << "the store is shown";
    PressObject(f, button, 0.1f);
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 5);
    EXPECT_EQ(MoneyText::Current()->ChildText->GetText(), "-$5.00");
    EXPECT_TRUE(MoneyText::Current()->GetObject().ActiveInHierarchy());
    level->HandleConversationFinished("Gil Varnum Store");
    f.StepSeconds(1.5f);
}

void ExpectTheNotebooksSpreadsAndMap(SceneFixture& f) {
    UIManager& ui = *UIManager::Current();
    Notebook& notebook = *ui.Notebook;
    GamePanel& hud = *ui.GamePanel;
    LevelMap& map = *ui.LevelMap;
    Press(f, "Canvas/GamePanel/Menu Button");
    ASSERT_TRUE(notebook.IsShowing());
    EXPECT_FALSE(hud.IsShowing());
    EXPECT_EQ(notebook.CurrentPage(), 1) << "the main spread";

    Press(f, kLeaf + "1/Sheet/Quests Button", 1.5f);
    EXPECT_EQ(notebook.CurrentPage(), 5);
    ASSERT_TRUE(ui.QuestLog && !ui.QuestLog->TextObjects.empty());
    EXPECT_FALSE(ui.QuestLog->TextObjects[0]->GetText().empty()) << "an entry, or the empty log's line";
    EXPECT_TRUE(OnScreen(f, ui.QuestLog->TextObjects[0]->GetObject()));
    Press(f, kLeaf + "5/Sheet/Back Button", 1.5f);
    EXPECT_EQ(notebook.CurrentPage(), 1);

    Press(f, kLeaf + "1/Sheet/Kids Button", 1.8f);
    EXPECT_EQ(notebook.CurrentPage(), 7);
    KidsSavedPage* tally = KidsSavedPage::Current();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally, notebook.KidsSavedPage.Get());
    EXPECT_EQ(tally->Zone1Kids.size(), 40u);
    EXPECT_EQ(tally->Zone5Kids.size(), 40u);
    EXPECT_TRUE(OnScreen(f, tally->Zone1Kids[0]->GetObject()));
    Press(f, kLeaf + "7/Sheet/Back Button", 1.8f);
    EXPECT_EQ(notebook.CurrentPage(), 1);

    Transform& panel = map.GetTransform();
    Press(f, kLeaf + "1/Sheet/Map Button");
    EXPECT_FALSE(notebook.IsShowing());
    EXPECT_GT(glm::length(panel.LocalScale()), 1) << "the map shows";
    EXPECT_FALSE(f.Find("Canvas/Level Map/Enter Vent")) << "without its vent screen";
    EXPECT_FALSE(hud.IsShowing());
    Press(f, "Canvas/Level Map/Close");
    EXPECT_LT(glm::length(panel.LocalScale()), 0.01f);
    EXPECT_TRUE(notebook.IsShowing()) << "back to the notebook";
    EXPECT_FALSE(hud.IsShowing()) << "the HUD stays hidden";

    Press(f, kLeaf + "1/Sheet/Close Button");
    EXPECT_FALSE(notebook.IsShowing());
    EXPECT_TRUE(hud.IsShowing());
}

// The option of the wheel that shows the sprite.
CustomButton* OptionShowing(const std::vector<Ref<CustomButton>>& options, const std::string& sprite) {
    for (const auto& o : options)
        if (o && o->Image && o->Image->GetSprite() == sprite && o->GetObject().ActiveInHierarchy())
            return o.Get();
    return nullptr;
}

void ChangeWeaponTo(SceneFixture& f, ButtonPad& pad, const Ref<CustomButton>& weapon) {
    for (int i = 0; i < 6 && pad.ActiveButton.Get() != weapon.Get(); ++i)
        Press(f, "Canvas/GamePanel/ButtonPad/ChangeWeapon", 0.6f);
    ASSERT_EQ(pad.ActiveButton.Get(), weapon.Get());
    f.StepSeconds(1);
}

void ExpectBothSelectorsSwitch(SceneFixture& f) {
    GamePanel& hud = *UIManager::Current()->GamePanel;
    ButtonPad& pad = *hud.ButtonPad;
    pad.UnlockSlingshot();
    pad.UnlockDuveru();
    auto* bbs = f.Find("Ranged Ammo Instances/BBs")->GetComponent<RangedAmmo>();
    f.Find("Vovo/Inventory")->GetComponent<Inventory>()->AddAmmoInventoryItem(bbs, 12);
    f.Step();

    ChangeWeaponTo(f, pad, pad.SlingshotButton);
    Recticle& ammo = *hud.AmmoRecticle;
    ASSERT_TRUE(ammo.IsShown() && ammo.AllowOpen());
    PressObject(f, ammo.CurrentButton->GetObject(), 0.5f);
    ASSERT_TRUE(ammo.ShowingAll) << "the centre button opens the wheel";
    CustomButton* option = OptionShowing(ammo.AmmoOptions, bbs->RecticleImage);
    ASSERT_NE(option, nullptr) << "the BBs come onto the wheel";
    PressObject(f, option->GetObject(), 0.5f);
    ASSERT_TRUE(ammo.Current);
    EXPECT_EQ(ammo.Current->RangedAmmo.Get(), bbs) << "the slingshot loads BBs";
    EXPECT_FALSE(ammo.ShowingAll);

    ChangeWeaponTo(f, pad, pad.DuveruButton);
    DuveruRecticle& modes = *hud.DuveruRecticle;
    modes.MindControlPowerUnlocked = true;
    modes.UpdateImages();
    ASSERT_TRUE(modes.GetObject().ActiveInHierarchy());
    PressObject(f, modes.CurrentButton->GetObject(), 0.6f);
    ASSERT_TRUE(modes.ShowingAll);
    CustomButton* mind = OptionShowing(modes.PowerOptions, modes.MindControlSprite);
    ASSERT_NE(mind, nullptr);
    PressObject(f, mind->GetObject(), 0.6f);
    EXPECT_EQ(modes.Mode, DuveruMode::MindControl) << "the gadget fires the mind-control beam next";
}

// The menu's exit fades to the title with the label's own text; Continue brings the level back, its
// name on the title's black-out.
void ExpectTheMenuExitAndContinue(SceneFixture& f, const std::string& level, const std::string& text) {
    f.StepSeconds(1);  // the level's save is written 0.5 s after it starts
    Press(f, "Canvas/GamePanel/Menu Button");
    Press(f, kLeaf + "1/Sheet/Exit Button", 0);
    EXPECT_EQ(LabelAtBlack(f, 3), "Loading...");
    ASSERT_EQ(f.World().ActiveSceneName(), "StartScreen");
    f.StepSeconds(0.5f);
    f.Input().TouchDown(0, {60, 60});  // the intro, cut short
    f.Step();
    f.Input().TouchUp(0);
    f.StepSeconds(2.5f);
    ASSERT_TRUE(f.Find("Title Canvas/Continue"));
    Press(f, "Title Canvas/Continue", 0);
    EXPECT_EQ(LabelAtBlack(f, 3), text);
    ASSERT_EQ(f.World().ActiveSceneName(), level);
}

std::string NextLevel(const std::string& level) {
    const auto& levels = vovo::test::kLevelScenes;
    size_t n = std::size(levels);
    for (size_t i = 0; i < n; ++i)
        if (level == levels[i]) return levels[(i + 1) % n];
    return levels[0];
}

// A scene trigger's or a vent's fade to another level, as they ask for it.
void ExpectAFadeToTheNextLevelShowsItsName(SceneFixture& f, const std::string& next) {
    f.StepSeconds(3);
    BlackOut(f).FadeIn(next);
    EXPECT_EQ(LabelAtBlack(f, 3), *BlackOutScreen::LoadingTextFor(next));
    ASSERT_EQ(f.World().ActiveSceneName(), next);
}

void ExpectTheDeathPanelsExitOverTheTiles(SceneFixture& f) {
    f.StepSeconds(3);
    GameManager::CurrentPlayerCharacter->Die();
    f.StepSeconds(1.9f);
    EXPECT_EQ(f.Find("Canvas/Death Panel/Exit"), nullptr) << "not before the tiles";
    f.StepSeconds(0.5f);
    Object* exit = f.Find("Canvas/Death Panel/Exit");
    ASSERT_NE(exit, nullptr) << "it shows with the tiles";
    Press(f, "Canvas/Death Panel/Exit", 0);
    f.Step();
    EXPECT_EQ(f.World().ActiveSceneName(), "StartScreen") << "at once, without the reload";
}

class LevelInterfaceInPlay : public testing::TestWithParam<const char*> {};

TEST_P(LevelInterfaceInPlay, EveryPartWorksAsThePlayerMeetsIt) {
    const std::string level = GetParam();
    SceneFixture f;
    vovo::test::LoadLevel(f, level);
    ExpectItOpensBlackAndClears(f);
    ASSERT_TRUE(WaitForTheHud(f, 120)) << "the HUD never shows";
    if (level == "HighSchool_Zone1") {  // the gym's arrival faces its wall, among talkers: out in the hall
        vovo::test::PutHeroAt(f, {160, -20, -30});
        f.StepSeconds(1.5f);
    }
    ExpectASprintShowsTheStaminaBar(f);
    ExpectAMoneyPickupSendsItsNotice(f);
    ExpectAPurchaseSendsItsNotice(f);
    ExpectTheNotebooksSpreadsAndMap(f);
    ExpectBothSelectorsSwitch(f);
    ExpectTheMenuExitAndContinue(f, level, *BlackOutScreen::LoadingTextFor(level));
    ExpectAFadeToTheNextLevelShowsItsName(f, NextLevel(level));
    ExpectTheDeathPanelsExitOverTheTiles(f);
    vovo::test::ExpectNoErrors(f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelInterfaceInPlay, testing::ValuesIn(vovo::test::kLevelScenes),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The house hides the HUD more than once before the gadget is found (the gauge's own hide at start,
// the menu); the pickup's one show must still bring the gauge back on screen.
TEST(LevelBatteryGauge, InTheHouseTheGaugeComesBackOnScreenWhenTheGadgetIsPickedUp) {
    SceneFixture f;
    vovo::test::LoadLevel(f, "PetesHouse");
    ASSERT_TRUE(WaitForTheHud(f, 120));
    Press(f, "Canvas/GamePanel/Menu Button");
    Press(f, kLeaf + "1/Sheet/Close Button");
    ASSERT_TRUE(UIManager::Current()->GamePanel->IsShowing());
    Object* gadget = f.Find("Duveru Item");
    ASSERT_NE(gadget, nullptr);
    f.Find("Vovo/Inventory")
        ->GetComponent<Inventory>()
        ->AddInventoryItem(gadget->GetComponent<ConsumableItem>(), true);
    f.StepSeconds(2);
    Object& gauge = *f.Find("Canvas/GamePanel/BatteryGauge");
    std::array<Vec3, 4> c = gauge.GetComponent<RectTransform>()->WorldCorners();
    EXPECT_GE(c[0].x, 0);
    EXPECT_LE(c[2].x, f.World().GetBackend().ScreenWidth()) << "wholly on screen, not past the right edge";
    EXPECT_TRUE(f.Find("Canvas/GamePanel/BatteryGauge")->GetComponent<BatteryBugGuage>()->IsShown());
}

}  // namespace
