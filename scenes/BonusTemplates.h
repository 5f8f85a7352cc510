#pragma once
// The five power-ups of a road part's power-up spot (index = number - 1): 1 grows the
// vehicle, 2 widens its pusher, 3 adds long side rails, 4 raises the pusher, 5 adds a
// wide scoop. The others attach solid parts to the vehicle's pusher.
#include <array>

#include "platform/engine/Template.h"

namespace scenes {

inline constexpr int kPowerUpCount = 5;

const std::array<engine::Template, kPowerUpCount>& PowerUps();

}  // namespace scenes
