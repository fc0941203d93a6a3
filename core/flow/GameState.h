// GameState: the process-wide input and camera flags that the touch controls, the camera and the
// debug toggle read and write. Created with its defaults at first use; scene changes keep it.
#pragma once

class GameState {
public:
    static GameState& Current();
    static void SetCurrent(const GameState& state);
    static void ResetStatics();

    bool CanRotateCamera() const { return canRotateCamera_; }
    void SetCanRotateCamera(bool v) { canRotateCamera_ = v; }
    bool CanSwitchToDebug() const { return canSwitchToDebug_; }
    void SetCanSwitchToDebug(bool v) { canSwitchToDebug_ = v; }
    bool CanUseDPad() const { return canUseDPad_; }
    void SetCanUseDPad(bool v) { canUseDPad_ = v; }
    bool IsPlayerSprinting() const { return isPlayerSprinting_; }
    void SetIsPlayerSprinting(bool v) { isPlayerSprinting_ = v; }

    // All four flags back to their defaults.
    void LoadDefaultState();

private:
    bool canRotateCamera_ = true;
    bool canSwitchToDebug_ = true;
    bool canUseDPad_ = true;
    bool isPlayerSprinting_ = false;
};
