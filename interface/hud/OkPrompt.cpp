#include "interface/hud/OkPrompt.h"

#include "interface/map/LevelMap.h"
#include "platform/core/World.h"

namespace {
void OpenVentScreen() {
    if (LevelMap* map = platform::FindObjectOfType<LevelMap>()) {
        map->Show();
        map->ShowVentUI();
    }
}
}  // namespace

void OkPrompt::Show(bool newVent) {
    shownForNewVent = newVent;
    if (newVent)
        isShowing = true;
    else
        OpenVentScreen();
}

void OkPrompt::OkPress() {
    isShowing = false;
    OpenVentScreen();
}
