#pragma once
// The command line of the game executable, parsed into one struct.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A bad option or value; main prints the message and exits with code 2.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the autoplay bot does at the game-over panel.
enum class ReviveChoice { Watch, Decline };

struct LaunchOptions {
    static constexpr int kDefaultPngEvery = 60;  // one frame a game second

    enum class Command {
        Play,
        Help,
        Version,
        StoreDump,
        StoreGet,
        StoreSet,
        StoreDelete,
        CheckTables,
        HostAccount,
        Grants,
        Simulate
    };
    Command command = Command::Play;
    std::vector<std::string> commandArgs;  // KEY (and VALUE) for store get/set/delete, DIR for check-tables

    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;  // empty: the default data folder
    bool reportJson = false;
    bool log = false;
    std::string hostConfig;
    std::string now;  // "YYYY-MM-DDTHH:MM:SS", local
    bool autoplay = false;
    std::optional<int> levels;
    ReviveChoice autoplayRevive = ReviveChoice::Watch;
    double autoplaySkill = 1.0;  // 0 to 1, see app/PlayerSkill.h
    std::string pngDir;
    int pngEvery = 0;  // set whenever pngDir is
    int windowWidth = 540;
    int windowHeight = 960;
    bool mute = false;
    int msaa = 4;             // samples a pixel of drawn frames, window and PNG alike (0: none)
    std::string debugPanel;   // "bonanza" or "main": a cash-out debug panel over the game
    std::string script;       // --script FILE
    std::string uiDump;       // --ui-dump FILE
    std::string record;       // --record FILE
    std::string replay;       // --replay FILE
    bool window = false;      // --window: a replay in a window
    std::string watchTables;  // --watch-tables DIR: play with these tables, reloaded on change
    std::string storeInit;    // --store-init FILE: store keys and values for a new data folder
};

// Throws OptionError naming the option for anything it does not understand.
LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args);
const char* LaunchHelpText();

}  // namespace app
