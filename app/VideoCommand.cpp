/*
 * Replays a recording without a window and encodes its pictures and sound into a clip.
 * ParseVideoOptions checks the command line; RunVideoCommand then hangs a tap on a GameRun, and
 * the tap does the work after each game frame: mix the sound, draw the pictures that are due, feed
 * both to the ClipWriter. Errors inside the tap are kept in failure and dealt with after the run,
 * where a clip that failed is removed. The poster comes last, from the last picture drawn.
 */
#include "app/VideoCommand.h"

#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/GameRun.h"
#include "app/LaunchOptions.h"
#include "app/Recording.h"
#include "app/TablesDigest.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PngEncoder.h"
#include "platform/engine/TextResources.h"
#include "platform/render/Renderer.h"
#include "platform/video/ClipWriter.h"
#include "scenes/GameSounds.h"
#include "scenes/LuckyDrawSounds.h"

namespace app {

namespace {

// The whole text must be a number, so "5s" is refused. from_chars also accepts "nan" and "inf":
// the negated comparison catches the first, the upper limit the second.
double Seconds(const std::string& option, const std::string& text) {
    double value = -1;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !(value >= 0) ||
        value > 1e7) {
        throw OptionError("bad value for " + option + ": \"" + text + "\" (game seconds, 0 or more)");
    }
    return value;
}

// Both limits are allowed values. Text left over after the number is an error, as in "960x2".
int Whole(const std::string& option, const std::string& text, int min, int max) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min ||
        value > max) {
        throw OptionError(fmt::format("bad value for {}: \"{}\" ({} to {})", option, text, min, max));
    }
    return value;
}

// The bar on stderr: redrawn in place on a terminal, a line every tenth otherwise.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, double total) : err_(err), total_(total), tty_(isatty(STDERR_FILENO) != 0) {}
    void Show(double done) {
        // The first picture's time may lie a rounding error before --from.
        done = std::clamp(done, 0.0, total_);
        // A length of zero counts as done, which avoids dividing by it. At 45 of 120 seconds the
        // share is 0.375: tenth 3, and 11 of the 30 places filled.
        const double share = total_ > 0 ? done / total_ : 1.0;
        const int tenth = static_cast<int>(share * 10);
        if (!tty_ && tenth == lastTenth_) return;
        lastTenth_ = tenth;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(share * kWidth);
        const std::string line = fmt::format("video: [{}{}] {:3.0f}% {:.1f}/{:.1f} game s", std::string(filled, '#'),
                                             std::string(kWidth - filled, '.'), 100 * share, done, total_);
        err_ << (tty_ ? "\r" + line : line + "\n") << std::flush;
    }
    void End() {
        if (tty_) err_ << "\n";
    }

private:
    std::ostream& err_;
    double total_;
    bool tty_;
    // No real tenth is -1, so the first call always prints.
    int lastTenth_ = -1;
};

}  // namespace

VideoOptions ParseVideoOptions(const std::vector<std::string>& args) {
    VideoOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own name: it stays put when value() moves i on to the next
        // argument, so messages still name the option.
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError("missing value for " + arg);
            return args[++i];
        };
        if (arg == "--replay") {
            options.replay = value();
        } else if (arg == "--out") {
            options.out = value();
            const std::string extension = options.out.extension().string();
            if (extension != ".webm" && extension != ".mp4") {
                throw OptionError("bad value for --out: \"" + options.out.string() + "\" (CLIP.webm or CLIP.mp4)");
            }
        } else if (arg == "--from") {
            options.from = Seconds(arg, value());
        } else if (arg == "--to") {
            options.to = Seconds(arg, value());
        } else if (arg == "--size") {
            const std::string& size = value();
            // Splits at the first x; a second one ends up in the height, where Whole refuses it.
            const auto x = size.find('x');
            if (x == std::string::npos) throw OptionError("bad value for --size: \"" + size + "\" (WxH)");
            options.width = Whole(arg, size.substr(0, x), 90, 4096);
            options.height = Whole(arg, size.substr(x + 1), 160, 4096);
        } else if (arg == "--fps") {
            options.fps = Whole(arg, value(), 1, 60);
        } else if (arg == "--poster") {
            options.poster = value();
        } else {
            throw OptionError("unknown option \"" + arg + "\" (see lanesweep --help)");
        }
    }
    // Checked after the loop because options may come in any order.
    if (options.replay.empty()) throw OptionError("--replay FILE is required");
    if (options.out.empty()) throw OptionError("--out CLIP.webm|CLIP.mp4 is required");
    if (options.to && *options.to <= options.from) throw OptionError("--to must come after --from");
    return options;
}

const char* VideoHelpText() {
    return R"(  --replay FILE        a run's recording (--record FILE, or run.rec of a sweep run)
  --out CLIP           CLIP.webm (VP9 and Opus) or CLIP.mp4 (H.264 and AAC)
  --from S, --to S     the part of the run, in game seconds (default: all of it)
  --size WxH           picture size (default 540x960)
  --fps N              pictures a second, 1 to 60 (default 30)
  --poster FILE.png    also write the clip's last picture
)";
}

