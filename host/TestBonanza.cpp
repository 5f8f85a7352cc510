/*
 * Wires each button to the cash-out event of its row and records what comes back. An answer may
 * arrive after the panel is gone, so the callbacks hold handles and test them instead of using a
 * bare pointer.
 */
#include "host/TestBonanza.h"

#include <fmt/format.h>

#include "host/BonanzaSDK.h"
#include "platform/engine/Button.h"
#include "platform/engine/Console.h"

void TestBonanza::Start() {
    const engine::Handle<TestBonanza> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // An empty slot is skipped but still counts, so the button at index 4 launches row 5
        // either way.
        if (!buttons[i]) continue;
        const int id = kFirstId + static_cast<int>(i);
        buttons[i]->onClick.AddListener([self, id] {
            if (self) self->Launch(id);
        });
    }
}

void TestBonanza::Launch(int id) {
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return;
    const engine::Handle<TestBonanza> self(this);
    sdk->LaunchEvent(id, [self, id](bool ok, const std::optional<RewardInCustomEvent>& reward) {
        const std::string line = fmt::format("{} {} {} {}", Label(id), ok ? "ok" : "failed",
                                             reward ? reward->RewardType : 0, reward ? reward->RewardContent : "");
        engine::Console::Log(line);
        if (self) self->answers.push_back(line);
        if (ok) {
            // The facade is looked up again because it may have gone while the answer was pending.
            if (BonanzaSDK* facade = BonanzaSDK::Instance()) facade->UpdateUserInfo(nullptr);
        }
    });
}
