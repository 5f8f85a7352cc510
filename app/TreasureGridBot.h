#pragma once
// What the autoplay bot does at the treasure grid, as a diligent player: it opens boxes
// while the grid has keys, watches the advert for three more keys when one is ready
// (otherwise it declines), and closes the grid with OK.
#include <optional>
#include <string>

class OpenBoxCtrl;

namespace app {

// None when the grid is not shown; an empty name while the grid is busy (preview,
// shuffle, an answer awaited or closing); otherwise the widget to tap.
std::optional<std::string> TreasureGridTap(const OpenBoxCtrl* grid);

}  // namespace app
