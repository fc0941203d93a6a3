/*
 * Slides the HUD pieces off the screen and back, and decides what one touch point does to the
 * camera buttons, the action buttons and the hero. Show and Hide move most pieces by relative
 * slides, so they must alternate, and the shared isShowing flag enforces that. CheckPoint handles
 * one point at a time and stops at the first control that claims it. It winds weapons up but never
 * strikes or shoots: UIManager::CheckPoints clears the hero's pull-back flags before the points
 * are checked and reads releases from them afterwards.
 */
#include "interface/controls/GamePanel.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Slingshot.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameState.h"
#include "core/flow/GameUtils.h"
#include "core/save/GameSettings.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/UIManager.h"
#include "interface/controls/Weapons.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/Compass.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/Recticle.h"
#include "interface/hud/StatusPanel.h"
#include "interface/screens/Notebook.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/conversations/ConversationManager.h"

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

// Gold, orange and purple are the rest colours of the buttons; red is the colour a wind-up blends
// toward.
constexpr Color kGold{221 / 255.0f, 188 / 255.0f, 52 / 255.0f, 1};
constexpr Color kOrange{219 / 255.0f, 83 / 255.0f, 22 / 255.0f, 1};
constexpr Color kPurple{104 / 255.0f, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// A missing button or rectangle counts as not hit, so CheckPoint can pass its references on
// without testing them.
bool Over(Vec2 point, CustomButton* button) {
    return button && button->ButtonRect &&
           GameUtils::IsPointOverRectTransformCircle(point, *button->ButtonRect);
}

// Corner 0 is the bottom left and corner 2 the top right, so two corners are enough for an upright
// rectangle. A point exactly on an edge is outside.
bool StrictlyInside(Vec2 p, const std::array<Vec3, 4>& c) {
    return p.x > c[0].x && p.x < c[2].x && p.y > c[0].y && p.y < c[2].y;
}

void SetColor(CustomButton* button, const Color& c) {
    if (button) button->SetColor(c);
}

// Past 0.99 of the wind-up the button flashes; before that it blends from its rest colour to red.
void ShowWindUp(CustomButton* button, const BaseCharacter& hero, const Color& from) {
    if (!button) return;
    // f is the share of the wind-up done: 0 at MinWindUp, 1 at MaxWindUp. Halfway gives 0.5, a
    // colour midway between the rest colour and red.
    float f =
        (hero.WindUp - BaseCharacter::MinWindUp) / (BaseCharacter::MaxWindUp - BaseCharacter::MinWindUp);
    if (f > 0.99f) {
        // This runs again for every frame the button is held, so the test keeps a running flash
        // from being restarted.
        if (!button->IsFlashing) button->FlashColor();
    } else {
        button->SetColor(platform::Lerp(from, kRed, f));
    }
}

}  // namespace

void GamePanel::Describe(platform::TypeInfo<GamePanel>& t) {
    t.Summary("The HUD container.");
    t.Field("DPad", &GamePanel::DPad);
    t.Field("ButtonPad", &GamePanel::ButtonPad);
    t.Field("StatusPanel", &GamePanel::StatusPanel);
    t.Field("ZoomSliderAnimatedUI", &GamePanel::ZoomSliderAnimatedUI);
    t.Field("CameraLeft", &GamePanel::CameraLeft);
    t.Field("CameraRight", &GamePanel::CameraRight);
    t.Field("BatteryBugGuage", &GamePanel::BatteryBugGuage);
    t.Method("Show", &GamePanel::Show);
    t.Method("Hide", &GamePanel::Hide);
    t.Method("DuveruCheck", &GamePanel::DuveruCheck);
    t.Method("MaybeHideCameraButtons", &GamePanel::MaybeHideCameraButtons);
}

GamePanel* GamePanel::Current() {
    UIManager* ui = UIManager::Current();
    return ui ? ui->GamePanel.Get() : nullptr;
}

void GamePanel::OnCreate() {
    AmmoRecticle = GetObject().GetComponentInChildren<Recticle>();
    // The leading colons name the class, because inside GamePanel the plain name means the member.
    DuveruRecticle = GetObject().GetComponentInChildren<::DuveruRecticle>();
    if (AnimatedUIElement* zoom = ZoomSliderAnimatedUI.Get()) zoom->GetObject().SetActive(false);
    compass = platform::FindObjectOfType<Compass>();
    cameraLeftRect = CameraLeft ? CameraLeft->GetComponent<platform::RectTransform>() : nullptr;
    cameraRightRect = CameraRight ? CameraRight->GetComponent<platform::RectTransform>() : nullptr;
}

