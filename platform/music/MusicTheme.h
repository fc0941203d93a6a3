// MusicTheme: an adaptive-music theme file under assets/music/, read when a scene names it.
//
//   {"levels": ["music/theme-level1", "music/theme-level2", "music/theme-level3"],
//    "stingers": ["music/theme-stinger1", "music/theme-stinger2"],
//    "fade": 2.0, "bar": 4.0}
//
// "levels" are the stems of intensity levels 1, 2, 3, ... (they play in step and loop), "stingers"
// the phrases played over them by number from 1, "fade" the slowest cross-fade in seconds (at
// urgency 0), "bar" the musical bar that a change waiting for a rendezvous lands on (default: the
// first stem's length). A scene names a theme as "music/theme" or "music/theme.theme.json".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/TypeInfo.h"

namespace platform {

struct MusicThemeData {
    std::string Name;
    std::string Path;
    std::vector<AudioClip> Levels;
    std::vector<AudioClip> Stingers;
    double Fade = 2.0;
    double Bar = 0;
};

class MusicTheme {
public:
    MusicTheme() = default;
    explicit MusicTheme(std::shared_ptr<const MusicThemeData> data) : data_(std::move(data)) {}

    // Loaded themes are shared for the process.
    static MusicTheme FindIn(const std::string& contentDir, const std::string& asset, std::string* error);
    // From the text of a theme file; clip names are looked up under contentDir/assets.
    static MusicTheme Parse(const std::string& contentDir, const std::string& text, const std::string& file,
                            std::string* error);

    explicit operator bool() const { return data_ != nullptr; }
    const std::shared_ptr<const MusicThemeData>& Data() const { return data_; }

private:
    std::shared_ptr<const MusicThemeData> data_;
};

template <>
struct FieldTraits<MusicTheme> {
    static void Read(const DataNode& n, MusicTheme& out, LoadContext& ctx);
    static void Copy(const MusicTheme& s, MusicTheme& d, const CloneMap&) { d = s; }
    static std::string Kind() { return "music theme, a file name under assets/ or null"; }
    static void Show(const MusicTheme& v, std::string& out) {
        if (v)
            ShowString(v.Data()->Name, out);
        else
            out += "null";
    }
};

}  // namespace platform
