#pragma once
// Writes a run's inputs as a Recording (see there) for `--record`: the launch part is
// filled when the run starts, the store before the first frame, then every press, move
// and release of the mouse and of a script's finger, every key, host and app event, each
// with the frame it was queued before.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/Recording.h"
#include "platform/engine/PointerInput.h"

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine
namespace render {
class PointerRouter;
}

namespace app {

class RunRecorder {
public:
    explicit RunRecorder(Recording launch) : recording_(std::move(launch)) {}

    void SnapshotStore(const engine::KeyValueStore& store);
    void Attach(const engine::Engine& engine, const engine::PointerInput& input);

    void OnPointer(const render::PointerRouter& router, engine::PointerInput::Phase phase, engine::Vector2 at,
                   bool fromScript);
    void OnKey(const std::string& key);
    void OnHost(const nlohmann::json& fragment);
    void OnApp(engine::AppLifecycle::Event event, bool fromScript);

    // Throws std::runtime_error when the file cannot be written.
    void Save(const std::filesystem::path& file, uint64_t frames);

private:
    Recording recording_;
    const engine::Engine* engine_ = nullptr;
    const engine::PointerInput* input_ = nullptr;
};

}  // namespace app
