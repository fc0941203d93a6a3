/*
 * One delayed call carries the game back to the title scene.
 */
#include "core/flow/Credits.h"

#include "platform/core/Services.h"

void Credits::OnStart() {
    Schedule(&Credits::LoadStartScreen, 8);
}

void Credits::LoadStartScreen() {
    platform::Scenes::Load("StartScreen");
}
