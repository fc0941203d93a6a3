/*
 * Exercises the weapon carousel on the button pad of a loaded scene: which buttons it holds, which
 * one is active and what a switch changes on screen. The tests fill the carousel from a saved
 * inventory record or by unlock calls, step through it with ChangeWeapon, and read back the active
 * button, button scales, selectors and events. An event log starts empty where it is declared, so
 * it stands after the setup whose events should not count. The last two tests cover conversations,
 * which block the switch and bring up the chat button.
 */
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/save/InventoryState.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/Recticle.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/interface/UIGameFixture.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"

using namespace platform;

namespace vovo::test {
namespace {

// Lists the carousel in its own order. A null slot becomes "-", so it shows up in a failed
// comparison instead of being dereferenced.
std::vector<std::string> Names(const ButtonPad& pad) {
    std::vector<std::string> out;
    for (const auto& b : pad.ActiveWeaponButtons)
        out.push_back(b ? b->GetObject().Name() : "-");
    return out;
}

using Strings = std::vector<std::string>;

TEST_F(UIGame, WithoutAnInventoryRecordTheCarouselHoldsOnlySprintAndTheSwitchIsOff) {
    EXPECT_EQ(Names(*pad), Strings{"Sprint"});
    EXPECT_EQ(pad->ActiveButton, pad->SprintButton);
    EXPECT_FALSE(Get<Button>("Canvas/GamePanel/ButtonPad/ChangeWeapon")->Interactable);
    EventLog events;
    // The direct call bypasses the disabled button. With Sprint as the sole entry there is nothing
    // to move on to, so no switch event may be raised either.
    pad->ChangeWeapon();
    EXPECT_EQ(pad->ActiveButton, pad->SprintButton);
    EXPECT_EQ(events.Count(GameEvents::UIWeaponSwitch), 0u);
}

TEST_F(UIGame, TheRecordsUnlocksFollowSprintInTheirFixedOrderAndOnlyTheActiveButtonIsShown) {
    InventoryState record;
    record.UnlockedScepter = true;
    record.UnlockedSword = true;
    record.UnlockedSlingshot = true;
    // The record has to be saved before Load, because the expected buttons come from what loading
    // reads back. The flags were set in another order than the expected list, so the order is the
    // pad's own.
    InventoryState::SaveInventoryState(record);
    Load();
    EXPECT_EQ(Names(*pad), (Strings{"Sprint", "Slingshot", "Sword", "Scepter"}));
    EXPECT_TRUE(Get<Button>("Canvas/GamePanel/ButtonPad/ChangeWeapon")->Interactable);
    EXPECT_TRUE(pad->CanUseSword());
    EXPECT_FALSE(pad->CanUseDuveru());
    // Being in the carousel does not make a button visible: unlocked but inactive buttons stay at
    // scale zero, just like the locked Duveru and the idle Chat.
    for (const char* name : {"Slingshot", "Sword", "Scepter", "Duveru", "Chat"})
        EXPECT_EQ(f.Find(std::string("Canvas/GamePanel/ButtonPad/") + name)->GetTransform().LocalScale(),
                  Vec3(0))
            << name;
    EXPECT_EQ(pad->SprintButton->GetTransform().LocalScale(), Vec3(1));
    EXPECT_FALSE(pad->IsChatButtonShowing());
}

TEST_F(UIGame, TheSwitchAlternatesSprintAndSwordAndTheSwordIsInHandOnlyWhileShown) {
    pad->UnlockSword();
    EXPECT_TRUE(Get<Button>("Canvas/GamePanel/ButtonPad/ChangeWeapon")->Interactable);
    auto* swordMesh = Get<MeshRenderer>("Vovo/Sword");
    EventLog events;
    for (int i = 0; i < 4; ++i) {
        // Clearing the log ties the ACTIVE BUTTON line to this press. The event log is left to
        // accumulate, hence the expected count of i + 1.
        f.Log().Clear();
        // The bound button: the press goes through the real pointer dispatch.
        Vec2 at = Centre(*Get<RectTransform>("Canvas/GamePanel/ButtonPad/ChangeWeapon"));
        // Press and release each get a step of their own, so the dispatch meets them in separate
        // frames.
        f.Input().MouseDown(at);
        f.Step();
        f.Input().MouseUp();
        f.Step();
        // Sprint is active at the start, so presses 0 and 2 lead to Sword and presses 1 and 3 lead
        // back to Sprint.
        bool sword = i % 2 == 0;
        const char* name = sword ? "Sword" : "Sprint";
        SCOPED_TRACE(name);
        EXPECT_EQ(pad->ActiveButton->GetObject().Name(), name);
        EXPECT_TRUE(f.Log().Contains(std::string("ACTIVE BUTTON ") + name));
        EXPECT_EQ(events.Count(GameEvents::UIWeaponSwitch), static_cast<size_t>(i + 1));
        EXPECT_EQ(swordMesh->Enabled(), sword);
        EXPECT_EQ(pad->SwordButton->GetTransform().LocalScale(), Vec3(sword ? 1 : 0));
        EXPECT_EQ(pad->SprintButton->GetTransform().LocalScale(), Vec3(sword ? 0 : 1));
    }
}

TEST_F(UIGame, AnUnlockJoinsTheEndOfTheCarousel) {
    pad->UnlockSword();
    pad->ChangeWeapon();
    ASSERT_EQ(pad->ActiveButton, pad->SwordButton);
    pad->UnlockSlingshot();
    // The name is taken before the next switch: unlocking must not change the active button. From
    // Sword, last of two, the new entry lands behind it, so the switches wrap to Sprint, reach
    // Slingshot and return to Sword.
    Strings shown{pad->ActiveButton->GetObject().Name()};
    for (int i = 0; i < 3; ++i) {
        pad->ChangeWeapon();
        shown.push_back(pad->ActiveButton->GetObject().Name());
    }
    EXPECT_EQ(shown, (Strings{"Sword", "Sprint", "Slingshot", "Sword"}));
}

TEST_F(UIGame, TheSelectorsFollowTheShownWeapon) {
    pad->UnlockSlingshot();
    pad->UnlockDuveru();
    auto* ammo = panel->AmmoRecticle.Get();
    auto* modes = panel->DuveruRecticle.Get();
    struct Step {
        const char* Active;
        bool Ammo, Modes;
    } steps[] = {{"Slingshot", true, false}, {"Duveru", false, true}, {"Sprint", false, false}};
    for (const Step& s : steps) {
        pad->ChangeWeapon();
        SCOPED_TRACE(s.Active);
        EXPECT_EQ(pad->ActiveButton->GetObject().Name(), s.Active);
        // No frame is stepped after the switch, so both the selector's own flag and the active
        // state of its object must already be right when ChangeWeapon returns.
        EXPECT_EQ(ammo->IsShown(), s.Ammo);
        EXPECT_EQ(modes->IsShown(), s.Modes);
        EXPECT_EQ(ammo->GetObject().ActiveSelf(), s.Ammo);
        EXPECT_EQ(modes->GetObject().ActiveSelf(), s.Modes);
    }
}

TEST_F(UIGame, TheSwitchDoesNothingWhileAConversationRuns) {
    pad->UnlockSword();
    ConversationManager::ConversationRunning = true;
    pad->ChangeWeapon();
    EXPECT_EQ(pad->ActiveButton, pad->SprintButton);
    // The flag is static and would outlast this pad, so it has to be cleared again. The same call
    // then works, which shows that the flag alone held it back.
    ConversationManager::ConversationRunning = false;
    pad->ChangeWeapon();
    EXPECT_EQ(pad->ActiveButton, pad->SwordButton);
}

TEST_F(UIGame, TheChatButtonAppearsForAnOptionalConversationAndStartsItOnce) {
    auto* trigger = Get<ConversationTrigger>("Chat Volume");
    pad->OptionalConversationTrigger = trigger;
    pad->ShowChatButton();
    f.StepSeconds(0.6f);
    EXPECT_TRUE(pad->IsChatButtonShowing());
    // While it shows, the action buttons give way.
    std::vector<Vec2> points{ButtonCentre("Sprint")};
    // The list is read again after the call: the point over Sprint must still be in it while the
    // chat button is up.
    ui->CheckPoints(points);
    EXPECT_EQ(points.size(), 1u);

    EventLog events;
    // The first press starts the conversation and drops the pad's trigger. The second finds no
    // trigger left, so the start event is counted once.
    pad->ChatButtonPress();
    pad->ChatButtonPress();
    EXPECT_TRUE(trigger->HasBeenTriggered());
    EXPECT_EQ(pad->OptionalConversationTrigger.Get(), nullptr);
    EXPECT_FALSE(trigger->GetComponent<Collider>()->Enabled());
    EXPECT_EQ(events.Count(GameEvents::ConversationsStartConversation), 1u);
    f.StepSeconds(0.6f);
    EXPECT_FALSE(pad->IsChatButtonShowing());
}

}  // namespace
}  // namespace vovo::test
