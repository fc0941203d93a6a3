/*
 * Turns each frame's input points into movement, wind-ups and strikes, and switches between play,
 * debug mode, the notebook and the end of a camera path. In CheckPoints the stick takes its points
 * first, GamePanel::CheckPoint then claims from the rest, and what stays in the list is left to
 * the caller. Presses and releases are not events here: they come from comparing the hero's
 * pull-back flags of the last frame with those set in this one. The mode switches act on the same
 * steps through GameState, the notebook and the HUD's visibility.
 */
#include "interface/controls/UIManager.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/hero/Vovo.h"
#include "characters/weapons/Duveru.h"
#include "core/events/GameEvents.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameState.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/FreeCam.h"
#include "interface/controls/GamePanel.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/OkPrompt.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using platform::Vec2;

CurrentInstance<UIManager> UIManager::current;

namespace {

void ClearFlash(CustomButton* button) {
    if (button) button->ClearFlash();
}

}  // namespace

void UIManager::Describe(platform::TypeInfo<UIManager>& t) {
    t.Summary("The interface hub of a level.");
    t.Field("DebugPanel", &UIManager::DebugPanel);
    t.Field("GamePanel", &UIManager::GamePanel);
    t.Field("FreeCam", &UIManager::FreeCam);
    t.Field("GameCam", &UIManager::GameCam);
    t.Field("Notebook", &UIManager::Notebook);
    t.Field("LevelMap", &UIManager::LevelMap);
    t.Field("OkPrompt", &UIManager::OkPrompt);
    t.Field("QuestLog", &UIManager::QuestLog);
    t.Method("RotateCameraLeft", &UIManager::RotateCameraLeft);
    t.Method("RotateCameraRight", &UIManager::RotateCameraRight);
    t.Method("ToggleDebugInterface", &UIManager::ToggleDebugInterface);
    t.Method("ToggleGameMenu", &UIManager::ToggleGameMenu);
    t.Method("ShowGameMenu", &UIManager::ShowGameMenu);
    // HideGameMenu is overloaded, so the cast picks the version that takes a bool; true is the
    // argument registered with it.
    t.Method("HideGameMenu", static_cast<void (UIManager::*)(bool)>(&UIManager::HideGameMenu), true);
    t.Method("ShowGamePanel", &UIManager::ShowGamePanel);
    t.Method("ExitToMainMenu", &UIManager::ExitToMainMenu);
    t.Method("EndCameraPath", &UIManager::EndCameraPath);
    t.Method("FadeOut", &UIManager::FadeOut);
}

UIManager* UIManager::Current() {
    return current.Get();
}

void UIManager::OnStart() {
    if (DebugPanel) DebugPanel->GetObject().SetActive(false);
    // Missing references are only logged. The methods below test them again before use, so a level
    // without one of them still runs.
    GameUtils::LogIfNull(LevelMap.Get(), "LevelMap", *this);
    GameUtils::LogIfNull(OkPrompt.Get(), "OkPrompt", *this);
    GameUtils::LogIfNull(Notebook.Get(), "Notebook", *this);
    GameUtils::LogIfNull(GameCam.Get(), "GameCam", *this);
    GameUtils::LogIfNull(GamePanel.Get(), "GamePanel", *this);
}

