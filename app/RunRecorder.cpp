/*
 * Turns input events into entries stamped with the engine's current frame count, appended in the
 * order of the calls. Until Attach supplies the engine, the On methods drop what they are given,
 * as there is no frame to stamp. Entries stay in memory until Save adds the frame total and writes
 * the recording.
 */
#include "app/RunRecorder.h"

#include <nlohmann/json.hpp>

#include "app/InputTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

void RunRecorder::SnapshotStore(const engine::KeyValueStore& store) {
    // All() is called twice, so it must return a reference to the same container for the two
    // iterators to form one range.
    recording_.store = {store.All().begin(), store.All().end()};
}

void RunRecorder::Attach(const engine::Engine& engine, const engine::PointerInput& input) {
    // Only the addresses are kept, so both objects must outlive the last On call.
    engine_ = &engine;
    input_ = &input;
}

void RunRecorder::OnPointer(const render::PointerRouter& router, engine::PointerInput::Phase phase, engine::Vector2 at,
                            bool fromScript) {
    if (!engine_) return;
    RecordedInput input;
    input.frame = engine_->frameCount();
    input.fromScript = fromScript;
    input.position = at;
    using Phase = engine::PointerInput::Phase;
    input.kind = phase == Phase::Down   ? RecordedInput::Kind::Down
                 : phase == Phase::Move ? RecordedInput::Kind::Move
                                        : RecordedInput::Kind::Up;
    // Only a press records its target, because that is where RunReplayer compares it.
    if (phase == Phase::Down) input.target = PressTarget(router, *input_, at);
    recording_.inputs.push_back(std::move(input));
}

void RunRecorder::OnKey(const std::string& key) {
    if (!engine_) return;
    RecordedInput input;
    input.frame = engine_->frameCount();
    input.kind = RecordedInput::Kind::Key;
    input.key = key;
    recording_.inputs.push_back(std::move(input));
}

void RunRecorder::OnHost(const nlohmann::json& fragment) {
    if (!engine_) return;
    RecordedInput input;
    input.frame = engine_->frameCount();
    input.kind = RecordedInput::Kind::Host;
    // Marked as the script's, so that the replay applies it in the pass before the bot.
    input.fromScript = true;
    input.host = fragment;
    recording_.inputs.push_back(std::move(input));
}

void RunRecorder::OnApp(engine::AppLifecycle::Event event, bool fromScript) {
    if (!engine_) return;
    RecordedInput input;
    input.frame = engine_->frameCount();
    input.kind = RecordedInput::Kind::App;
    input.fromScript = fromScript;
    input.app = event;
    recording_.inputs.push_back(std::move(input));
}

void RunRecorder::Save(const std::filesystem::path& file, uint64_t frames) {
    recording_.frames = frames;
    recording_.Save(file);
}

}  // namespace app
