/*
 * Loads theme files and shares one read-only copy of each through a cache keyed by path. A scene
 * field is read through FindIn, which checks the name, builds the path and tries the cache; on a
 * miss it reads the file and Parse checks the JSON and looks up its clips. A failure gives an
 * empty theme and a reason. Only successes are cached, so a failed file is tried again next time,
 * while a loaded one stays for the life of the program.
 */
#include "platform/music/MusicTheme.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/World.h"

namespace platform {

namespace {
// Guards Themes(). FindIn holds it while loading too, so two threads asking for the same path do
// not both parse it.
std::mutex gThemeMutex;
// The map is a local static so that it is built on first use, whatever the order of static
// initialisation.
std::map<std::string, std::shared_ptr<const MusicThemeData>>& Themes() {
    static std::map<std::string, std::shared_ptr<const MusicThemeData>> themes;
    return themes;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A missing key counts as success and adds nothing; Parse itself insists on at least one level.
// The first bad entry ends the read, and Parse then discards the partly filled data.
bool ReadClipList(const nlohmann::json& doc, const char* key, const std::string& dir, const std::string& file,
                  std::vector<AudioClip>& out, std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) return Fail(error, file + ": \"" + key + "\" must be an array of clip names");
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        std::string where = file + ": " + key + "[" + std::to_string(i) + "]: ";
        if (!e.is_string()) return Fail(error, where + "expected a clip name");
        std::string why;
        AudioClip clip = AudioClip::FindIn(dir, e.get<std::string>(), &why);
        if (!clip) return Fail(error, where + why);
        out.push_back(clip);
    }
    return true;
}
}  // namespace

MusicTheme MusicTheme::Parse(const std::string& contentDir, const std::string& text, const std::string& file,
                             std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(error, file + ": a theme file is a JSON object");
        return {};
    }
    // Unknown keys are refused so that a misspelt "fade" is reported rather than silently leaving
    // the default.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "levels" && it.key() != "stingers" && it.key() != "fade" && it.key() != "bar") {
            Fail(error, file + ": unknown key \"" + it.key() + "\"");
            return {};
        }
    auto data = std::make_shared<MusicThemeData>();
    data->Path = file;
    size_t slash = file.find_last_of('/');
    data->Name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    // Cuts at the first dot, not the last, so "music/calm.theme.json" gives the name "calm".
    if (size_t dot = data->Name.find('.'); dot != std::string::npos) data->Name.resize(dot);
    if (!ReadClipList(doc, "levels", contentDir, file, data->Levels, error) ||
        !ReadClipList(doc, "stingers", contentDir, file, data->Stingers, error))
        return {};
    if (data->Levels.empty()) {
        Fail(error, file + ": a theme needs at least one level");
        return {};
    }
    for (const char* key : {"fade", "bar"}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        // A fade of 0 is allowed and means a cut. A bar of 0 is not, because MusicState divides by
        // the bar length.
        if (!it->is_number() || it->get<double>() < 0 ||
            (it->get<double>() == 0 && std::string(key) == "bar")) {
            Fail(error, file + ": \"" + key + "\" must be a positive number of seconds");
            return {};
        }
        (std::string(key) == "fade" ? data->Fade : data->Bar) = it->get<double>();
    }
    // If no positive bar length is set by now, the length of the first level's clip serves as the
    // bar.
    if (data->Bar <= 0) data->Bar = data->Levels[0].Length();
    return MusicTheme(data);
}

MusicTheme MusicTheme::FindIn(const std::string& contentDir, const std::string& asset, std::string* error) {
    // The name is checked before it becomes part of a path.
    if (!IsSafeAssetName(asset)) {
        Fail(error, "\"" + asset + "\" is not a file under assets/");
        return {};
    }
    std::string path = contentDir + "/assets/" + asset;
    // The suffix is 11 characters long, and the size test keeps the subtraction from wrapping.
    // "music/calm" and "music/calm.theme.json" give the same path and so share one cache entry.
    if (path.size() < 11 || path.compare(path.size() - 11, 11, ".theme.json") != 0) path += ".theme.json";
    std::lock_guard lock(gThemeMutex);
    if (auto it = Themes().find(path); it != Themes().end()) return MusicTheme(it->second);
    std::string why;
    auto text = Files::ReadText(path, &why);
    if (!text) {
        Fail(error, "no music theme \"" + asset + "\" (" + why + ")");
        return {};
    }
    MusicTheme theme = Parse(contentDir, *text, path, error);
    if (theme) Themes()[path] = theme.Data();
    return theme;
}

// A null node clears the field without an error. Any other failed lookup leaves it empty and
// reports the reason to the load context. Without a target world, paths start from the current
// directory.
void FieldTraits<MusicTheme>::Read(const DataNode& n, MusicTheme& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = MusicTheme();
        return;
    }
    std::string asset = ReadString(n, ctx);
    std::string error;
    out = MusicTheme::FindIn(ctx.TargetWorld ? ctx.TargetWorld->ContentDir() : ".", asset, &error);
    if (!out) ctx.Fail(error);
}

}  // namespace platform
