// UIManager: the interface hub of a level. Other components reach the HUD, the notebook, the level
// map, the OK prompt, the quest log, the debug panel and both cameras through it, and each frame it
// turns the input points into hero actions: the stick moves him, held action buttons wind up and
// released ones strike, shoot or stop the gadget beam.
// Reads from the scene: DebugPanel, GamePanel, FreeCam, GameCam, Notebook, LevelMap, OkPrompt,
// QuestLog; the scene's BlackOutScreen. Offers: Current, CheckPoints, the camera turns, the debug
// toggle, the game-menu operations, ExitToMainMenu and EndCameraPath.
#pragma once

#include "core/flow/CurrentInstance.h"

#include <vector>

#include "core/diagnostics/DebugPanel.h"
#include "platform/core/TypeInfo.h"

class BaseCharacter;
class FreeCam;
class GameCam;
class GamePanel;
class LevelMap;
class Notebook;
class OkPrompt;
class QuestLog;

class UIManager final : public platform::Component {
public:
    platform::Ref<::DebugPanel> DebugPanel;
    platform::Ref<::GamePanel> GamePanel;
    platform::Ref<::FreeCam> FreeCam;
    platform::Ref<::GameCam> GameCam;
    platform::Ref<::Notebook> Notebook;
    platform::Ref<::LevelMap> LevelMap;
    platform::Ref<::OkPrompt> OkPrompt;
    platform::Ref<::QuestLog> QuestLog;

    // The scene's manager: the cached one while it lives, else a search of the active scene.
    static UIManager* Current();
    static void SetCurrent(UIManager* manager) { current.Set(manager); }
    static void ResetStatics() { current.Clear(); }

    // Takes the points the controls claim out of the list; the rest are scene taps.
    void CheckPoints(std::vector<platform::Vec2>& points);
    void RotateCameraLeft();
    void RotateCameraRight();
    void ToggleDebugInterface();
    void ToggleGameMenu();
    void ShowGameMenu();
    void HideGameMenu() { HideGameMenu(true); }
    void HideGameMenu(bool showGamePanel);
    void ShowGamePanel();
    void ExitToMainMenu();
    void EndCameraPath();
    void FadeOut();

    void OnStart() override;

    static void Describe(platform::TypeInfo<UIManager>& t);

private:
    void RotateCamera(float degrees);
    // Undoes the held sword, scepter and slingshot wind-ups without a strike or a shot.
    void CancelHeldWindUps(BaseCharacter& hero, bool& slingHeld, bool& swordHeld, bool& scepterHeld);

    static CurrentInstance<UIManager> current;
};
