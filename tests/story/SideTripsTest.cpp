// Side trips off the story's route, played by the bot through the input backend on levels of their
// own built from the route's: the house's loose items, its vase, drawer, crate and light switch, an
// item used from the items screen and one from the quick slot, and the gadget's battery refilled
// with a bug; the school's money buying a soda at the zone 1 hall's machine and the push-pull power
// and a stimpack at the basement's store, and that power's beam sliding zone 4's lab boss; the three
// kinds of ammunition the levels hold. Each ends with its records read back from disk by the strict
// reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/store/StorePanel.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/story/StoryRun.h"
#include "tests/story/levels/Checks.h"
#include "tests/story/levels/Levels.h"
#include "world/doors/Drawer.h"
#include "world/levels/HighSchoolBasementLevel.h"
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
constexpr float kBladeLength = 1.5f;  // from him to what the sword's sweep meets
constexpr float kBladeSlack = 0.3f;
constexpr float kSweepCos = 0.94f, kSweepSin = 0.34f;  // he faces 20 degrees left of the vase
constexpr float kWindUpSeconds = 0.3f;
constexpr float kSwingPauseSeconds = 0.8f;

const char* const kBackpack = "Main Camera/Backpack Screen";
const char* const kSodaMachine = "area-room: Zone1_Hall/Soda Machine";
const Vec3 kStoreCorner(35.5f, 0, -300);  // the store-keeper's triggers
const Vec3 kOutsideTheStore(40.5f, 0, -300);
constexpr int kSecondStickFinger = 5;  // the bot's own fingers are 0 to 2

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

using Finder = std::function<platform::Object*(PlayerBot&)>;

