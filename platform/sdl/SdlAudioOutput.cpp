#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kRate = 48000;
constexpr int kChunkFrames = 1024;

// The ALSA library prints its own complaints straight to stderr ("ALSA lib ... cannot find card"),
// a dozen lines on a machine without a sound card, before SDL reports the one failure we say
// ourselves. Its lines go to the debug log instead. SDL loads the library at run time, so it is
// reached the same way here (no link to it); the handle is kept for good, so the handler stays.
void AlsaLine(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug(std::string("ALSA lib ") + (file ? file : "") + ":" + std::to_string(line) + ":(" +
               (function ? function : "") + ") " + text +
               (err ? std::string(": ") + std::strerror(err) : ""));
}

void RouteAlsaLinesToTheDebugLog() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&AlsaLine);
}

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(std::shared_ptr<AudioEngine> engine) : engine_(std::move(engine)) {}

    bool Open(std::string* error) {
        RouteAlsaLinesToTheDebugLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        subsystem_ = true;
        Mix_Init(MIX_INIT_OGG);
        // Float stereo at our rate exactly, so decoded clips and the hook's stream need no conversion.
        if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr, 0) != 0) {
            *error = std::string("cannot open the audio device: ") + Mix_GetError();
            return false;
        }
        open_ = true;
        Mix_HookMusic(&SdlAudioOutput::Fill, this);
        return true;
    }

    ~SdlAudioOutput() override {
        if (open_) {
            // Returns once the audio thread is out of the hook.
            Mix_HookMusic(nullptr, nullptr);
            Mix_CloseAudio();
        }
        if (subsystem_) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    int Rate() const override { return kRate; }

    std::shared_ptr<const PcmBuffer> Decode(const ClipInfo& clip) override {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.Path.c_str());
        if (!chunk) return nullptr;
        auto pcm = std::make_shared<PcmBuffer>();
        // alen counts bytes, so dividing by four gives interleaved floats: 8000 bytes become 2000
        // samples, or 1000 stereo frames.
        pcm->Samples.resize(chunk->alen / sizeof(float));
        std::memcpy(pcm->Samples.data(), chunk->abuf, pcm->Samples.size() * sizeof(float));
        Mix_FreeChunk(chunk);
        return pcm;
    }

private:
    static void Fill(void* self, Uint8* stream, int len) {
        auto* out = static_cast<SdlAudioOutput*>(self);
        // len is in bytes and a stereo float frame takes eight, so a buffer of 8192 bytes asks for
        // 1024 frames.
        size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
        std::lock_guard lock(out->engine_->Mutex);
        out->engine_->Render(reinterpret_cast<float*>(stream), frames, kRate);
    }

    std::shared_ptr<AudioEngine> engine_;
    bool subsystem_ = false;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::shared_ptr<AudioEngine> engine, std::string* error) {
    auto out = std::make_unique<SdlAudioOutput>(std::move(engine));
    std::string why;
    if (!out->Open(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return out;
}

}  // namespace platform
