#pragma once
// The clips of the game's short sound effects, named once: the sound manager plays them,
// and the scene's sound set (scenes/GameSounds) describes them.
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

struct SoundEffectClips {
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

    // Every effect clip, in the order above.
    std::vector<std::shared_ptr<engine::AudioClip>> effects() const {
        return {propsHitSound, bonusSound,     stageCompleteSound, levelCompleteSound, lostSound,     confettiSound,
                btnClickSound, brokenPigSound, failGameSound,      openBoxSound,       pushGoldSound, unlockSound,
                coinFly,       treasureBox};
    }
};
