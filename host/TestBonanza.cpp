/*
 * Ties each bound button to a launch of its row id and keeps the answer as one text line, in the
 * console and in the answers list.
 */
#include "host/TestBonanza.h"

#include <fmt/format.h>

#include "platform/engine/Button.h"
#include "platform/engine/Console.h"

void TestBonanza::Start() {
    const engine::Handle<TestBonanza> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Button 0 launches row 1 and button 136 row 137; an empty slot is skipped without
        // shifting the later ids.
        const int id = kFirstId + static_cast<int>(i);
        buttons[i]->onClick.AddListener([self, id] {
            if (self) self->Launch(id);
        });
    }
}

void TestBonanza::Launch(int id) {
    if (!launchGrant) return;
    const engine::Handle<TestBonanza> self(this);
    launchGrant(id, [self, id](bool ok, const std::optional<RewardInCustomEvent>& reward) {
        const std::string line = fmt::format("{} {} {} {}", Label(id), ok ? "ok" : "failed",
                                             reward ? reward->RewardType : 0, reward ? reward->RewardContent : "");
        engine::Console::Log(line);
        if (self) self->answers.push_back(line);
    });
}