// Walks up to the object and, once near, taps it wherever a tap reaches it clear of characters and
// doors (a tap has no reach of its own), until the condition holds.
Goal TapFound(std::string name, float limit, Finder find, Condition done) {
    struct Tapping {
        float tapped = -1e9f;
        float blocked = 0;  // time the tap was not clear, which turns him to another side
    };
    auto s = std::make_shared<Tapping>();
    return {std::move(name), limit, [find = std::move(find), done = std::move(done), s](PlayerBot& bot) {
                if (done(bot)) return true;
                if (!bot.HeroCanMove()) return false;
                platform::Object* o = find(bot);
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

Goal TapNear(std::string name, float limit, std::string path, Condition done) {
    return TapFound(
        std::move(name), limit, [path](PlayerBot& bot) { return bot.Find(path); }, std::move(done));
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

// ---- the school's money, the soda machine and the basement's store ----------------------------

float Balance() {
    return Inventory::MoneyBalance;
}

// The money notice shows this text (it rises for a second after each change of the balance).
Condition NoticeShows(std::string text) {
    return [text](PlayerBot&) {
        MoneyText* notice = MoneyText::Current();
        platform::Text* label = notice ? notice->ChildText.Get() : nullptr;
        return notice && notice->GetObject().ActiveInHierarchy() && label && label->GetText() == text;
    };
}

// The notices the trip saw, in order: each money goal is followed by a check of its notice.
Goal NoticeReads(std::string text) {
    return WaitFor("the money notice reads " + text, 1, NoticeShows(text));
}

// A soda the machine let fall, lying by it.
platform::Object* DroppedSoda(PlayerBot& bot) {
    platform::Object* machine = bot.Find(kSodaMachine);
    if (!machine) return nullptr;
    for (ConsumableItem* item : machine->GetComponentsInChildren<ConsumableItem>())
        if (item->IsVisible && item->Type == T::TosserSoda) return &item->GetObject();
    for (ConsumableItem* item : machine->GetComponentsInChildren<ConsumableItem>())
        if (item->IsVisible && (item->Type == T::Rootbeer || item->Type == T::Radicola))
            return &item->GetObject();
    return nullptr;
}

int Sodas(PlayerBot& bot) {
    return Carried(bot, T::TosserSoda) + Carried(bot, T::Rootbeer) + Carried(bot, T::Radicola);
}

// The gym as the route plays it, with its finds taken before Milo's talk and, once the coach has
// fallen, room 9's locker, the hall's BBs and its push-pull chip, and a soda bought at the machine
// on the way out.
Level GymWithSideTrips() {
    Level route = Gym();
    const std::vector<Goal>& g = route.Goals;
    const std::string gym = "area-room: Gym/", hall = "area-room: Zone1_Hall/";
    auto balance = std::make_shared<float>(0.0f);
    std::vector<Goal> goals = {
        g[0],
        TapNear("the gym's money", 40, gym + "Gym Money", Taken(gym + "Gym Money")),
        NoticeReads("+$5.00"),
        TapNear("the gym's drink", 40, gym + "Gym Synthade", Taken(gym + "Gym Synthade")),
        // Health from food has no cap: he eats up before the coach's fight.
        UseFromItemsScreen("the cupcakes eaten before the fight", 30, T::Cupcakes),
        UseFromItemsScreen("the chocolate bar eaten before the fight", 30, T::ChocolateBar),
        UseFromItemsScreen("the bandage put on before the fight", 30, T::Bandage),
    };
    goals.insert(goals.end(), g.begin() + 1, g.begin() + 5);  // Milo, the coach's fight, the doors

    goals.push_back(TapNear("room 9's locker", 40, "area-room: Room_9/Room 9 Locker",
                            Taken("area-room: Room_9/Room 9 Money")));
    goals.push_back(NoticeReads("+$5.00"));
    goals.push_back(TapNear("the hall's BBs", 30, hall + "Hall BBs", Taken(hall + "Hall BBs")));
    goals.push_back(WaitFor("the balance before the soda", 1, [balance](PlayerBot&) {
        *balance = Balance();
        return true;
    }));
    goals.push_back(TapNear("a soda bought at the hall's machine", 30, kSodaMachine,
                            [balance](PlayerBot&) { return Balance() < *balance; }));
    goals.push_back(NoticeReads("-$1.00"));
    goals.push_back(TapFound("the soda taken from the machine's tray", 20, DroppedSoda,
                             [](PlayerBot& bot) { return Sodas(bot) > 0; }));
    goals.push_back(TapNear("the hall's push-pull chip", 30, hall + "Hall Push Pull Chip",
                            Taken(hall + "Hall Push Pull Chip")));
    goals.push_back(SprintUntil("a sprint to the hall's east doorway", 60, {Vec3(168, -20, -45)},
                                InScene("HighSchool_Zone2")));
    goals.push_back(g[6]);
    route.Name = "the gym with its side trips";
    route.Goals = std::move(goals);
    return route;
}

StorePanel* TheStore() {
    auto* level = platform::FindObjectOfType<HighSchoolBasementLevel>();
    return level ? level->StorePanel.Get() : nullptr;
}

bool StoreShowing(PlayerBot&) {
    StorePanel* store = TheStore();
    return store && store->GetObject().ActiveInHierarchy();
}

// Lets a talk that is not the store's run by its skip button (the teacher's next talk may start on
// the way), as the run does everywhere else.
void SkipOtherTalks(PlayerBot& bot) {
    if (!bot.DialogShowing() || StoreShowing(bot)) return;
    if (platform::Object* skip = bot.Find("Canvas/Dialog Box/Skip"); skip && skip->ActiveInHierarchy())
        if (auto* rect = skip->GetComponent<platform::RectTransform>()) bot.Press(*rect);
}

// Walks into the store-keeper's corner until his store talk shows the store's panel, then presses
// the panel's button until the condition holds.
Goal BuyAtTheStore(std::string name, float limit, std::string button, Condition bought) {
    auto pressed = std::make_shared<float>(-1e9f);
    return {std::move(name), limit, [button, bought = std::move(bought), pressed](PlayerBot& bot) {
                if (bought(bot)) return true;
                SkipOtherTalks(bot);
                if (!StoreShowing(bot)) {
                    // In his corner the chat button offers the store's talk.
                    ButtonPad* pad = Pad();
                    CustomButton* chat = pad ? pad->ChatButton.Get() : nullptr;
                    if (chat && pad->IsChatButtonShowing() && bot.Now() - *pressed > kPressPause) {
                        if (auto* rect = chat->GetComponent<platform::RectTransform>()) bot.Press(*rect);
                        *pressed = bot.Now();
                    } else if (bot.HeroCanMove()) {
                        bot.WalkToward(kStoreCorner, 0.3f);
                    }
                    return false;
                }
                if (bot.Now() - *pressed < kPressPause) return false;
                platform::Object* o = bot.Find("Canvas/Store Panel/" + button);
                auto* rect = Pressable(o) ? o->GetComponent<platform::RectTransform>() : nullptr;
                if (rect) {
                    bot.Press(*rect);
                    *pressed = bot.Now();
                }
                return false;
            }};
}

// Out of the store-keeper's corner, once his talk has ended: the store's trigger arms again. Standing
// in it he is offered the chat button, and the bot keeps its own stick finger off while it shows
// (the game panel refuses its touches then): a second finger on the stick walks him out, as the
// stick still steers the hero while the chat button is offered.
Goal LeaveTheStore(std::string name) {
    auto down = std::make_shared<bool>(false);
    return {std::move(name), 40, [down](PlayerBot& bot) {
                SkipOtherTalks(bot);
                auto& input = bot.Fixture().Input();
                ButtonPad* pad = Pad();
                BaseCharacter* hero = bot.Hero();
                bool offered = pad && pad->IsChatButtonShowing();
                if (!offered && *down) {
                    input.TouchUp(kSecondStickFinger);
                    *down = false;
                }
                if (StoreShowing(bot) || bot.DialogShowing() || !hero || !hero->CanMove) return false;
                if (!offered) return bot.WalkToward(kOutsideTheStore, 0.5f);
                UIManager* ui = UIManager::Current();
                DPad* dpad = ui && ui->GamePanel ? ui->GamePanel->DPad.Get() : nullptr;
                auto* rect = dpad ? dpad->GetComponent<platform::RectTransform>() : nullptr;
                platform::Camera* cam = platform::Camera::Main();
                if (!rect || !cam) return false;
                Vec3 d = kOutsideTheStore - bot.HeroPosition();
                Vec3 right = cam->GetTransform().Right(), forward = cam->GetTransform().Forward();
                right.y = forward.y = d.y = 0;
                platform::Vec2 axes(glm::dot(d, glm::normalize(right)), glm::dot(d, glm::normalize(forward)));
                if (glm::length(axes) < 1e-4f) return false;
                auto corners = rect->WorldCorners();
                float radius = std::abs(corners[0].x - corners[3].x) * 0.5f;
                Vec3 centre = rect->PivotWorldPosition();
                platform::Vec2 at =
                    platform::Vec2(centre.x, centre.y) + glm::normalize(axes) * radius * 0.667f;
                if (*down) {
                    input.TouchMove(kSecondStickFinger, at);
                } else {
                    input.TouchDown(kSecondStickFinger, at);
                    *down = true;
                }
                return false;
            }};
}

bool PushPullInstalled(PlayerBot&) {
    auto* selector = platform::FindObjectOfType<DuveruRecticle>(true);
    return selector && selector->PushPullPowerUnlocked;
}

// Zone 2 as the route plays it, with the west hall's money on the way in, and, once the teacher has
// unlocked the basement, two visits to the store: the push-pull power at the first, a stimpack at
// the second.
Level Zone2WithTheStore() {
    Level route = Zone2();
    const std::vector<Goal>& g = route.Goals;
    const std::string west = "area-room: Zone2_West_Hall/";
    std::vector<Goal> goals = {
        g[0],
        TapNear("the west hall's money", 40, west + "West Hall Money", Taken(west + "West Hall Money")),
        NoticeReads("+$5.00"),
        TapNear("the north hall's pencils", 40, "area-room: Zone2_North_Hall/North Hall Pencils",
                Taken("area-room: Zone2_North_Hall/North Hall Pencils")),
    };
    goals.insert(goals.end(), g.begin() + 1, g.begin() + 9);  // the boss, the basement, the teacher
    goals.push_back(WalkUntil("into the store-keeper's corner for his greeting", 40, kStoreCorner,
                              [](PlayerBot& bot) { return bot.DialogShowing(); }));
    goals.push_back(WaitFor("his greeting ends", 30, TalkOver));
    goals.push_back(LeaveTheStore("out of his corner after the greeting"));
    goals.push_back(
        BuyAtTheStore("the push-pull power bought at the store", 40, "Install Push Pull", PushPullInstalled));
    goals.push_back(NoticeReads("-$20.00"));
    goals.push_back(LeaveTheStore("out of his corner after the first purchase"));
    goals.push_back(BuyAtTheStore("a stimpack bought at the second visit", 40, "Buy Stimpack",
                                  [](PlayerBot& bot) { return Carried(bot, T::DaredevStimpack) > 0; }));
    goals.push_back(NoticeReads("-$5.00"));
    goals.push_back(LeaveTheStore("out of his corner after the second purchase"));
    goals.insert(goals.end(), g.begin() + 9, g.end());  // back up the stairs
    route.Name = "zone 2 with the store";
    route.Goals = std::move(goals);
    return route;
}

// Plays a level's goals without the run's skipping of talks from the first store goal on: the
// store's panel shows only while the store-keeper's talk runs.
bool PlayLettingTheStoreTalkRun(StoryRun& run, const Level& level) {
    size_t store = 0;
    while (store < level.Goals.size() && level.Goals[store].Name.find("store") == std::string::npos)
        ++store;
    if (!run.PlayLevel(level, 0, store)) return false;
    PlayerBot& bot = run.Bot();
    for (size_t i = store; i < level.Goals.size(); ++i) {
        const Goal& goal = level.Goals[i];
        float until = bot.Now() + goal.Limit;
        bool reached = false;
        while (!reached && bot.Now() < until) {
            reached = goal.Step(bot);
            if (!reached) bot.Frame();
        }
        if (!reached) {
            ADD_FAILURE() << "level \"" << level.Name << "\", goal " << i + 1 << " \"" << goal.Name
                          << "\" not reached within " << goal.Limit << " s; the hero at ("
                          << bot.HeroPosition().x << ", " << bot.HeroPosition().y << ", "
                          << bot.HeroPosition().z << ") " << bot.State() << " store " << StoreShowing(bot)
                          << " dialog " << bot.DialogShowing() << "\n"
                          << bot.LastLogLines(15);
            return false;
        }
    }
    return true;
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

// From a new game through the house and the gym into zone 2 and its basement: the money found on
// the way buys a soda at the zone 1 hall's machine, the push-pull power at the store and, at a
// second visit, a stimpack with what is left; the money notice shows each change.
TEST(SideTrips, MoneyFoundOnTheWayBuysASodaAPowerAndAStimpack) {
    StoryRun run;
    std::shared_ptr<float> juice;
    ASSERT_TRUE(run.OpenTitle() && run.PlayLevel(Title()));
    ASSERT_TRUE(run.PlayLevel(HouseWithSideTrips(juice)));
    EXPECT_FLOAT_EQ(Balance(), 10);
    ASSERT_TRUE(run.PlayLevel(GymWithSideTrips()));
    EXPECT_FLOAT_EQ(Balance(), 19) << "the gym's and room 9's $5, less the soda";
    {
        Records r = Records::Read();
        ASSERT_TRUE(r.Save && r.Inventory);
        EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone2");
        EXPECT_FLOAT_EQ(r.Inventory->MoneyBalance, 19);
        EXPECT_TRUE(r.Carries(T::DuveruPushPull));
        EXPECT_TRUE(r.Carries(T::TosserSoda) || r.Carries(T::Rootbeer) || r.Carries(T::Radicola));
        int bbs = 0;
        for (const AmmoItemCount& a : r.Inventory->AmmoItemCounts)
            if (a.Type == RangedAmmoType::BBs) bbs += a.Count;
        EXPECT_EQ(bbs, 20) << "the hall's BBs";
        const SceneState* zone1 = r.Scene("HighSchool_Zone1");
        ASSERT_NE(zone1, nullptr);
        for (const char* item :
             {"Gym Money", "Gym Synthade", "Room 9 Money", "Hall BBs", "Hall Push Pull Chip"})
            EXPECT_FALSE(Lying(zone1, item)) << item << " was taken and still lies in zone 1";
    }
    ASSERT_TRUE(PlayLettingTheStoreTalkRun(run, Zone2WithTheStore()));
    Records r = Records::Read();
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone2");
    EXPECT_TRUE(r.Inventory->DuveruPushPullPowerUnlocked);
    EXPECT_FALSE(r.Carries(T::DuveruPushPull)) << "the chip went into the gadget";
    EXPECT_TRUE(r.Carries(T::DaredevStimpack));
    EXPECT_FLOAT_EQ(r.Inventory->MoneyBalance, 0)
        << "$24: the power's $20, then the stimpack takes the $4 left";
    for (const char* item : {"West Hall Money", "North Hall Pencils"})
        EXPECT_FALSE(Lying(r.Scene("HighSchool_Zone2"), item)) << item;
    int bbs = 0, pencils = 0;
    for (const AmmoItemCount& a : r.Inventory->AmmoItemCounts) {
        if (a.Type == RangedAmmoType::BBs) bbs += a.Count;
        if (a.Type == RangedAmmoType::Pencils) pencils += a.Count;
    }
    EXPECT_EQ(bbs, 20);
    EXPECT_EQ(pencils, 15) << "the north hall's pencils";
    EXPECT_EQ(run.FirstError(), "");
}

// Where the push found the boss and the hero, and whether it came.
struct Push {
    bool Seen = false;
    Vec3 Boss{0}, Hero{0};
    int Health = 0;
};

platform::Rigidbody* BodyOf(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    return o ? o->GetComponent<platform::Rigidbody>() : nullptr;
}

// The beam's push lets the boss's body go: it slides free of its agent until the push ends.
Condition PushedBy(std::string path, std::shared_ptr<Push> push) {
    return [path, push](PlayerBot& bot) {
        platform::Rigidbody* body = BodyOf(bot, path);
        BaseCharacter* boss = Character(bot, path);
        if (!body || !boss || body->IsKinematic()) return false;
        *push = {true, boss->GetTransform().Position(), bot.HeroPosition(), boss->Health};
        return true;
    };
}

// From a new game as the money trip plays it, with the push-pull power bought at the store; then by
// the route through zone 3 to zone 4's lab, where the gadget's selector is switched to push-pull and
// the beam held on Telemonian Aias: the push slides his body away from the hero, and a second later
// it comes to rest with the push's 5 health off.
TEST(SideTrips, ThePushPullPowerBoughtAtTheStoreSlidesALabBossAwayFromTheHero) {
    StoryRun run;
    std::shared_ptr<float> juice;
    ASSERT_TRUE(run.OpenTitle() && run.PlayLevel(Title()));
    ASSERT_TRUE(run.PlayLevel(HouseWithSideTrips(juice)));
    ASSERT_TRUE(run.PlayLevel(GymWithSideTrips()));
    ASSERT_TRUE(PlayLettingTheStoreTalkRun(run, Zone2WithTheStore()));
    ASSERT_TRUE(run.PlayLevel(Zone2North()));
    ASSERT_TRUE(run.PlayLevel(Zone3()));
    const size_t labFight = 10;  // as the mind-control trip: the lab's boss walks his patrol
    ASSERT_TRUE(run.PlayLevel(Zone4(), 0, labFight));

    const std::string ajax = "Zone 4 Characters/Telemonian Aias";
    auto push = std::make_shared<Push>();
    ASSERT_TRUE(Play(run, "the push-pull beam at Telemonian Aias",
                     {ChooseMode("the gadget's selector on push-pull", 20, DuveruMode::PushPull),
                      BeamAt("the beam held on him until it pushes", 60, ajax, PushedBy(ajax, push))}));
    ASSERT_TRUE(push->Seen);
    auto away = [push](Vec3 at) {
        return FlatDistance(at, push->Hero) - FlatDistance(push->Boss, push->Hero);
    };
    float farthest = 0;
    ASSERT_TRUE(Play(run, "the push's slide",
                     {WaitFor("his body slides and comes to rest as the push ends", 3,
                              [ajax, away, &farthest](PlayerBot& bot) {
                                  BaseCharacter* boss = Character(bot, ajax);
                                  platform::Rigidbody* body = BodyOf(bot, ajax);
                                  if (!boss || !body) return false;
                                  farthest = std::max(farthest, away(boss->GetTransform().Position()));
                                  return body->IsKinematic();
                              })}));
    BaseCharacter* boss = Character(run.Bot(), ajax);
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(farthest, 2) << "slid away from where the hero stood";
    EXPECT_GT(away(boss->GetTransform().Position()), 1) << "and stays off where the beam met him";
    EXPECT_EQ(boss->Health, push->Health - 5) << "the push's hit as it ends";
    EXPECT_TRUE(boss->IsEnemy);

    Records r = Records::Read();
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone4");
    EXPECT_TRUE(r.Inventory->DuveruPushPullPowerUnlocked);
    EXPECT_FALSE(r.Inventory->DuveruMindControlPowerUnlocked);
    EXPECT_EQ(run.FirstError(), "");
    std::printf("push-pull trip: Telemonian Aias slid %.1f away; the records hash %016llx\n", farthest,
                static_cast<unsigned long long>(HashOf(CopySaves(run.Fixture().DataDir()))));
}

// Zone 3 as the route plays it, with room 33's bouncy balls taken once its kids are out.
Level Zone3WithTheBouncyBalls() {
    Level route = Zone3();
    const std::string room = "area-room: Room_33/";
    route.Goals.insert(route.Goals.begin() + 4,
                       TapNear("room 33's bouncy balls", 40, room + "Room 33 Bouncy Balls",
                               Taken(room + "Room 33 Bouncy Balls")));
    route.Name = "zone 3 with room 33's bouncy balls";
    return route;
}

// The route to zone 3, then zone 3 with the third kind of ammunition the levels hold (the money
// trip takes the BBs and the pencils): its records carry them into zone 4.
TEST(SideTrips, RoomThirtyThreesBouncyBallsAreCarriedIntoZoneFour) {
    StoryRun run;
    ASSERT_TRUE(run.OpenTitle());
    for (const Level& level : {Title(), House(), Gym(), Zone2(), Zone2North()})
        ASSERT_TRUE(run.PlayLevel(level)) << level.Name;
    Level zone3 = Zone3WithTheBouncyBalls();
    ASSERT_TRUE(run.PlayLevel(zone3));
    Records r = Records::Read();
    zone3.Check(r);
    ASSERT_TRUE(r.Inventory);
    int balls = 0;
    for (const AmmoItemCount& a : r.Inventory->AmmoItemCounts)
        if (a.Type == RangedAmmoType::BouncyBalls) balls += a.Count;
    EXPECT_EQ(balls, 15);
    EXPECT_FALSE(Lying(r.Scene("HighSchool_Zone3"), "Room 33 Bouncy Balls"));
    EXPECT_EQ(run.FirstError(), "");
}

}  // namespace
}  // namespace vovo::story
