#pragma once
// What the autoplay bot does for the treasure grid, as a diligent player: it drives
// through the keys on the road, opens boxes while the grid has keys, watches the advert
// for three more keys when one is ready (otherwise it declines), and closes with OK.
#include <optional>
#include <string>

class GameManager;
class OpenBoxCtrl;

namespace app {

// None when the grid is not shown; an empty name while the grid is busy (preview,
// shuffle, an answer awaited or closing); otherwise the widget to tap.
std::optional<std::string> TreasureGridTap(const OpenBoxCtrl* grid);

// The sideways position of the nearest key still on the road between fromZ and toZ.
std::optional<float> KeyAheadX(const GameManager& game, float fromZ, float toZ);

}  // namespace app
