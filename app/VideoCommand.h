#pragma once
// `lanesweep video --replay FILE --out CLIP.webm|CLIP.mp4 [--from S] [--to S]
// [--size WxH] [--fps N] [--poster FILE.png]`: replays a recorded run headless and
// writes the part from S to S (game seconds) as a video clip with the run's sound,
// drawn by the same renderer as the window and PNG frames; a progress bar on stderr.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct VideoOptions {
    std::filesystem::path replay;
    std::filesystem::path out;
    double from = 0;
    std::optional<double> to;  // default: the end of the recording
    int width = 540;
    int height = 960;
    int fps = 30;
    std::filesystem::path poster;  // the clip's last picture as PNG, when given
};

// Throws OptionError for anything it does not understand.
VideoOptions ParseVideoOptions(const std::vector<std::string>& args);
const char* VideoHelpText();

// 0 when the clip is written; 2 for a recording that cannot be replayed; 1 when the
// clip cannot be written (nothing is left at --out then).
int RunVideoCommand(const VideoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
