// AudioClip: a sound file under assets/ (WAV or OGG), named by its file name without extension.
// Scene files name a clip by its path under assets/, with or without the extension
// ("sounds/click" finds sounds/click.wav, else sounds/click.ogg). The length comes from the file's
// header, so the headless backend knows when a clip ends without decoding it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/TypeInfo.h"

namespace platform {

struct ClipInfo {
    std::string Name;   // file name without extension
    std::string Path;   // full path on disk
    double Length = 0;  // seconds
    int Channels = 0;
    int SampleRate = 0;
};

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const ClipInfo> info) : info_(std::move(info)) {}

    // A clip by its asset name in the current world's content folder; empty (with the reason in
    // *error) when there is no such readable file.
    static AudioClip Find(const std::string& asset, std::string* error = nullptr);
    // The same for a given content folder. Loaded clips are shared for the process.
    static AudioClip FindIn(const std::string& contentDir, const std::string& asset,
                            std::string* error = nullptr);

    explicit operator bool() const { return info_ != nullptr; }
    bool operator==(const AudioClip& o) const { return info_ == o.info_; }
    const std::string& Name() const;
    double Length() const { return info_ ? info_->Length : 0; }
    const std::shared_ptr<const ClipInfo>& Info() const { return info_; }

private:
    std::shared_ptr<const ClipInfo> info_;
};

// Reads the length and format from a WAV or OGG Vorbis file's headers; false with the reason when
// the file is missing, of another kind or malformed.
bool ReadClipInfo(const std::string& path, ClipInfo& out, std::string* error);

// An asset name that stays inside assets/: relative, no "..", no backslashes.
bool IsSafeAssetName(const std::string& asset);

template <>
struct FieldTraits<AudioClip> {
    static void Read(const DataNode& n, AudioClip& out, LoadContext& ctx);
    static void Copy(const AudioClip& s, AudioClip& d, const CloneMap&) { d = s; }
    static std::string Kind() { return "sound, a file name under assets/ or null"; }
    static void Show(const AudioClip& v, std::string& out) {
        if (v)
            ShowString(v.Name(), out);
        else
            out += "null";
    }
};

}  // namespace platform
