/*
 * Holds one file-local set of flags that callers share by reference, so a reset shows through
 * every reference already handed out.
 */
#include "core/flow/GameState.h"

namespace {
GameState gCurrent;
}  // namespace

GameState& GameState::Current() {
    return gCurrent;
}
void GameState::SetCurrent(const GameState& state) {
    gCurrent = state;
}
void GameState::ResetStatics() {
    gCurrent = GameState();
}
void GameState::LoadDefaultState() {
    *this = GameState();
}
