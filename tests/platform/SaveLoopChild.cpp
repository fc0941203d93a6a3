// vovo_save_loop: a copy of the game's saving alone, for the tests that kill it or run two copies on
// one data folder (SaveKillTest.cpp).
//
//   vovo_save_loop DIR loop    starts on DIR as the game does (leftover temporary files removed),
//                              reads the four records, prints "ready <version>", then saves them again
//                              and again with the next version until SIGTERM; prints "last <version>"
//                              once everything is on disk.
//   vovo_save_loop DIR start   starts on DIR and prints the version it read.
//
// Each pass saves the scene, inventory and save records as one batch, as a checkpoint does, then the
// settings. The version is the save record's x, the inventory's money, the scene record's
// conversation index, and its low three bits the three settings.
#include <csignal>
#include <cstdio>
#include <string>

#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "platform/core/Files.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void Stop(int) {
    gStop = 1;
}

int StoredVersion() {
    int version = 0;
    if (auto save = SaveState::LoadSaveState()) version = static_cast<int>(save->LastPosition.x);
    // Read the others too: a damaged one is set aside and logged, which the tests look for.
    InventoryState::LoadInventoryState();
    SceneState::LoadSceneState("HighSchool_Zone1");
    GameSettings::Load();
    return version;
}

void SaveAll(int version) {
    {
        savefiles::Batch checkpoint;
        SceneState scene;
        scene.SceneName = "HighSchool_Zone1";
        scene.PlayedOpeningPath = true;
        scene.CurrentConversationIndex = version;
        SceneState::Save(scene);
        InventoryState inventory;
        inventory.MoneyBalance = static_cast<float>(version);
        InventoryState::SaveInventoryState(inventory);
        SaveState save;
        save.LastSceneName = "HighSchool_Zone1";
        save.LastPosition = SVector3{static_cast<float>(version), 0, 0};
        SaveState::SaveSaveState(save);
    }
    GameSettings::Current = GameSettings();
    GameSettings::Current->StreamingEnabled = version & 1;
    GameSettings::Current->SwipeToRotateCamera = version & 2;
    GameSettings::Current->ShadowsEnabled = version & 4;
    GameSettings::Save();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: vovo_save_loop DIR loop|start\n", stderr);
        return 2;
    }
    platform::Files::SetDataPath(argv[1]);
    std::string mode = argv[2];
    int version = StoredVersion();
    if (mode == "start") {
        platform::Files::Flush();
        std::printf("version %d\n", version);
        return 0;
    }
    std::signal(SIGTERM, Stop);
    std::printf("ready %d\n", version);
    std::fflush(stdout);
    while (!gStop) {
        SaveAll(++version);
        platform::Files::Flush();
    }
    platform::Files::Flush();
    std::printf("last %d\n", version);
    return 0;
}
