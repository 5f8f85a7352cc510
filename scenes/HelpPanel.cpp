// The help panel: how the game plays, the terms page, and the way back.
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneKit.h"
#include "ui/MainMenu.h"

namespace scenes {

// Fills the panel's body and stores the panel and terms button in the menu, which can then reach
// them.
void BuildHelpPanel(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& panel = FramedPanel(canvas, kHelpPanelName, "How to play");
    engine::GameObject& body = PanelBody(panel);
    const char* lines[] = {"Drag to steer the sweeper.", "Push the props into the gate:", "enough of them open it.",
                           "Three gates make a level.", "Collect rewards on the way!"};
    // Five lines, 90 apart, run from 330 down to -30, above the terms button at -150. A sixth
    // would sit at -120 and collide with it.
    float y = 330;
    for (const char* line : lines) {
        engine::Text& text = Label(body, "Help Line", {0, y}, {820, 80}, line, 46);
        Ink(text);
        y -= 90;
    }
    menu.termsBtn2 = &MenuButton(body, "Help Terms Button", {0, -150}, "Terms of service", "blue");
    menu.helpPanel = &panel;
    // The handle is tested at click time, so a click after the menu is gone does nothing.
    const engine::Handle<MainMenu> owner(&menu);
    MenuButton(body, kHelpCloseButtonName, {0, -545}, "OK").onClick.AddListener([owner] {
        if (owner) owner->OnCloseHelp();
    });
}

}  // namespace scenes
