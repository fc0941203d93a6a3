#include "core/save/GameSettings.h"

#include <cassert>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

std::optional<GameSettings> GameSettings::Current;

std::string GameSettings::FilePath() {
    return savefiles::Path("/gamesettings.txt");
}

void GameSettings::Load() {
    std::string path = FilePath();
    if (platform::Files::Exists(path)) {
        if (std::optional<std::vector<uint8_t>> bytes = platform::Files::ReadAll(path)) {
            if (std::optional<GameSettings> settings = SaveCodec::ReadGameSettings(*bytes)) {
                Current = *settings;
                return;
            }
        }
    }
    // An unreadable file is replaced like a missing one.
    platform::Log::Info("GAME SETTINGS FILE NOT FOUND");
    Current = GameSettings();
    Save();
}

void GameSettings::Save() {
    assert(Current && "GameSettings::Save before Load");
    if (!Current) return;
    platform::Log::Info("SAVING GAME SETTINGS");
    savefiles::Write(FilePath(), SaveCodec::Write(*Current));
}

void GameSettings::ResetStatics() {
    Current.reset();
}
