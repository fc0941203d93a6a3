// GamePanel: the HUD container. It slides the stick, the action-button pad, the status panel, the
// selectors, the battery gauge, the compass and the camera buttons off the screen and back, and
// decides point by point whether a touch lands on a camera button or the shown action button and
// what that touch does to the hero.
// Reads from the scene: DPad, ButtonPad, StatusPanel, ZoomSliderAnimatedUI, CameraLeft,
// CameraRight, BatteryBugGuage; the two selectors among its descendants; the scene's Compass.
// Offers: Show, Hide, IsShowing and CheckPoint.
#pragma once

#include <array>

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class BaseCharacter;
class BatteryBugGuage;
class ButtonPad;
class Compass;
class CustomButton;
class DPad;
class DuveruRecticle;
class Recticle;
class StatusPanel;
namespace platform {
class RectTransform;
}

class GamePanel final : public platform::Component {
public:
    platform::Ref<::DPad> DPad;
    platform::Ref<::ButtonPad> ButtonPad;
    platform::Ref<::StatusPanel> StatusPanel;
    platform::Ref<AnimatedUIElement> ZoomSliderAnimatedUI;
    platform::Ref<AnimatedUIElement> CameraLeft;
    platform::Ref<AnimatedUIElement> CameraRight;
    platform::Ref<::BatteryBugGuage> BatteryBugGuage;
    platform::Ref<platform::RectTransform> cameraLeftRect;
    platform::Ref<platform::RectTransform> cameraRightRect;
    platform::Ref<Recticle> AmmoRecticle;
    platform::Ref<::DuveruRecticle> DuveruRecticle;
    platform::Ref<Compass> compass;

    // The scene's HUD: the one the current UI manager holds, or none.
    static GamePanel* Current();

    bool IsShowing() const { return isShowing; }
    void Show();
    void Hide();
    // True when a camera button or the shown action button claims the point.
    bool CheckPoint(platform::Vec2 point);
    // The action and camera buttons take no point: the chat button is up, a conversation runs, the
    // notebook is open or the hero is dead (or missing).
    bool RefusesPoints() const;

    // Named calls.
    void DuveruCheck();
    void MaybeHideCameraButtons();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<GamePanel>& t);

private:
    float HudSlideWidths() const;
    // Makes the nearest living character of the other side the hero's target when he has none.
    static void AutoTarget(BaseCharacter& hero, float forward, float radius);
    static bool SwipeMode();

    bool isShowing = false;
    // The left button's corners as last written to the log: they are written again only when they
    // change, not for every point of every frame.
    std::array<platform::Vec3, 4> loggedCorners{};
    bool cornersLogged = false;
};
