/*
 * Feeds a run its outside inputs and keeps a record of them: a script's steps, a replayed
 * recording, the bot's turns, and the recording of a new run. The constructor loads the inputs and
 * may rewrite the launch options, Prepare sets up the store before the game starts, Start wires
 * the pieces to the live engine, BeforeFrame and StopsRun serve each frame, and Finish writes the
 * outputs and picks the exit code. Script and replay exclude each other. Engine, bot and renderer
 * are held as plain pointers and must stay alive for as long as these calls are made.
 */
#include "app/RunAutomation.h"

#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/Recording.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/ScriptRunner.h"
#include "app/StateDigest.h"
#include "app/StoreFile.h"
#include "app/TablesDigest.h"
#include "app/WindowRun.h"
#include "host/CompanySDK.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/NewFile.h"
#include "platform/engine/TextResources.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiProbe.h"

namespace app {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw OptionError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The order matters. LoadReplay changes the options and StartRecording reads them after that, so
// recording a replay notes the replayed seed and clock; options_ is copied last to hold the result
// of both. The caller's options change as well.
RunAutomation::RunAutomation(LaunchOptions& options) {
    if (!options.script.empty()) steps_ = LoadScript(options.script);
    if (!options.replay.empty()) LoadReplay(options);
    if (!options.record.empty()) StartRecording(options);
    options_ = options;
}

RunAutomation::~RunAutomation() {
    // The path is set only once the folder exists, so an empty one means there is nothing to
    // remove. Errors are swallowed because a destructor must not throw.
    if (replayFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(replayFolder_, ignored);
}

void RunAutomation::LoadReplay(LaunchOptions& options) {
    if (!options.script.empty()) throw OptionError("--replay replays a run's inputs; it takes no --script");
    if (options.seedGiven || !options.now.empty() || !options.hostConfig.empty() || options.autoplay ||
        options.levels || options.frames || options.seconds) {
        throw OptionError(
            "--replay takes the seed, --now, the host configuration, the bot and the run's length "
            "from its recording; give none of them");
    }
    replaying_ =
        std::make_unique<Recording>(Recording::Load(options.replay, TablesDigest(engine::TextResources::Root())));
    // The replay's own folder: its data folder unless one was given, and the host
    // configuration the recording holds.
    std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the replay");
    replayFolder_ = pattern;
    if (options.dataDir.empty()) options.dataDir = (replayFolder_ / "data").string();
    options.headless = !options.window;
    options.seed = replaying_->seed;
    options.now = replaying_->now;
    options.autoplay = replaying_->autoplay;
    options.autoplaySkill = replaying_->autoplaySkill;
    options.frames = static_cast<int64_t>(replaying_->frames);
    if (replaying_->hostConfig) {
        const std::filesystem::path file = replayFolder_ / "host-config.json";
        try {
            engine::WriteNewFile(file, *replaying_->hostConfig);
        } catch (const std::system_error& error) {
            throw std::runtime_error("cannot write " + file.string() + ": " + error.code().message());
        }
        options.hostConfig = file.string();
    }
}

void RunAutomation::StartRecording(LaunchOptions& options) {
    // Without --now the device clock starts now and follows game time, so the
    // recording can set the same clock again.
    if (options.now.empty()) options.now = engine::DeviceClock::Now().ToIsoString();
    Recording launch;
    launch.tables = TablesDigest(engine::TextResources::Root());
    launch.seed = options.seed;
    launch.now = options.now;
    // Stores the file's contents and not its path, so a replay can write its own copy without
    // needing the original file.
    if (!options.hostConfig.empty()) launch.hostConfig = ReadFile(options.hostConfig);
    launch.autoplay = options.autoplay;
    launch.autoplaySkill = options.autoplaySkill;
    launch.framesOption = options.frames;
    launch.secondsOption = options.seconds;
    launch.levelsOption = options.levels;
    recorder_ = std::make_unique<RunRecorder>(std::move(launch));
}

void RunAutomation::Prepare(engine::KeyValueStore& store) {
    if (recorder_ || replaying_) {
        // The game's host timestamps follow the device clock, which follows game time
        // here, so a replay stores the same times.
        CompanySDK::SetTimestampSource(
            [] { return static_cast<int64_t>(engine::DeviceClock::UtcNow().UnixSeconds() * 1000.0); });
    }
    if (recorder_) recorder_->SnapshotStore(store);
    if (!replaying_) return;
    if (!store.All().empty()) {
        throw OptionError("--replay needs a data folder without a store (" + store.File().string() + " holds one)");
    }
    // At most one of the three tests matches a value; writing it back with the setter for its type
    // keeps an int from turning into a float or text. Save then puts the store on disk before the
    // game starts.
    for (const auto& [key, value] : replaying_->store) {
        if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
    store.Save();
}

const std::vector<render::Overlay*>* RunAutomation::Overlays() const {
    return renderer_ ? &renderer_->overlays() : nullptr;
}

float RunAutomation::DrawScale() const {
    return render::CanvasFit::For(options_.windowWidth, options_.windowHeight).scale;
}

void RunAutomation::Start(engine::Engine& engine, engine::PointerInput& input, hostapp::HostApp& host,
                          render::Renderer* renderer, AutoPlayer* bot, WindowRun* window,
                          engine::AppLifecycle* lifecycle) {
    engine_ = &engine;
    bot_ = bot;
    renderer_ = renderer;
    if (recorder_) {
        recorder_->Attach(engine, input);
        if (window) {
            // The callbacks hold this object's address, so it must not be moved or destroyed while
            // the window can still call them. The final false tells the recorder that the window
            // sent the event; the script's finger below passes true.
            window->onPointer = [this](const render::PointerRouter& router, engine::PointerInput::Phase phase,
                                       engine::Vector2 at) { recorder_->OnPointer(router, phase, at, false); };
            window->onKey = [this](const std::string& key) { recorder_->OnKey(key); };
        }
    }
    if (replaying_) replayer_ = std::make_unique<RunReplayer>(*replaying_, engine, input, Overlays(), host);
    if (!steps_) return;
    ScriptRunner::Def def;
    def.overlays = Overlays();
    def.host = &host;
    def.lifecycle = lifecycle;
    def.drawScale = DrawScale();
    def.drawFrame = [this]() -> const render::FrameBuffer& {
        if (renderer_) return renderer_->Draw(*engine_);
        // Created on the first request, so a run without a renderer pays for one only if the
        // script asks for a picture, and kept for later requests.
        if (!headlessRenderer_)
            headlessRenderer_ =
                std::make_unique<render::Renderer>(options_.windowWidth, options_.windowHeight, options_.msaa);
        return headlessRenderer_->Draw(*engine_);
    };
    if (bot_) def.beforePress = [this] { bot_->Yield(); };
    if (recorder_) def.onHost = [this](const nlohmann::json& fragment) { recorder_->OnHost(fragment); };
    script_ = std::make_unique<ScriptRunner>(engine, input, std::move(*steps_), std::move(def));
    // Moving the steps out leaves the optional engaged, so it is cleared to show that they are
    // gone.
    steps_.reset();
    if (recorder_) {
        script_->finger().onEvent = [this](const render::PointerRouter& router, engine::PointerInput::Phase phase,
                                           engine::Vector2 at) { recorder_->OnPointer(router, phase, at, true); };
    }
}

// scriptActing_ is true only while the script's BeforeFrame is running, so an event raised inside
// that call is recorded as the script's and any other as coming from outside.
void RunAutomation::OnAppEvent(engine::AppLifecycle::Event event) {
    if (recorder_) recorder_->OnApp(event, scriptActing_);
}

// The script goes first, because its steps may take the finger and the bot has to be held back in
// that same frame. The replayer is called on both sides of the bot's turn, so swapping these lines
// would change the order of inputs within a frame.
void RunAutomation::BeforeFrame() {
    if (script_) {
        scriptActing_ = true;
        script_->BeforeFrame();
        scriptActing_ = false;
    }
    if (replayer_) replayer_->BeforeBot();
    if (bot_ && !(script_ && script_->holdsFinger())) bot_->BeforeFrame();
    if (replayer_) replayer_->AfterBot();
}

// A divergence or a failed script ends the run at once, whatever its length. A finished script
// ends it only if nothing else bounds the run: with a limit of 600 frames and a script done at
// frame 100, play goes on to 600.
bool RunAutomation::StopsRun() const {
    if (replayer_ && replayer_->diverged()) return true;
    if (!script_) return false;
    if (script_->failed()) return true;
    return script_->finished() && EndsWithScript();
}

// The first problem decides the exit code: an unwritten UI dump or recording gives 1, then comes a
// divergence, then a failed script. The recording is saved before the script's result is looked
// at, so a failing script still leaves one. If Start never ran, engine_ is null and the dump,
// digest and recording are skipped.
int RunAutomation::Finish(nlohmann::json& report, std::ostream& err) {
    if (!options_.uiDump.empty() && engine_) {
        render::UiProbe probe;
        probe.Take(*engine_, Overlays());
        probe.MeasureTexts(DrawScale());
        std::ofstream out(options_.uiDump, std::ios::trunc);
        out << probe.ToText();
        out.flush();
        if (!out) {
            err << "lanesweep: cannot write the UI dump to " << options_.uiDump << "\n";
            return 1;
        }
    }
    if (engine_ && (recorder_ || replayer_)) report["state_digest"] = StateDigest(*engine_);
    if (recorder_ && engine_) {
        try {
            recorder_->Save(options_.record, engine_->frameCount());
        } catch (const std::exception& error) {
            err << "lanesweep: " << error.what() << "\n";
            return 1;
        }
    }
    if (replayer_ && replayer_->diverged()) {
        report["replay_divergence"] = replayer_->divergence();
        err << replayer_->divergence() << "\n";
        return RunReplayer::kDivergedExit;
    }
    if (!script_) return 0;
    report["script_steps"] = script_->stepsDone();
    if (!script_->failed()) return 0;
    report["script_failure"] = script_->failure();
    err << script_->failure() << "\n";
    return kScriptFailed;
}

}  // namespace app
