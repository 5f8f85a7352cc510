#pragma once
// The game's sound effects and music, synthesised when first loaded and shared after:
// one clip for each effect the sound manager plays and the looping background music.
// Scene builders hand these to the sound manager's and the music's audio sources.
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace scenes {

struct GameSounds {
    std::shared_ptr<engine::AudioClip> propsHitSound;
    std::shared_ptr<engine::AudioClip> bonusSound;
    std::shared_ptr<engine::AudioClip> stageCompleteSound;
    std::shared_ptr<engine::AudioClip> levelCompleteSound;
    std::shared_ptr<engine::AudioClip> lostSound;
    std::shared_ptr<engine::AudioClip> confettiSound;
    std::shared_ptr<engine::AudioClip> btnClickSound;
    std::shared_ptr<engine::AudioClip> brokenPigSound;
    std::shared_ptr<engine::AudioClip> failGameSound;
    std::shared_ptr<engine::AudioClip> openBoxSound;
    std::shared_ptr<engine::AudioClip> pushGoldSound;
    std::shared_ptr<engine::AudioClip> unlockSound;
    std::shared_ptr<engine::AudioClip> coinFly;
    std::shared_ptr<engine::AudioClip> treasureBox;
    std::shared_ptr<engine::AudioClip> music;  // loops

    // The first call synthesises every clip (a few tens of milliseconds); later calls
    // return the same set.
    static const GameSounds& Load();
    // Every clip, for checks over all of them.
    std::vector<std::shared_ptr<engine::AudioClip>> all() const;
};

}  // namespace scenes