int RunVideoCommand(const VideoOptions& options, std::ostream& out, std::ostream& err) {
    LaunchOptions launch;
    launch.replay = options.replay.string();
    launch.headless = true;
    launch.reportJson = true;
    launch.windowWidth = options.width;
    launch.windowHeight = options.height;
    // Checked here first, for the length of the progress bar.
    const Recording recording = Recording::Load(options.replay, TablesDigest(engine::TextResources::Root()));
    // The run's sound: every clip made before the first frame.
    scenes::GameSounds::Load().Synthesise();
    scenes::LuckyDrawSounds::Load().Synthesise();

    // Opened by the tap at the first frame to be shown, as the picture size comes from the
    // renderer. Still empty after the run means that --from was never reached.
    std::optional<video::ClipWriter> clip;
    std::optional<ProgressBar> bar;
    audio::Mixer mixer(video::ClipWriter::kSoundFrequency);
    audio::AudioOutput::SourceVoices voices;
    std::vector<float> sound;
    std::vector<uint8_t> lastPicture;
    // When the next picture is due, in game seconds; it moves on by whole picture intervals,
    // independent of the game's frame rate.
    double nextPicture = options.from;
    double soundDue = 0;  // sound frames owed to the clip, carried between game frames
    std::string failure;
    const double pictureInterval = 1.0 / options.fps;

    // The tap refers to the locals above, so they are declared first and outlive the run.
    GameRun run(launch);
    run.SetFrameTap([&](const engine::Engine& engine, render::Renderer& renderer) {
        const double now = engine.frameTime();
        // Created here because the recording's length is known in frames, and the engine gives the
        // seconds per frame.
        if (!bar) {
            const double end =
                options.to ? *options.to : static_cast<double>(recording.frames) * engine.frameInterval();
            bar.emplace(err, end - options.from);
        }
        mixer.SetVoices(voices.Collect());
        soundDue += engine.frameInterval() * video::ClipWriter::kSoundFrequency;
        // Only whole sound frames can be mixed; the rest is carried over so that sound does not
        // drift from the pictures. If a game frame owes 800.4, the first two give 800 each and the
        // third 801.
        const int soundFrames = static_cast<int>(soundDue);
        soundDue -= soundFrames;
        // Two floats per sound frame, one for each channel.
        sound.resize(2 * static_cast<size_t>(soundFrames));
        if (soundFrames > 0) mixer.Render(sound.data(), soundFrames);
        // Comes after the mixing on purpose: sounds that began before --from have played on, and
        // the clip starts in the middle of them. The 1e-9 here and below absorbs rounding in the
        // summed times.
        if (now + 1e-9 < options.from) return false;
        try {
            if (!clip)
                clip.emplace(options.out, video::ClipWriterDef{renderer.width(), renderer.height(), options.fps, true});
            clip->AddSound(sound.data(), soundFrames);
            // A loop, as one game frame may have to fill several pictures, or none. With game
            // frames of 1/60 s and 24 pictures a second from 0, pictures are due at 0, 0.0417 and
            // 0.0833 and are taken at 0, 0.05 and 0.0833.
            while (now + 1e-9 >= nextPicture) {
                lastPicture = renderer.Draw(engine).ToRgb();
                clip->AddFrame(lastPicture);
                nextPicture += pictureInterval;
            }
        } catch (const std::exception& error) {
            // Kept for the message after the run; returning true ends the run early, as reaching
            // --to does below.
            failure = error.what();
            return true;
        }
        bar->Show(now - options.from);
        return options.to && now + 1e-9 >= *options.to;
    });
    std::ostringstream report;
    const int exit = run.Run(report);
    if (bar) {
        if (failure.empty()) bar->Show(1e9);
        bar->End();
    }
    if (failure.empty() && !clip) failure = "the recording ends before --from";
    // No failure up to here implies that the clip exists, so it can be used without a check.
    // Finish can still fail while completing the file.
    if (failure.empty()) {
        try {
            clip->Finish();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // A replay that went elsewhere than the recorded run would show another game.
    if (exit != 0 && failure.empty()) failure = "the replay failed (exit " + std::to_string(exit) + ")";
    if (!failure.empty()) {
        // The writer goes first, so that it no longer holds the file when that is removed.
        clip.reset();
        std::error_code ignored;
        std::filesystem::remove(options.out, ignored);
        err << "lanesweep video: " << failure << "\n";
        return 1;
    }
    // Written only once the clip is complete, so a failed clip leaves no new poster. If the poster
    // fails, the exit code is 1 but the clip stays. A clip has at least one picture, because its
    // first frame is also the first one due.
    if (!options.poster.empty()) {
        try {
            engine::PngEncoder::WriteFile(options.poster, lastPicture.data(), options.width, options.height);
        } catch (const std::exception& error) {
            err << "lanesweep video: " << error.what() << "\n";
            return 1;
        }
    }
    // The length follows from the pictures written: 150 at 30 a second are 5.0 seconds.
    out << fmt::format("video: wrote {} ({} pictures, {:.1f} game seconds)\n", options.out.string(),
                       clip->framesWritten(), clip->framesWritten() / static_cast<double>(options.fps));
    return 0;
}

}  // namespace app