void GamePanel::OnStart() {
    // The HUD counts as shown from the start, so a first Show does nothing and a first Hide really
    // slides.
    isShowing = true;
    Schedule(&GamePanel::DuveruCheck, 0.1f);
    // The wait matters: AnimatedUIElement::OnStart measures the slide width and resets the target
    // to the element's current place, so a slide requested before it ran would be lost.
    Schedule(&GamePanel::MaybeHideCameraButtons, 0.75f);
}

bool GamePanel::SwipeMode() {
    // With no settings object yet, the default of a freshly built GameSettings decides.
    return GameSettings::Current ? GameSettings::Current->SwipeToRotateCamera
                                 : GameSettings{}.SwipeToRotateCamera;
}

void GamePanel::DuveruCheck() {
    // The gauge stays only when there is a pad and it reports the gadget as usable; Show applies
    // the same condition.
    if (ButtonPad && ButtonPad->CanUseDuveru()) return;
    if (BatteryBugGuage) BatteryBugGuage->Hide();
}

void GamePanel::MaybeHideCameraButtons() {
    if (!SwipeMode()) return;
    if (CameraRight) CameraRight->SlideRight(2);
    if (CameraLeft) CameraLeft->SlideLeft(2);
}

// The pad travels as far right as the stick travels left.
float GamePanel::HudSlideWidths() const {
    float padWidth = ButtonPad ? ButtonPad->Width() : 0;
    float stickWidth = DPad ? DPad->Width() : 0;
    // Multipliers count in each element's own width. A stick 200 wide slides 1.5 widths, 300
    // units; a pad 400 wide then needs 300 / 400 = 0.75. A pad without width yields 0 instead of a
    // division by zero.
    return padWidth > 0 ? stickWidth * 1.5f / padWidth : 0;
}

void GamePanel::Hide() {
    // Slides add to the target position, so a second Hide in a row would push everything out twice
    // as far and one Show would not bring it back.
    if (!isShowing) return;
    isShowing = false;
    if (DPad) DPad->Hide(1.5f);
    if (ButtonPad) ButtonPad->Hide(HudSlideWidths());
    if (StatusPanel) StatusPanel->Hide();
    if (ZoomSliderAnimatedUI) ZoomSliderAnimatedUI->SlideLeft(5);
    if (AmmoRecticle) AmmoRecticle->HideAndDisable(false);
    if (DuveruRecticle) DuveruRecticle->HideAndDisable(false);
    if (BatteryBugGuage) BatteryBugGuage->Hide();
    if (compass) compass->GetTransform().SetLocalScale(Vec3(0));
    // In swipe mode MaybeHideCameraButtons has the job of moving these buttons away, so Hide and
    // Show leave them where they are.
    if (!SwipeMode()) {
        if (CameraRight) CameraRight->SlideRight(2);
        if (CameraLeft) CameraLeft->SlideLeft(2);
    }
}

void GamePanel::Show() {
    if (isShowing) return;
    isShowing = true;
    if (DPad) DPad->Show(1.5f);
    if (ButtonPad) ButtonPad->Show(HudSlideWidths());
    if (StatusPanel) StatusPanel->Show();
    if (ZoomSliderAnimatedUI) ZoomSliderAnimatedUI->SlideRight(5);
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        // At most one recticle comes back, the slingshot's first. With neither weapon showing,
        // both stay hidden.
        if (weapons::IsShowing(hero->Slingshot.Get())) {
            if (AmmoRecticle) AmmoRecticle->ShowAndEnable();
        } else if (weapons::IsShowing(hero->Duveru.Get())) {
            if (DuveruRecticle) DuveruRecticle->ShowAndEnable();
        }
    }
    if (BatteryBugGuage && ButtonPad && ButtonPad->CanUseDuveru()) BatteryBugGuage->Show();
    if (compass) compass->GetTransform().SetLocalScale(Vec3(1));
    if (!SwipeMode()) {
        if (CameraRight) CameraRight->SlideLeft(2);
        if (CameraLeft) CameraLeft->SlideRight(2);
    }
}

