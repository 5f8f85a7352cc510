#pragma once
// Plays a Recording's inputs back into a run, each before the frame it was queued
// before, through the same two fingers (a script's, then after the bot the mouse's) so
// the game sees them in the recorded order; app events reach the components as they
// were heard, in the same two passes. A press that hits something other than
// what it hit when recorded stops the replay: the run has diverged.
#include <string>
#include <vector>

#include "app/Recording.h"
#include "platform/render/PointerRouter.h"

namespace engine {
class Engine;
class PointerInput;
}  // namespace engine
namespace hostapp {
class HostApp;
}
namespace render {
class Overlay;
}

namespace app {

class RunReplayer {
public:
    static constexpr int kDivergedExit = 5;

    RunReplayer(const Recording& recording, engine::Engine& engine, engine::PointerInput& input,
                const std::vector<render::Overlay*>* overlays, hostapp::HostApp& host);

    // Before each frame: the script's inputs and host events before the bot moves, the
    // mouse's after.
    void BeforeBot();
    void AfterBot();

    bool diverged() const { return !divergence_.empty(); }
    // "replay diverged at frame 120: ..." once diverged.
    const std::string& divergence() const { return divergence_; }

private:
    void Feed(bool fromScript);
    void Press(render::PointerRouter& finger, const RecordedInput& input);

    const std::vector<RecordedInput>& inputs_;
    engine::Engine& engine_;
    engine::PointerInput& input_;
    hostapp::HostApp& host_;
    render::PointerRouter script_;
    render::PointerRouter mouse_;
    size_t nextScript_ = 0;
    size_t nextMouse_ = 0;
    std::string divergence_;
};

}  // namespace app
