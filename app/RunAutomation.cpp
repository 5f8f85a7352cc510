#include "app/RunAutomation.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/AutoPlayer.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiProbe.h"

namespace app {

RunAutomation::RunAutomation(const LaunchOptions& options) : options_(options) {
    if (!options_.script.empty()) steps_ = LoadScript(options_.script);
}

RunAutomation::~RunAutomation() = default;

const std::vector<render::Overlay*>* RunAutomation::Overlays() const {
    return renderer_ ? &renderer_->overlays() : nullptr;
}

void RunAutomation::Start(engine::Engine& engine, engine::PointerInput& input, hostapp::HostApp& host,
                          render::Renderer* renderer, AutoPlayer* bot) {
    engine_ = &engine;
    bot_ = bot;
    renderer_ = renderer;
    if (!steps_) return;
    ScriptRunner::Def def;
    def.overlays = Overlays();
    def.host = &host;
    def.drawFrame = [this]() -> const render::FrameBuffer& {
        if (renderer_) return renderer_->Draw(*engine_);
        if (!headlessRenderer_) headlessRenderer_ = std::make_unique<render::Renderer>(options_.windowWidth, options_.windowHeight);
        return headlessRenderer_->Draw(*engine_);
    };
    if (bot_) def.beforePress = [this] { bot_->Yield(); };
    script_ = std::make_unique<ScriptRunner>(engine, input, std::move(*steps_), std::move(def));
    steps_.reset();
}

void RunAutomation::BeforeFrame() {
    if (script_) script_->BeforeFrame();
    if (bot_ && !(script_ && script_->holdsFinger())) bot_->BeforeFrame();
}

bool RunAutomation::StopsRun() const {
    if (!script_) return false;
    if (script_->failed()) return true;
    return script_->finished() && EndsWithScript();
}

int RunAutomation::Finish(nlohmann::json& report, std::ostream& err) {
    if (!options_.uiDump.empty() && engine_) {
        render::UiProbe probe;
        probe.Take(*engine_, Overlays());
        std::ofstream out(options_.uiDump, std::ios::trunc);
        out << probe.ToText();
        out.flush();
        if (!out) {
            err << "lanesweep: cannot write the UI dump to " << options_.uiDump << "\n";
            return 1;
        }
    }
    if (!script_) return 0;
    report["script_steps"] = script_->stepsDone();
    if (!script_->failed()) return 0;
    report["script_failure"] = script_->failure();
    err << script_->failure() << "\n";
    return kScriptFailed;
}

}  // namespace app
