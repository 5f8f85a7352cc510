/*
 * Writes a console warning once per process; the static flag is shared by both derived pages.
 */
#include "luckydraw/LuckyDrawGamePanel.h"

#include "platform/engine/Console.h"

void LuckyDrawGamePanel::ResetGame() {
    if (s_Warned) return;
    s_Warned = true;
    engine::Console::Warning("lucky draw: the " + gameName +
                             " is a placeholder in this build; its page only says so (the menu and the way home work)");
}