void UIManager::CheckPoints(std::vector<Vec2>& points) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ::GamePanel* panel = GamePanel.Get();
    ::DPad* dpad = panel ? panel->DPad.Get() : nullptr;
    GameState& state = GameState::Current();

    if (state.CanUseDPad() && !(Notebook && Notebook->IsShowing())) {
        // The stick must come first: it removes its points from the list, so a finger steering the
        // hero cannot also press a button. The keyboard is read only when the stick gives exactly
        // zero.
        Vec2 axes = dpad ? dpad->GetCurrentPosition(points) : Vec2(0);
        if (axes == Vec2(0))
            axes = Vec2(platform::Input::GetAxis("Horizontal"), platform::Input::GetAxis("Vertical"));
        // Only the knob gets the clamped value: axes of (1, 1) have length 1.41 and show as about
        // (0.71, 0.71), while the hero receives (1, 1).
        if (dpad) dpad->SetJoystick(platform::math::ClampMagnitude(axes, 1));
        // Not clamped: keyboard diagonals move at their full length.
        if (hero) hero->Axes = axes;
    } else if (hero) {
        // Kept axes would walk him on by himself under the notebook or in debug mode.
        hero->Axes = Vec2(0);
    }
    if (!hero) return;

    // Sprinting is switched off every frame and turned on again by GamePanel::CheckPoint, so
    // lifting the finger ends it without a release step.
    state.SetIsPlayerSprinting(false);
    hero->Sprinting = 1;
    // Each exchange keeps last frame's flag and clears it; a button still held sets it again
    // during the point checks below. Held before and clear afterwards means a release, clear
    // before and set afterwards means a press.
    bool slingHeld = std::exchange(hero->IsPullingBackSlingshot, false);
    bool gadgetHeld = std::exchange(hero->IsPullingBackDuveru, false);
    bool swordHeld = std::exchange(hero->IsPullingBackSword, false);
    bool scepterHeld = std::exchange(hero->IsPullingBackScepter, false);

    // Claimed points are collected first and erased at the end, because erasing inside the loop
    // would invalidate its iterators.
    std::vector<Vec2> claimed;
    if (panel)
        for (const Vec2& p : points)
            if (panel->CheckPoint(p)) claimed.push_back(p);

    ::ButtonPad* pad = panel ? panel->ButtonPad.Get() : nullptr;
    // A button held as a refusal begins is no release: nothing strikes or shoots for it.
    if (panel ? panel->RefusesPoints() : hero->Dead)
        CancelHeldWindUps(*hero, slingHeld, swordHeld, scepterHeld);
    // A refusal has already reset slingHeld through its reference, so only a real release gets
    // here. Let go at MinWindUp + 0.3 the slingshot takes the first branch, at MinWindUp + 0.5 or
    // above the second.
    if (slingHeld && !hero->IsPullingBackSlingshot) {
        // A quick tap still shows the draw: the shot leaves a moment after the release.
        if (hero->WindUp < BaseCharacter::MinWindUp + 0.5f)
            hero->ReleaseSlingshot();
        else
            hero->ClearSlingshot();
        ClearFlash(pad ? pad->SlingshotButton.Get() : nullptr);
    }

    float juice = BatteryBugGuage::BatteryBugJuice;
    // A reference, so the assignments below change the gauge's shared flag; the juice above is a
    // copy taken for this frame.
    bool& drain = BatteryBugGuage::BatteryBugDrain;
    bool gadgetNow = hero->IsPullingBackDuveru;
    bool press = !gadgetHeld && gadgetNow;
    CustomButton* gadgetButton = pad ? pad->DuveruButton.Get() : nullptr;
    // The gadget works from press to release, unlike the weapons, which act on release. At most
    // one branch runs per frame. A refusal needs no cancel of its own: the flag stays clear, which
    // looks like a release and stops the beam here.
    if (gadgetHeld && !gadgetNow) {
        hero->ClearDuveru();
        ClearFlash(gadgetButton);
        drain = false;
    } else if (press && juice > 0) {
        ::DuveruRecticle* modes = panel ? panel->DuveruRecticle.Get() : nullptr;
        // Without a recticle to read the mode from, the gadget runs in Unlock mode.
        hero->ReleaseDuveru(modes ? modes->Mode : DuveruMode::Unlock);
        drain = true;
    } else if (juice <= 0 && drain) {
        // Clearing drain below makes this happen once: with the button still held next frame,
        // drain is false and press is false, so no branch runs.
        GameUtils::TriggerEvent(GameEvents::DuveruDuveruDrained);
        hero->ClearDuveru();
        ClearFlash(gadgetButton);
        drain = false;
    } else if (press && juice <= 0) {
        // Pressing with an empty battery starts nothing but still reports the drained state.
        GameUtils::TriggerEvent(GameEvents::DuveruDuveruDrained);
    }

    if (swordHeld && !hero->IsPullingBackSword) {
        hero->SwordSwing();
        ClearFlash(pad ? pad->SwordButton.Get() : nullptr);
    }
    if (scepterHeld && !hero->IsPullingBackScepter) {
        hero->ScepterSwing();
        // Only a hero with a Vovo component receives the extra swing event.
        if (Vovo* vovo = hero->GetComponent<Vovo>()) vovo->ScepterSwingEvent();
        ClearFlash(pad ? pad->ScepterButton.Get() : nullptr);
    }

    for (const Vec2& p : claimed) {
        // One entry is erased per claim, so two fingers at identical coordinates, both claimed,
        // are both removed.
        auto it = std::find(points.begin(), points.end(), p);
        if (it != points.end()) points.erase(it);
    }
}

