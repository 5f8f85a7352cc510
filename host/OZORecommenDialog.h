#pragma once
// Tells the host's recommend dialog when the game is in the foreground (at start, on
// every regained focus, and by a heartbeat every 10 seconds) and, once per start, asks
// whether this start came through the dialog. A component on its own scene object
// "OZORecommenDialog", made on first use and kept across scene loads.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class OZORecommenDialog : public engine::Component {
public:
    static constexpr const char* kObjectName = "OZORecommenDialog";
    static constexpr double kHeartBeatIntervalSeconds = 10;

    static OZORecommenDialog& Instance();

    std::function<void()> OnEnterGameByRecommenDialog;

    void Init(std::function<void()> onEnterGameByRecommenDialog, bool enableLog, const std::string& protocolIDFor103);
    engine::Routine HeartBeatLoop();

    void Start() override;
    void OnApplicationFocus(bool focused) override;
};
