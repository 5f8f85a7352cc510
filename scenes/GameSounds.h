#pragma once
// The game's sound effects and music: one clip for each effect the sound manager plays
// and the looping background music. Scene builders hand these to the sound manager's
// and the music's audio sources. Loading describes the clips (names and lengths, all
// the game needs); their samples are made only by Synthesise(), which a run with a
// sound device calls off the start path, so headless and muted runs never pay for it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/SoundEffectClips.h"
#include "platform/audio/ClipRecipe.h"

namespace engine {
class AudioClip;
}

namespace scenes {

struct GameSounds : SoundEffectClips {
    std::shared_ptr<engine::AudioClip> music;  // loops

    // The first call describes every clip; later calls return the same set.
    static const GameSounds& Load();
    // Makes the samples of every clip not yet made (a few tens of milliseconds), checking
    // `stop` between clips; any thread. Until then a clip plays as silence.
    void Synthesise(const std::function<bool()>& stop = {}) const;
    // Every clip, for checks over all of them.
    std::vector<std::shared_ptr<engine::AudioClip>> all() const;

    // A pending clip of `recipe`, made by Synthesise().
    std::shared_ptr<engine::AudioClip> Add(std::string name, const audio::ClipRecipe& recipe);

private:
    std::vector<std::pair<std::shared_ptr<engine::AudioClip>, audio::ClipRecipe>> recipes_;
};

}  // namespace scenes
