#pragma once
// The lucky-draw scene's sound effects, synthesised like the game's (GameSounds): the
// jackpot and plain win, the slot lever, the wheel's start, turning and stop, and the
// scratch card's pop-up. Loading describes the clips; Synthesise() makes their samples.
#include <functional>
#include <memory>
#include <vector>

#include "scenes/GameSounds.h"

namespace scenes {

struct LuckyDrawSounds {
    std::shared_ptr<engine::AudioClip> jacketPot;
    std::shared_ptr<engine::AudioClip> unJacketPot;
    std::shared_ptr<engine::AudioClip> slot;
    std::shared_ptr<engine::AudioClip> spin;
    std::shared_ptr<engine::AudioClip> spinStart;
    std::shared_ptr<engine::AudioClip> spinStop;
    std::shared_ptr<engine::AudioClip> popGGKPanel;

    static const LuckyDrawSounds& Load();
    // As GameSounds::Synthesise; any thread.
    void Synthesise(const std::function<bool()>& stop = {}) const { bank.Synthesise(stop); }
    std::vector<std::shared_ptr<engine::AudioClip>> all() const;

    GameSounds bank;  // holds the recipes
};

}  // namespace scenes
