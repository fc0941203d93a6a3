/*
 * Finds sound files under a content folder and reads their length and format from the container
 * headers, leaving the samples undecoded. AudioClip::Find and the scene field reader both go
 * through FindIn, which checks the name, looks candidate paths up in a process-wide cache and
 * otherwise has ReadClipInfo pick the WAV or Ogg reader by the first four bytes. Lookups that
 * reach the same path share one ClipInfo, and clip equality compares that pointer. Failures give
 * their reason through the error string and are not cached.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/World.h"

namespace platform {

namespace {

uint32_t U32(const uint8_t* p) {
    // Little-endian. The top byte is widened to unsigned first, as shifting a byte of 128 or more
    // by 24 would not fit an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool ReadWav(std::ifstream& f, const std::string& path, ClipInfo& out, std::string* error) {
    uint8_t head[12];
    if (!f.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) ||
        std::memcmp(head + 8, "WAVE", 4))
        return Fail(error, path + ": not a RIFF WAVE file");
    uint32_t byteRate = 0;
    bool haveFormat = false;
    // Chunks until "data"; its bytes are never read here.
    for (int guard = 0; guard < 64; ++guard) {
        uint8_t ch[8];
        if (!f.read(reinterpret_cast<char*>(ch), 8)) break;
        uint32_t size = U32(ch + 4);
        if (!std::memcmp(ch, "fmt ", 4)) {
            // The subtraction of 16 below is unsigned and would wrap for a shorter chunk.
            if (size < 16) return Fail(error, path + ": short \"fmt \" chunk");
            uint8_t fmt[16];
            if (!f.read(reinterpret_cast<char*>(fmt), 16))
                return Fail(error, path + ": truncated \"fmt \" chunk");
            out.Channels = U16(fmt + 2);
            out.SampleRate = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            haveFormat = true;
            // RIFF chunks are padded to an even length: of 17 declared bytes 16 are already read,
            // so 2 more are skipped.
            f.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (!std::memcmp(ch, "data", 4)) {
            if (!haveFormat || byteRate == 0 || out.Channels <= 0 || out.SampleRate <= 0)
                return Fail(error, path + ": no usable format before the sample data");
            // Stereo 16-bit sound at 44.1 kHz has a byte rate of 176400, so 352800 data bytes last
            // 2 s.
            out.Length = static_cast<double>(size) / byteRate;
            return true;
        } else {
            f.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return Fail(error, path + ": no sample data");
}

bool ReadOgg(std::ifstream& f, const std::string& path, ClipInfo& out, std::string* error) {
    f.seekg(0, std::ios::end);
    std::streamoff size = f.tellg();
    // The lower bound also rejects a failed tellg (-1) and keeps data[26] and the size minus 27
    // below in range; the upper one, 1 GiB, limits what is loaded into memory.
    if (size < 58 || size > (std::streamoff(1) << 30)) return Fail(error, path + ": not a usable Ogg file");
    std::vector<uint8_t> data(static_cast<size_t>(size));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(data.data()), size)) return Fail(error, path + ": cannot read");
    // First page: a single Vorbis identification packet.
    if (std::memcmp(data.data(), "OggS", 4)) return Fail(error, path + ": not an Ogg file");
    size_t segments = data[26];
    // The segment table follows the 27-byte page header with one byte per segment: for one segment
    // the packet starts at 28 and the sample rate at 40.
    size_t packet = 27 + segments;
    if (packet + 16 > data.size() || data[packet] != 1 || std::memcmp(&data[packet + 1], "vorbis", 6))
        return Fail(error, path + ": not Ogg Vorbis");
    out.Channels = data[packet + 11];
    out.SampleRate = static_cast<int>(U32(&data[packet + 12]));
    if (out.Channels <= 0 || out.SampleRate <= 0) return Fail(error, path + ": bad Vorbis header");
    // The last page's granule position is the total number of samples per channel.
    for (size_t i = data.size() - 27 + 1; i-- > 0;) {
        // The scan runs backwards from the last place where a 27-byte header fits, so the first
        // match is the page nearest the end.
        if (std::memcmp(&data[i], "OggS", 4)) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b)
            granule = (granule << 8) | data[i + 6 + static_cast<size_t>(b)];
        // All ones marks a page on which no packet ends, so the search goes on to an earlier page.
        if (granule == ~uint64_t(0)) continue;
        out.Length = static_cast<double>(granule) / out.SampleRate;
        return true;
    }
    return Fail(error, path + ": no final Ogg page");
}

std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

bool HasExtension(const std::string& asset, const char* ext) {
    size_t n = std::strlen(ext);
    return asset.size() > n && asset.compare(asset.size() - n, n, ext) == 0;
}

std::mutex gCacheMutex;
std::map<std::string, std::shared_ptr<const ClipInfo>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipInfo>> cache;
    return cache;
}

}  // namespace

bool ReadClipInfo(const std::string& path, ClipInfo& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot open " + path);
    // Zeroed so that a file shorter than four bytes matches neither signature.
    char magic[4] = {};
    f.read(magic, 4);
    f.seekg(0);
    out.Path = path;
    out.Name = Stem(path);
    if (!std::memcmp(magic, "RIFF", 4)) return ReadWav(f, path, out, error);
    if (!std::memcmp(magic, "OggS", 4)) return ReadOgg(f, path, out, error);
    return Fail(error, path + ": neither WAV nor Ogg");
}

bool IsSafeAssetName(const std::string& asset) {
    return !asset.empty() && asset[0] != '/' && asset.find('\\') == std::string::npos &&
           asset.find("..") == std::string::npos;
}

const std::string& AudioClip::Name() const {
    // Name returns a reference, so an empty clip needs a string that outlives the call.
    static const std::string none;
    return info_ ? info_->Name : none;
}

AudioClip AudioClip::Find(const std::string& asset, std::string* error) {
    World* w = World::Current();
    if (!w) {
        if (error) *error = "no world";
        return {};
    }
    return FindIn(w->ContentDir(), asset, error);
}

AudioClip AudioClip::FindIn(const std::string& contentDir, const std::string& asset, std::string* error) {
    if (!IsSafeAssetName(asset)) {
        if (error) *error = "\"" + asset + "\" is not a file under assets/";
        return {};
    }
    std::vector<std::string> candidates;
    std::string base = contentDir + "/assets/" + asset;
    if (HasExtension(asset, ".wav") || HasExtension(asset, ".ogg"))
        candidates.push_back(base);
    else
        candidates = {base + ".wav", base + ".ogg"};
    // Held through the file read as well, so two threads asking for the same new clip cannot both
    // load it.
    std::lock_guard lock(gCacheMutex);
    for (const std::string& path : candidates) {
        if (auto it = Cache().find(path); it != Cache().end()) return AudioClip(it->second);
        std::ifstream probe(path, std::ios::binary);
        if (!probe) continue;
        auto info = std::make_shared<ClipInfo>();
        // The first candidate that opens decides: a .wav that cannot be parsed ends the search
        // without trying the .ogg.
        if (!ReadClipInfo(path, *info, error)) return {};
        Cache()[path] = info;
        return AudioClip(info);
    }
    if (error) *error = "no audio clip \"" + asset + "\" (WAV or OGG) under assets/";
    return {};
}

// A null node means no clip and is accepted; a name that finds nothing fails the load with
// FindIn's reason.
void FieldTraits<AudioClip>::Read(const DataNode& n, AudioClip& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = AudioClip();
        return;
    }
    std::string asset = ReadString(n, ctx);
    std::string error;
    std::string dir = ctx.TargetWorld ? ctx.TargetWorld->ContentDir() : std::string(".");
    out = AudioClip::FindIn(dir, asset, &error);
    if (!out) ctx.Fail(error);
}

}  // namespace platform