// The nearest living character of the other side within the radius of a point ahead of the hero;
// it counts only while it can be targeted.
void GamePanel::AutoTarget(BaseCharacter& hero, float forward, float radius) {
    // A target already held is kept, so holding a button does not switch targets from frame to
    // frame.
    if (hero.CombatTarget) return;
    platform::Transform& ht = hero.GetTransform();
    // With forward 5 and radius 15 the search reaches 20 units ahead of the hero but only 10
    // behind him. If the nearest character cannot be targeted, no second nearest is tried.
    BaseCharacter* nearest = GameManager::GetLivingBaseCharacterClosestTo(
        ht.Position() + ht.Forward() * forward, radius, !hero.IsEnemy);
    if (!nearest || !nearest->TargetableObject || !nearest->TargetableObject->IsTargetable) return;
    hero.CombatTarget = nearest->TargetableObject;
    GameUtils::TriggerEvent(GameEvents::PlayerTargetAcquired);
}

bool GamePanel::RefusesPoints() const {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    UIManager* ui = UIManager::Current();
    bool notebookShown = ui && ui->Notebook && ui->Notebook->IsShowing();
    return (ButtonPad && ButtonPad->IsChatButtonShowing()) || ConversationManager::ConversationRunning ||
           notebookShown || !hero || hero->Dead;
}

bool GamePanel::CheckPoint(Vec2 point) {
    // This also guarantees a living hero below, which is why the pointer is used without a null
    // test.
    if (RefusesPoints()) return false;
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();

    if (platform::RectTransform* left = cameraLeftRect.Get()) {
        auto corners = left->WorldCorners();
        if (!cornersLogged || corners != loggedCorners) {
            for (const Vec3& c : corners)
                platform::Log::Debug(platform::math::ToString(c) + "CORNER");
            loggedCorners = corners;
            cornersLogged = true;
        }
        // Claiming the point only keeps it from being treated as a scene tap; no turn is made
        // here.
        if (StrictlyInside(point, corners)) return true;
    }
    if (platform::RectTransform* right = cameraRightRect.Get())
        if (StrictlyInside(point, right->WorldCorners())) return true;

    ::ButtonPad* pad = ButtonPad.Get();
    if (!pad) return false;
    float dt = platform::Time::DeltaTime();

    if (Over(point, pad->SprintButton.Get())) {
        // UIManager resets the sprint before each round of points, so it lasts only while the
        // button is held. Without stamina the point is still claimed, at normal speed.
        bool canSprint = hero->Stamina > 0;
        hero->Sprinting = canSprint ? 1.75f : 1;
        GameState::Current().SetIsPlayerSprinting(canSprint);
        return true;
    }

    CustomButton* sling = pad->SlingshotButton.Get();
    AmmoInventoryItem* ammo = AmmoRecticle ? AmmoRecticle->Current.Get() : nullptr;
    // The slingshot claims the point only with at least one piece of ammo. Otherwise the point
    // goes on to the buttons below.
    if (Over(point, sling) && ammo && ammo->Count >= 1) {
        AutoTarget(*hero, 5, 15);
        hero->PullBackSlingshot(dt, ammo->RangedAmmo.Get());
        ShowWindUp(sling, *hero, kGold);
        return true;
    }
    SetColor(sling, kGold);

    CustomButton* gadget = pad->DuveruButton.Get();
    if (Over(point, gadget)) {
        // The gadget has no colour blend and picks no target. UIManager starts and stops it by
        // comparing this frame's pull-back flag with the last one.
        hero->PullBackDuveru(dt);
        SetColor(gadget, kGold);
        return true;
    }
    SetColor(gadget, kGold);

    CustomButton* sword = pad->SwordButton.Get();
    if (Over(point, sword)) {
        // Closer than for the slingshot: centre 1 ahead and radius 10 reach 11 units forward and 9
        // back.
        AutoTarget(*hero, 1, 10);
        hero->PullBackSword(dt);
        ShowWindUp(sword, *hero, kOrange);
        return true;
    }

    CustomButton* scepter = pad->ScepterButton.Get();
    if (Over(point, scepter)) {
        AutoTarget(*hero, 1, 10);
        hero->PullBackScepter(dt);
        ShowWindUp(scepter, *hero, kPurple);
        return true;
    }
    SetColor(scepter, kPurple);
    return false;
}