void UIManager::CancelHeldWindUps(BaseCharacter& hero, bool& slingHeld, bool& swordHeld, bool& scepterHeld) {
    ::ButtonPad* pad = GamePanel && GamePanel->ButtonPad ? GamePanel->ButtonPad.Get() : nullptr;
    // The held flags are references into CheckPoints. Resetting them here keeps its release
    // branches from striking or shooting in the same frame. The gadget is absent because its own
    // release branch already stops it.
    if (std::exchange(slingHeld, false)) {
        hero.CancelSlingshotDraw();
        ClearFlash(pad ? pad->SlingshotButton.Get() : nullptr);
    }
    if (std::exchange(swordHeld, false)) {
        hero.CancelSwordWindUp();
        ClearFlash(pad ? pad->SwordButton.Get() : nullptr);
    }
    if (std::exchange(scepterHeld, false)) {
        hero.CancelScepterWindUp();
        ClearFlash(pad ? pad->ScepterButton.Get() : nullptr);
    }
}

void UIManager::RotateCamera(float degrees) {
    const GameState& state = GameState::Current();
    // Turns are ignored, not queued, while the stick is held, the hero sprints or the game state
    // forbids them.
    if (DPad::IsPressed || !state.CanRotateCamera() || state.IsPlayerSprinting()) return;
    // The angle is added to the target, so two quick left turns add up to -180 degrees.
    if (::GameCam* cam = GameCam.Get()) cam->TargetAngle += degrees;
}

void UIManager::RotateCameraLeft() {
    RotateCamera(-90);
}
void UIManager::RotateCameraRight() {
    RotateCamera(90);
}

void UIManager::ToggleDebugInterface() {
    platform::Object* debug = DebugPanel ? &DebugPanel->GetObject() : nullptr;
    // The panel's own active state tells which mode is on, so there is no separate flag to keep in
    // step.
    if (debug && debug->ActiveSelf()) {
        debug->SetActive(false);
        if (GamePanel) GamePanel->Show();
        if (GameCam) GameCam->SetEnabled(true);
        if (FreeCam) FreeCam->SetEnabled(false);
        platform::Input::SetCursorLocked(true);
        GameState::Current().SetCanUseDPad(true);
    } else {
        if (debug) debug->SetActive(true);
        if (GamePanel) GamePanel->Hide();
        if (GameCam) GameCam->SetEnabled(false);
        if (::FreeCam* fly = FreeCam.Get()) {
            fly->SetEnabled(true);
            // The fly camera starts out looking at the character the game camera follows.
            if (GameCam && GameCam->targetCharacter)
                fly->GetTransform().LookAt(GameCam->targetCharacter->GetTransform().Position());
        }
        // This also stops the hero: CheckPoints then skips the stick and the keyboard and sets his
        // axes to zero.
        GameState::Current().SetCanUseDPad(false);
        platform::Input::SetCursorLocked(false);
    }
}

void UIManager::ToggleGameMenu() {
    if (Notebook && Notebook->IsShowing())
        HideGameMenu(true);
    else
        ShowGameMenu();
}

void UIManager::ShowGameMenu() {
    // A menu reopened within the delay must not have the HUD slide in over it.
    Cancel(&UIManager::ShowGamePanel);
    if (Notebook) Notebook->Show();
    if (GamePanel) GamePanel->Hide();
}

void UIManager::HideGameMenu(bool showGamePanel) {
    if (Notebook) Notebook->Hide();
    // The HUD returns after a quarter second, a delay ShowGameMenu can still cancel. With false it
    // stays hidden until something else shows it.
    if (showGamePanel) Schedule(&UIManager::ShowGamePanel, 0.25f);
}

void UIManager::ShowGamePanel() {
    if (GamePanel) GamePanel->Show();
}

void UIManager::ExitToMainMenu() {
    // With no BlackOutScreen in the scene this does nothing.
    if (BlackOutScreen* screen = platform::FindObjectOfType<BlackOutScreen>()) screen->FadeIn("StartScreen");
}

void UIManager::EndCameraPath() {
    if (BlackOutScreen* screen = platform::FindObjectOfType<BlackOutScreen>()) screen->FadeIn();
    // Scheduled whether or not a BlackOutScreen was found, so the hero can move again even in a
    // scene without one.
    Schedule(&UIManager::FadeOut, 1);
}

void UIManager::FadeOut() {
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = true;
    platform::Camera* main = platform::Camera::Main();
    // The camera is looked up through the main camera rather than the GameCam reference. It is
    // placed behind the hero before the fade-out is requested, so the jump comes before the
    // picture returns.
    if (::GameCam* cam = main ? main->GetComponent<::GameCam>() : nullptr) {
        cam->AutoMove = false;
        cam->GetTransform().SetPosition(cam->GetCharacterCamPosition());
    }
    if (BlackOutScreen* screen = platform::FindObjectOfType<BlackOutScreen>()) screen->FadeOut();
}
