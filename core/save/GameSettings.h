// GameSettings: the settings page's three switches, read at every level start and written whenever
// one changes. Kept in "/gamesettings.txt" in the data folder.
#pragma once

#include <optional>
#include <string>

class GameSettings {
public:
    bool StreamingEnabled = true;     // shown and saved; no other effect
    bool SwipeToRotateCamera = true;  // horizontal swipes turn the camera
    bool ShadowsEnabled = true;       // props and characters cast shadows

    // Empty until the first level start loads it.
    static std::optional<GameSettings> Current;

    // Current = the file's record; a missing or unreadable file gives the defaults, which are written
    // (an unreadable one is first moved aside, and why it could not be read is logged).
    static void Load();
    // Writes Current, atomically; when it cannot, the reason is logged.
    static void Save();
    static std::string FilePath();
    static void ResetStatics();

    bool operator==(const GameSettings&) const = default;
};
