#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Log.h"

namespace Platform {
namespace {

SDL_AudioDeviceID g_device = 0;

// Runs on SDL's audio thread.
void Pull(void* /*user*/, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    const size_t samples = static_cast<size_t>(len) / sizeof(float);
    Engine::SoftwareMixer::Default().Render(out, samples / Engine::SoftwareMixer::kChannels);
    // Layered sounds may add up past full scale; the card gets a clean limit
    // instead of whatever its converter does with it.
    for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

// ALSA prints a line for every step of its search for a card that is not
// there (eight on a machine without one) before SDL gives up and the game says
// once that it plays silently. Its error handler is set quiet while the device
// is probed and put back afterwards. SDL loads ALSA at run time, so it is
// looked up the same way here: a build without ALSA simply has nothing to quiet.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
    QuietAlsa() {
        library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!library_) return;
        setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&QuietAlsaError);
    }
    ~QuietAlsa() {
        // A null handler is ALSA's own, which prints to stderr again. The
        // library stays loaded: SDL holds it from here on.
        if (setHandler_) setHandler_(nullptr);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

bool AudioDevice::Open(std::string* problem) {
    if (g_device) return true;
    auto report = [problem](const std::string& text) {
        if (problem)
            *problem = text;
        else
            Engine::Log::Warning(text);
    };
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report(std::string("No sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Engine::SoftwareMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Engine::SoftwareMixer::kChannels;
    want.samples = 512;  // about 11 ms
    want.callback = Pull;
    SDL_AudioSpec have{};
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!g_device) {
        report(std::string("No sound device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Engine::SoftwareMixer::Default().SetDeviceAttached(true);
    // A program that ends without Close must not leave SDL's thread pulling
    // from a mixer that is being torn down: the mixer was made before this
    // is registered, so this runs before it goes.
    static const bool closesAtExit = (std::atexit(Close), true);
    (void)closesAtExit;
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (!g_device) return;
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    Engine::SoftwareMixer::Default().SetDeviceAttached(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return g_device != 0; }

}  // namespace Platform
