// Side trips off the story's route, played by the bot through the input backend as levels of their
// own: the house's loose items, its vase, drawer, crate and light switch, an item used from the items
// screen and one from the quick slot, and the gadget's battery refilled with a bug. Each ends with
// its records read back from disk by the strict reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/story/StoryRun.h"
#include "tests/story/levels/Checks.h"
#include "tests/story/levels/Levels.h"
#include "world/doors/Drawer.h"
#include "world/lights/LightSwitch.h"
#include "world/props/Vase.h"

using platform::Vec3;
using T = ConsumableItemType;

namespace vovo::story {
namespace {

constexpr float kRetapSeconds = 0.5f;       // a second tap at once would take the target back
constexpr float kSecondTapSeconds = 0.35f;  // after the scene taps' rest, within the double tap
constexpr float kScreenSettleSeconds = 1;   // the backpack screen slides into view
constexpr float kPressPause = 0.4f;
constexpr float kTapStand = 2.5f;  // how far beside the object he stands
constexpr float kTapReach = 0.8f;
constexpr float kTapFrom = 4;  // the farthest he taps from
constexpr float kSideSeconds = 1;
constexpr float kBladeLength = 1.5f;
constexpr float kSweepCos = 0.94f,
                kSweepSin = 0.34f;  // 20 degrees  // from him to what the sword's sweep meets
constexpr float kBladeSlack = 0.3f;
constexpr float kWindUpSeconds = 0.3f;
constexpr float kSwingPauseSeconds = 0.8f;

const char* const kBackpack = "Main Camera/Backpack Screen";

float FlatDistance(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return glm::length(a - b);
}

Inventory* HeroInventory(PlayerBot& bot) {
    BaseCharacter* hero = bot.Hero();
    return hero ? hero->Inventory.Get() : nullptr;
}

int Carried(PlayerBot& bot, T type) {
    Inventory* inventory = HeroInventory(bot);
    if (!inventory) return 0;
    int count = 0;
    for (const InventoryItem& item : inventory->GetInventoryItems())
        if (item.ConsumableItem && item.ConsumableItem->Type == type) ++count;
    return count;
}

template <class C>
C* Get(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    return o ? o->GetComponent<C>() : nullptr;
}

// A picked-up item leaves its room: the inventory takes it out of the scene's tree.
Condition Taken(std::string path) {
    return ObjectGone(std::move(path));
}

bool Pressable(platform::Object* o) {
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* button = o->GetComponent<platform::Button>();
    return !button || button->IsInteractable();
}

// The backpack's screens and the quick slot are canvases in the world before the camera: a press
// goes to the pixel where an element's centre shows.
bool PressInWorld(PlayerBot& bot, platform::RectTransform& rect) {
    platform::Vec2 pixel;
    if (!bot.ScreenPoint(rect.PivotWorldPosition(), pixel)) return false;
    bot.TapAt(pixel);
    return true;
}

bool PressIfShowing(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    if (!Pressable(o)) return false;
    auto* rect = o->GetComponent<platform::RectTransform>();
    return rect && PressInWorld(bot, *rect);
}

// Walks up to the object and, once near, taps it wherever a tap reaches it clear of characters and
// doors (a tap has no reach of its own), until the condition holds.
Goal TapNear(std::string name, float limit, std::string path, Condition done) {
    struct Tapping {
        float tapped = -1e9f;
        float blocked = 0;  // time the tap was not clear, which turns him to another side
    };
    auto s = std::make_shared<Tapping>();
    return {std::move(name), limit, [path, done = std::move(done), s](PlayerBot& bot) {
                if (done(bot)) return true;
                if (!bot.HeroCanMove()) return false;
                platform::Object* o = bot.Find(path);
                if (!o || !o->ActiveInHierarchy()) return false;
                Vec3 at = o->GetTransform().Position();
                // Beside it as the camera sees it, so that he himself is not in the way of the tap.
                Vec3 forward = bot.CameraForward();
                Vec3 right(forward.z, 0, -forward.x);
                const Vec3 sides[] = {right, -right, -forward, forward};
                int side = static_cast<int>(s->blocked / kSideSeconds) % 4;
                bot.WalkToward(at + sides[side] * kTapStand, kTapReach);
                if (FlatDistance(bot.HeroPosition(), at) > kTapFrom) return false;
                if (!bot.ClearTap(*o)) {
                    s->blocked += bot.Fixture().Dt();
                    return false;
                }
                if (bot.Now() - s->tapped > kRetapSeconds && bot.Tap(*o)) s->tapped = bot.Now();
                return false;
            }};
}

// Taps the vase to make it his target, stands a blade's length off it, faces it and swings the
// sword (a short wind-up, a let-go, a pause) until it lies broken.
Goal BreakVase(std::string name, float limit, std::string path) {
    struct Swinging {
        float tapped = -1e9f;
        float phase = 0;  // time into this swing's wind-up and pause
    };
    auto s = std::make_shared<Swinging>();
    return {std::move(name), limit, [path, s](PlayerBot& bot) {
                platform::Object* o = bot.Find(path);
                Vase* vase = o ? o->GetComponent<Vase>() : nullptr;
                if (!vase || vase->Broken) return true;
                BaseCharacter* hero = bot.Hero();
                ButtonPad* pad = Pad();
                if (!hero || !pad || !bot.HeroCanMove()) return false;
                if (!bot.Choose(pad->SwordButton.Get())) return false;
                Vec3 at = o->GetTransform().Position();
                auto* target = o->GetComponent<TargetableObject>();
                if (target && hero->CombatTarget.Get() != target && bot.Now() - s->tapped > kRetapSeconds &&
                    bot.ClearTap(*o)) {
                    bot.Tap(*o);
                    s->tapped = bot.Now();
                }
                Vec3 away = bot.HeroPosition() - at;
                away.y = 0;
                float distance = glm::length(away);
                if (distance < 0.01f) away = -bot.CameraForward(), distance = 1;
                Vec3 stand = at + away / distance * kBladeLength;
                if (std::abs(distance - kBladeLength) > kBladeSlack) {
                    s->phase = 0;
                    bot.WalkToward(stand, kBladeSlack * 0.5f);
                    return false;
                }
                // The blade sweeps in from his right: he faces a little to the left of the vase.
                Vec3 toward = (at - bot.HeroPosition()) / distance;
                toward.y = 0;
                Vec3 right(toward.z, 0, -toward.x);
                bot.Steer(toward * kSweepCos - right * kSweepSin, 0.05f);
                s->phase += bot.Fixture().Dt();
                if (s->phase < kWindUpSeconds)
                    bot.Hold(*pad->SwordButton);
                else if (s->phase > kWindUpSeconds + kSwingPauseSeconds)
                    s->phase = 0;
                return false;
            }};
}

// Opens the backpack by a double tap on the hero, its items screen by the Items button, picks the
// slot that holds an item of the kind and uses it with the Use button; reached once he carries one
// item of that kind fewer and the backpack is closed again.
Goal UseFromItemsScreen(std::string name, float limit, T type) {
    struct Using {
        int before = -1;
        float firstTap = -1e9f;
        float shownSince = -1;
        float lastPress = -1e9f;
        bool selected = false;
    };
    auto s = std::make_shared<Using>();
    return {
        std::move(name), limit, [type, s](PlayerBot& bot) {
            InventoryManager* screens = InventoryManager::Current();
            if (!screens) return false;
            if (s->before < 0) s->before = Carried(bot, type);
            const bool used = Carried(bot, type) < s->before;
            if (used && !screens->IsShowing()) return true;
            if (!screens->IsShowing()) {
                s->shownSince = -1;
                BaseCharacter* hero = bot.Hero();
                if (!hero || !bot.HeroCanMove()) return false;
                bot.CentreStick();
                platform::Object& me = hero->GetObject();
                float since = bot.Now() - s->firstTap;
                if (since > 1.0f) {
                    if (bot.Tap(me)) s->firstTap = bot.Now();
                } else if (since >= kSecondTapSeconds) {
                    bot.Tap(me);
                    s->firstTap = -1e9f;
                }
                return false;
            }
            if (s->shownSince < 0) s->shownSince = bot.Now();
            if (bot.Now() - s->shownSince < kScreenSettleSeconds || bot.Now() - s->lastPress < kPressPause)
                return false;
            const std::string items = std::string(kBackpack) + "/Items";
            auto press = [&](const std::string& path) {
                if (PressIfShowing(bot, path)) s->lastPress = bot.Now();
            };
            if (used) {
                press(items + "/Back Button");
                press(std::string(kBackpack) + "/Close Button");
                return false;
            }
            platform::Object* screen = bot.Find(items);
            if (!screen || !screen->ActiveInHierarchy()) {
                press(std::string(kBackpack) + "/Main/Items Button");
                return false;
            }
            if (s->selected) {
                press(items + "/Use Button");
                s->selected = false;
                return false;
            }
            ItemsScreen* itemsScreen = screen->GetComponent<ItemsScreen>();
            for (const auto& slot : itemsScreen->Slots()) {
                ConsumableItem* shown = slot ? slot->ConsumableItem() : nullptr;
                if (!shown || shown->Type != type) continue;
                if (auto* rect = slot->GetComponent<platform::RectTransform>();
                    rect && PressInWorld(bot, *rect)) {
                    s->lastPress = bot.Now();
                    s->selected = true;
                }
                break;
            }
            return false;
        }};
}

// Presses the HUD's quick slot, which uses the item it shows; reached once he carries one of that
// kind fewer.
Goal UseFromQuickSlot(std::string name, float limit) {
    struct Quick {
        T type = T::SynthadeDrink;
        int before = -1;
        float lastPress = -1e9f;
    };
    auto s = std::make_shared<Quick>();
    return {std::move(name), limit, [s](PlayerBot& bot) {
                auto* quick = Get<ItemsScreenSlot>(bot, "Main Camera/Quick Slot");
                if (s->before >= 0) return Carried(bot, s->type) < s->before;
                if (!quick || !bot.HeroCanMove()) return false;
                ConsumableItem* shown = quick->ConsumableItem();
                if (!shown) return false;
                if (bot.Now() - s->lastPress < kPressPause) return false;
                s->type = shown->Type;
                s->before = Carried(bot, s->type);
                if (PressIfShowing(bot, "Main Camera/Quick Slot")) s->lastPress = bot.Now();
                return false;
            }};
}

// The kitchen's, great room's, garage's and laundry's finds, taken on the way down from the
// backpack: five foods and a bandage, the vase's battery bug, the drawer, the crate and the switch.
std::vector<Goal> HouseIndoors() {
    const std::string kitchen = "area-room: Kitchen/";
    return {
        TapNear("the kitchen's apple", 40, kitchen + "Kitchen Apple", Taken(kitchen + "Kitchen Apple")),
        TapNear("the kitchen's banana", 30, kitchen + "Kitchen Banana", Taken(kitchen + "Kitchen Banana")),
        TapNear("the kitchen drawer pulled open", 30, kitchen + "Kitchen Drawer Cabinet/Kitchen Drawer",
                [kitchen](PlayerBot& bot) {
                    auto* drawer = Get<Drawer>(bot, kitchen + "Kitchen Drawer Cabinet/Kitchen Drawer");
                    return drawer && drawer->IsOpen;
                }),
        TapNear("the kitchen's light switched off", 30, kitchen + "Kitchen Light Switch",
                [kitchen](PlayerBot& bot) {
                    auto* sw = Get<LightSwitch>(bot, kitchen + "Kitchen Light Switch");
                    return sw && !sw->LightsOn();
                }),
        TapNear("the dining room's cupcakes", 40, "area-room: Dining Room/Dining Room Cupcakes",
                Taken("area-room: Dining Room/Dining Room Cupcakes")),
        TapNear("the garage crate's drink", 40, "area-room: Garage/Garage Crate",
                [](PlayerBot& bot) {
                    auto* crate = Get<ConsumableItemContainer>(bot, "area-room: Garage/Garage Crate");
                    return crate && !crate->Item;
                }),
        TapNear("the laundry's bandage", 40, "area-room: Laundry room/Laundry Bandage",
                Taken("area-room: Laundry room/Laundry Bandage")),
        BreakVase("the great room's vase broken by the sword", 60, "area-room: Great Room/Great Room Vase"),
        TapNear("the vase's battery bug", 30, "area-room: Great Room/Great Room Red Bug",
                Taken("area-room: Great Room/Great Room Red Bug")),
        TapNear("the piano room's chocolate bar", 40, "area-room: Piano Room/Piano Room Chocolate Bar",
                Taken("area-room: Piano Room/Piano Room Chocolate Bar")),
        UseFromItemsScreen("an apple eaten from the items screen", 30, T::Apple),
        UseFromQuickSlot("the quick slot's item used", 20),
    };
}

// The house as the route plays it, with the side trips in between: indoors once he wears the
// backpack, the battery bug once the dog's cage has drained the battery, and the back yard's and the
// street's money on the way out.
Level HouseWithSideTrips(std::shared_ptr<float>& juiceBeforeBug) {
    Level route = House();
    const std::vector<Goal>& g = route.Goals;
    std::vector<Goal> goals(g.begin(), g.begin() + 4);  // up to the backpack
    for (Goal& goal : HouseIndoors())
        goals.push_back(std::move(goal));
    goals.insert(goals.end(), g.begin() + 4, g.begin() + 11);  // the yard, the squirrels, the cage
    auto juice = juiceBeforeBug = std::make_shared<float>(-1.0f);
    goals.push_back(WaitFor("the cage's beam has drawn on the battery", 1, [juice](PlayerBot&) {
        *juice = BatteryBugGuage::BatteryBugJuice;
        return true;
    }));
    goals.push_back(UseFromItemsScreen("the red battery bug refills the battery", 30, T::RedBatteryBug));
    goals.push_back(TapNear("the back yard's money", 40, "outside: Back Yard/Back Yard Money",
                            Taken("outside: Back Yard/Back Yard Money")));
    goals.push_back(g[11]);  // through the fence to the street
    goals.push_back(TapNear("the street's money", 40, "outside: Street/Street Money",
                            Taken("outside: Street/Street Money")));
    goals.insert(goals.end(), g.begin() + 12, g.end());
    route.Name = "the house with its side trips";
    route.Goals = std::move(goals);
    return route;
}

int Count(const InventoryState& inventory, T type) {
    int n = 0;
    for (const ConsumableItemCount& c : inventory.ConsumableItemCounts)
        if (c.Type == type) n += c.Count;
    return n;
}

TEST(SideTrips, TheHousesFindsAreTakenUsedAndCarriedIntoTheGymsSave) {
    StoryRun run;
    std::shared_ptr<float> juiceBeforeBug;
    Level house = HouseWithSideTrips(juiceBeforeBug);
    ASSERT_TRUE(run.OpenTitle() && run.PlayLevel(Title()));
    ASSERT_TRUE(run.PlayLevel(house));
    EXPECT_LT(*juiceBeforeBug, 100.0f) << "the cage's beam drew on the battery";
    EXPECT_GT(BatteryBugGuage::BatteryBugJuice, *juiceBeforeBug) << "the bug refilled it";

    Records r = Records::Read();
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone1");
    EXPECT_FLOAT_EQ(r.Inventory->MoneyBalance, 10) << "the back yard's and the street's $5";
    EXPECT_EQ(Count(*r.Inventory, T::Apple), 0) << "eaten from the items screen";
    EXPECT_EQ(Count(*r.Inventory, T::RedBatteryBug), 0) << "used on the battery";
    // Of the six kinds left, the quick slot used one.
    int carried = 0;
    for (T type : {T::Banana, T::Cupcakes, T::ChocolateBar, T::Bandage, T::SynthadeDrink}) {
        EXPECT_LE(Count(*r.Inventory, type), 1) << static_cast<int>(type);
        carried += Count(*r.Inventory, type);
    }
    EXPECT_EQ(carried, 4) << "five kept kinds, one used from the quick slot";
    const SceneState* scene = r.Scene("PetesHouse");
    ASSERT_NE(scene, nullptr);
    for (const char* item :
         {"Kitchen Apple", "Kitchen Banana", "Dining Room Cupcakes", "Piano Room Chocolate Bar",
          "Laundry Bandage", "Garage Synthade", "Great Room Red Bug", "Back Yard Money", "Street Money"})
        EXPECT_FALSE(Lying(scene, item)) << item << " was taken and still lies in the house";
    EXPECT_EQ(run.FirstError(), "");
}

}  // namespace
}  // namespace vovo::story
