#include "platform/audio/AudioOutput.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Object.h"

namespace audio {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));

// ALSA prints its own lines on stderr for every configuration step that finds no sound
// card, before SDL reports the one failure we turn into a warning. Its error handler is
// set to a silent one, in the copy of the library SDL will load, when that library is
// present; nothing changes without it.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // the page's sound is the browser's: no ALSA
#endif
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
        return true;  // the library stays loaded, so the handler stays set
    }();
    (void)done;
}
}  // namespace

AudioOutput::AudioOutput(const AudioOutputDef& def) : mixer_(def.frequency), aheadFrames_(0) {
    // Has to come before SDL starts its audio, because that is when ALSA looks for a sound card.
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("no sound: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = def.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // The device may open at another rate than the one asked for. SDL converts format and channel
    // count itself, so kBytesPerFrame holds either way.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        // The text is copied before the next SDL call can replace it. The destructor does not run
        // when a constructor throws, so the subsystem is released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no sound device: " + reason);
    }
    // If the device opened at 48000, then 0.08 seconds ahead makes aheadFrames_ 3840.
    mixer_ = Mixer(have.freq);
    aheadFrames_ = static_cast<int>(def.aheadSeconds * have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    if (paused) SDL_ClearQueuedAudio(device_);
}

void AudioOutput::Update() {
    mixer_.SetVoices(sources_.Collect());
    if (paused_) return;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame);
    const int frames = aheadFrames_ - queued;
    if (frames <= 0) return;
    block_.resize(static_cast<size_t>(frames) * kChannels);
    mixer_.Render(block_.data(), frames);
    mixedFrames_ += frames;
    SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

std::vector<WantedVoice> AudioOutput::SourceVoices::Collect() {
    std::vector<WantedVoice> wanted;
    std::unordered_map<const engine::AudioSource*, Known> stillThere;
    for (const engine::AudioSource* source : engine::AudioSource::All()) {
        Known known;
        if (auto found = known_.find(source);
            found != known_.end() && found->second.lifetime.lock() == source->lifetime()) {
            known = found->second;
        } else {
            known = {source->lifetime(), nextId_++};
        }
        // Silent sources are remembered as well, so a source keeps its id across a stop and a new
        // start.
        stillThere.emplace(source, known);
        if (!source->isPlaying()) continue;
        const float gain = source->EffectiveGain();
        if (source->isClipPlaying() && source->clip) {
            wanted.push_back({{known.id, source->clipPlaySequence()}, source->clip, gain, source->loop});
        }
        for (const engine::AudioSource::Voice& voice : source->voices()) {
            wanted.push_back({{known.id, voice.sequence}, voice.clip, gain * voice.volumeScale, false});
        }
    }
    known_ = std::move(stillThere);
    return wanted;
}

}  // namespace audio
