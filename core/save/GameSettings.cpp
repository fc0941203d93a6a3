/*
 * Loads the settings record into Current and writes it back. Load has to run before Save, which
 * asserts on an empty Current and, with asserts off, returns without writing. When no record can
 * be read, Load puts the defaults in Current and saves them at once, so Current holds a value
 * whenever Load returns.
 */
#include "core/save/GameSettings.h"

#include <cassert>

#include "core/save/RecordChecks.h"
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
    std::string error;
    // A path already given up counts as missing, so it is not read again and the defaults apply.
    platform::Files::Kind kind =
        savefiles::GivenUp(path) ? platform::Files::Kind::Missing : platform::Files::KindOf(path);
    if (kind == platform::Files::Kind::File) {
        // The size is tested before the read, so an oversized file is never taken into memory.
        if (std::optional<uintmax_t> size =
                savefiles::LargerThan(path, recordchecks::kMaxGameSettingsBytes)) {
            error = path + ": " + recordchecks::TooLarge(*size, recordchecks::kMaxGameSettingsBytes);
        } else if (std::optional<std::vector<uint8_t>> bytes = platform::Files::ReadAll(path, &error)) {
            if (std::optional<GameSettings> settings = SaveCodec::ReadGameSettings(*bytes, &error)) {
                Current = *settings;
                return;
            }
            error = path + ": " + error;
        }
        // The damaged bytes are kept before the defaults replace them.
        savefiles::SetAside(path);
    } else if (kind != platform::Files::Kind::Missing) {
        // What stands at the path is not a plain file; this read is made for the reason it leaves
        // in error, and its result is dropped.
        platform::Files::ReadAll(path, &error);
        savefiles::GiveUp(path);
    }
    // An unreadable file is replaced like a missing one.
    platform::Log::Debug("GAME SETTINGS FILE NOT FOUND");
    if (!error.empty()) platform::Log::Error("The game settings could not be read: " + error);
    Current = GameSettings();
    Save();
}

void GameSettings::Save() {
    assert(Current && "GameSettings::Save before Load");
    if (!Current) return;
    platform::Log::Debug("SAVING GAME SETTINGS");
    savefiles::Write(FilePath(), SaveCodec::Write(*Current));
}

void GameSettings::ResetStatics() {
    Current.reset();
}
