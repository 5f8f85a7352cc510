/*
 * Walks one list of recorded inputs with two cursors, one for the pass before the bot and one for
 * the pass after it, so that an input is delivered by one pass and skipped by the other. Both
 * passes go through Feed, which must run for each frame while the engine's frame count still names
 * that frame. The first mismatch fills the divergence text, and that stops both cursors.
 */
#include "app/RunReplayer.h"

#include <fmt/format.h>

#include "app/InputTarget.h"
#include "app/ScriptRunner.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/Engine.h"
#include "platform/hostapp/HostChange.h"
#include "platform/render/MouseInput.h"

namespace app {

// The inputs are kept by reference, so the recording must outlive the replayer.
RunReplayer::RunReplayer(const Recording& recording, engine::Engine& engine, engine::PointerInput& input,
                         const std::vector<render::Overlay*>* overlays, hostapp::HostApp& host)
    : inputs_(recording.inputs),
      engine_(engine),
      input_(input),
      host_(host),
      script_(input, ScriptRunner::kFinger, overlays),
      mouse_(input, render::MouseInput::kPointerId, overlays) {}

void RunReplayer::BeforeBot() { Feed(true); }
void RunReplayer::AfterBot() { Feed(false); }

void RunReplayer::Feed(bool fromScript) {
    size_t& next = fromScript ? nextScript_ : nextMouse_;
    const uint64_t frame = engine_.frameCount();
    for (; next < inputs_.size() && !diverged(); ++next) {
        const RecordedInput& input = inputs_[next];
        // Skips what belongs to the other pass. Keys count as the later pass's whatever their flag
        // says, so this test lets them through and the next one holds them back from the script
        // pass.
        if (input.fromScript != fromScript && input.kind != RecordedInput::Kind::Key) continue;
        if (input.kind == RecordedInput::Kind::Key && fromScript) continue;
        // The cursor stays on this input for a later frame: at frame 10, entries for 9 and 10 are
        // delivered and one for 11 waits. This relies on the list being in frame order.
        if (input.frame > frame) break;
        render::PointerRouter& finger = fromScript ? script_ : mouse_;
        switch (input.kind) {
            case RecordedInput::Kind::Down:
                Press(finger, input);
                break;
            case RecordedInput::Kind::Move:
                finger.Move(input.position);
                break;
            case RecordedInput::Kind::Up:
                finger.Up(input.position);
                break;
            case RecordedInput::Kind::Key:
                break;  // pausing and quitting change no game state; the frame count ends the run
            case RecordedInput::Kind::Host:
                try {
                    hostapp::HostChange::Parse(input.host).ApplyTo(host_);
                } catch (const std::exception& error) {
                    // An exception here becomes a divergence, which ends the loop through
                    // diverged() instead of escaping into the frame loop.
                    divergence_ =
                        fmt::format("replay diverged at frame {}: a host event cannot apply ({})", frame, error.what());
                }
                break;
            case RecordedInput::Kind::App:
                engine::AppLifecycle::Deliver(engine_, input.app);
                break;
        }
    }
}

void RunReplayer::Press(render::PointerRouter& finger, const RecordedInput& input) {
    // The press is delivered before it is checked, so on a mismatch the game has already received
    // it; only the inputs after it are held back.
    finger.Down(input.position);
    const std::string hit = PressTarget(finger, input_, input.position);
    if (hit == input.target) return;
    const auto name = [](const std::string& target) {
        return target.empty() ? std::string("nothing") : "\"" + target + "\"";
    };
    divergence_ = fmt::format("replay diverged at frame {}: the press at ({}, {}) was aimed at {}, it hits {}",
                              engine_.frameCount(), input.position.x, input.position.y, name(input.target), name(hit));
}

}  // namespace app
