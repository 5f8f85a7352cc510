// The stamina panel: the countdown to the next refill, the video refill and the way back.
#include "core/GameManager.h"
#include "economy/TiliPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneKit.h"

namespace scenes {

// The TiliPanel component sits on the panel object, while the text and the buttons it points to
// are children of the body. Both buttons are assigned before BindButtons runs, and the game gets
// its pointer last, when the component is wired.
void BuildTiliPanel(engine::GameObject& canvas, GameManager& game) {
    engine::GameObject& panel = FramedPanel(canvas, kTiliPanelName, "Out of energy", {920, 1000});
    engine::GameObject& body = PanelBody(panel);
    auto& tili = panel.AddComponent<TiliPanel>();
    engine::Text& note = Label(body, "Tili Note", {0, 250}, {820, 100}, "Energy refills by 10 every hour", 44);
    Ink(note);
    // Starts empty: only the place, size and colour of the countdown are set here, and TiliPanel
    // gets the label to write into.
    tili.refreshTiliText = &Label(body, "Refresh Tili Text", {0, 120}, {820, 110}, "", 64);
    tili.refreshTiliText->color = {0.77f, 0.23f, 0.25f, 1};
    tili.adBtn = &MenuButton(body, kTiliVideoButtonName, {0, 0}, "+10: watch a video", "orange", {640, 150});
    tili.closeBtn = &MenuButton(body, "Tili Close Button", {0, -190}, "Later", "grey");
    tili.BindButtons();
    game.tiliPanel = &tili;
}

}  // namespace scenes
