/*
 * Plays a Mixer through an SDL device that asks for stereo float samples by callback. SDL runs
 * that callback on its own thread, and it reaches the Mixer through a reference, so the Mixer must
 * outlive this object.
 */
#include "frontend/sdl_audio_output.h"

#include <SDL.h>

namespace cs {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Mixer& mixer, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(std::string("no sound device (") + SDL_GetError() + "): playing silently");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(mixer));
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    // SDL keeps this raw pointer; handing the unique_ptr to the caller leaves the object at the
    // same address.
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        log.Write(std::string("no sound device (") + SDL_GetError() + "): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so sound starts only here.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A frame is two floats, so 8192 bytes ask for 1024 frames.
    out->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace cs
