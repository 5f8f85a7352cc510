/*
 * Turns the command line into a LaunchOptions value and holds the help text. A leading command
 * word is handled first, then one loop reads the options, and checks that span several options run
 * after it. Bad input leaves as an OptionError whose message names the option or command at fault,
 * so a caller gets either a complete set of options or none. Nothing is opened or looked up here:
 * file and folder names are only stored.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

// Accepts a whole number in decimal digits, with both limits included. The end pointer must reach
// the end of the text, so "12x" is refused although 12 was read from it. Empty text, a leading
// plus sign or space, and a value too large for Number fail as well. For an unsigned Number a
// minus sign is refused rather than wrapped round.
template <class Number>
Number ParseNumber(const std::string& option, const std::string& text, Number min, Number max) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < min || value > max) {
        throw OptionError("bad value for " + option + ": \"" + text + "\"");
    }
    return value;
}

double ParseSeconds(const std::string& option, const std::string& text) {
    // Plain decimal only: no hexadecimal, no surrounding spaces.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Written as !(value > 0) so that "nan", which from_chars accepts, is refused along with zero
    // and negatives; "inf" fails the upper limit. An exponent is allowed: "1e3" gives 1000.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !(value > 0) || value > 1e9) {
        throw OptionError("bad value for " + option + ": \"" + text + "\"");
    }
    return value;
}

// Hands back the same reference it was given, so it can wrap value(arg) in an assignment. The text
// must outlive the result.
const std::string& NotEmpty(const std::string& option, const std::string& text) {
    if (text.empty()) throw OptionError("bad value for " + option + ": empty");
    return text;
}

// The maintenance commands take only the options that mean something to them.
void CheckCommandOptions(LaunchOptions::Command command, const std::vector<std::string>& given) {
    // `store` covers more than the store commands: host account and grants also work on a data
    // folder, so they accept the same single option.
    const bool store = command == LaunchOptions::Command::StoreDump || command == LaunchOptions::Command::StoreGet ||
                       command == LaunchOptions::Command::StoreSet || command == LaunchOptions::Command::StoreDelete ||
                       command == LaunchOptions::Command::HostAccount || command == LaunchOptions::Command::Grants;
    // Other commands pass unchecked. Since --help and --version replace the command, "store dump
    // --seed 3 --help" ends here as Help and is not refused.
    if (!store && command != LaunchOptions::Command::CheckTables) return;
    for (const std::string& option : given) {
        // With check-tables `store` is false, so even --data-dir falls through to the error: that
        // command takes its folder as a plain argument.
        if (store && option == "--data-dir") continue;
        throw OptionError(
            "option \"" + option + "\" does not apply to " +
            (!store                                           ? std::string("check-tables")
             : command == LaunchOptions::Command::HostAccount ? std::string("host account (only --data-dir does)")
             : command == LaunchOptions::Command::Grants      ? std::string("grants (only --data-dir does)")
                                                              : std::string("store commands (only --data-dir does)")));
    }
}

}  // namespace

// Only the first argument can name a command. Each command branch checks its own arguments and
// leaves `i` at the first one it did not use, where the option loop takes over; with no command
// the loop starts at 0. Every problem is thrown as an OptionError at the first argument that shows
// it, apart from the checks after the loop, which need the final values.
LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions options;
    size_t i = 0;
    if (!args.empty() && args[0] == "store") {
        if (args.size() < 2) {
            throw OptionError("store: expected \"dump\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\"");
        }
        if (args[1] == "dump") {
            options.command = LaunchOptions::Command::StoreDump;
            i = 2;
        } else if (args[1] == "get") {
            if (args.size() < 3) throw OptionError("store get: missing KEY");
            options.command = LaunchOptions::Command::StoreGet;
            options.commandArgs.push_back(args[2]);
            i = 3;
        } else if (args[1] == "set") {
            // Both arguments are required, and the count tells which one is missing: "store set
            // level" has three arguments, so VALUE is reported.
            if (args.size() < 4)
                throw OptionError(args.size() < 3 ? "store set: missing KEY" : "store set: missing VALUE");
            options.command = LaunchOptions::Command::StoreSet;
            // KEY and VALUE are taken as they stand, even when they begin with dashes, so a value
            // such as "-5" is not mistaken for an option.
            options.commandArgs = {args[2], args[3]};
            i = 4;
        } else if (args[1] == "delete") {
            if (args.size() < 3) throw OptionError("store delete: missing KEY");
            options.command = LaunchOptions::Command::StoreDelete;
            options.commandArgs.push_back(args[2]);
            i = 3;
        } else {
            throw OptionError("store: unknown action \"" + args[1] + "\"");
        }
    } else if (!args.empty() && args[0] == "simulate") {
        // Its own options, read by the simulate command.
        options.command = LaunchOptions::Command::Simulate;
        // Everything after the word is passed on unread, and the return skips the loop and the
        // checks below. In "simulate --days 3" the loop would refuse --days as unknown.
        options.commandArgs.assign(args.begin() + 1, args.end());
        return options;
    } else if (!args.empty() && args[0] == "host") {
        if (args.size() < 2 || args[1] != "account") throw OptionError("host: expected \"account\"");
        options.command = LaunchOptions::Command::HostAccount;
        i = 2;
    } else if (!args.empty() && args[0] == "grants") {
        options.command = LaunchOptions::Command::Grants;
        i = 1;
    } else if (!args.empty() && args[0] == "check-tables") {
        options.command = LaunchOptions::Command::CheckTables;
        i = 1;
        // rfind with position 0 can match only at the start, so this tests for a leading "--".
        // "check-tables mytables" takes the folder and moves on to 2, while "check-tables --help"
        // leaves args[1] to the option loop.
        if (args.size() > 1 && args[1].rfind("--", 0) != 0) {
            options.commandArgs.push_back(args[1]);
            i = 2;
        }
    }

    // Moves `i` onto the value, and the loop's own ++i then steps past it: for "--frames 60" at 0
    // and 1, `i` becomes 1 here and 2 for the next option. Call it just once per option, since a
    // second call would swallow the next argument. The result refers into `args`, and the text is
    // not checked for looking like an option itself.
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) throw OptionError("missing value for " + option);
        return args[++i];
    };
    // Holds the options in the order given, without their values, because value() has already
    // stepped over those. CheckCommandOptions reads it after the loop.
    std::vector<std::string> given;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        given.push_back(arg);
        if (arg == "--help" || arg == "-h") {
            options.command = LaunchOptions::Command::Help;
        } else if (arg == "--version") {
            options.command = LaunchOptions::Command::Version;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            // The lower limit of 1 refuses "--frames 0"; the upper one is the type's own, so only
            // overflow is too large.
            options.frames = ParseNumber<int64_t>(arg, value(arg), 1, std::numeric_limits<int64_t>::max());
        } else if (arg == "--seconds") {
            options.seconds = ParseSeconds(arg, value(arg));
        } else if (arg == "--seed") {
            options.seed = ParseNumber<uint32_t>(arg, value(arg), 0, std::numeric_limits<uint32_t>::max());
            // Tells an explicit "--seed 1" apart from the default seed, which is also 1.
            options.seedGiven = true;
        } else if (arg == "--data-dir") {
            options.dataDir = value(arg);
            if (options.dataDir.empty()) throw OptionError("bad value for --data-dir: empty");
        } else if (arg == "--report") {
            // value() has already moved `i`, so args[i] in the message is the refused value, not
            // "--report".
            if (value(arg) != "json") throw OptionError("bad value for --report: \"" + args[i] + "\" (only json)");
            options.reportJson = true;
        } else if (arg == "--log") {
            options.log = true;
        } else if (arg == "--host-config") {
            options.hostConfig = NotEmpty(arg, value(arg));
        } else if (arg == "--now") {
            options.now = NotEmpty(arg, value(arg));
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--autoplay-revive") {
            const std::string& text = value(arg);
            if (text != "watch" && text != "decline") {
                throw OptionError("bad value for --autoplay-revive: \"" + text + "\" (watch or decline)");
            }
            // Just two words get past the check above, so whatever is not "watch" must be
            // "decline".
            options.autoplayRevive = text == "watch" ? ReviveChoice::Watch : ReviveChoice::Decline;
        } else if (arg == "--autoplay-skill") {
            const std::string& text = value(arg);
            // ParseSeconds cannot serve here because 0 is a valid skill. As there, the negated
            // comparison also refuses "nan"; "0" and "1" are accepted and "1.5" is not.
            double skill = -1;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), skill);
            if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !(skill >= 0) ||
                skill > 1) {
                throw OptionError("bad value for --autoplay-skill: \"" + text + "\" (a number from 0 to 1)");
            }
            options.autoplaySkill = skill;
        } else if (arg == "--levels") {
            options.levels = ParseNumber<int>(arg, value(arg), 1, 1'000'000);
        } else if (arg == "--png-dir") {
            options.pngDir = value(arg);
            if (options.pngDir.empty()) throw OptionError("bad value for --png-dir: empty");
        } else if (arg == "--png-every") {
            options.pngEvery = ParseNumber<int>(arg, value(arg), 1, 1'000'000);
        } else if (arg == "--size") {
            const std::string& size = value(arg);
            // Splits at the first "x": in "540x960" it is at 3, giving 540 and 960. A second one
            // stays in the height part, so "540x960x2" fails there because "960x2" is not wholly a
            // number. A missing side is empty text, which ParseNumber also refuses.
            const auto x = size.find('x');
            if (x == std::string::npos) throw OptionError("bad value for --size: \"" + size + "\" (WxH)");
            options.windowWidth = ParseNumber<int>(arg, size.substr(0, x), 90, 8192);
            options.windowHeight = ParseNumber<int>(arg, size.substr(x + 1), 160, 8192);
        } else if (arg == "--msaa") {
            // Each whole number from 0 to 16 passes, 3 included; the range is the only check made
            // here.
            options.msaa = ParseNumber<int>(arg, value(arg), 0, 16);
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--debug-panel") {
            options.debugPanel = value(arg);
            // The field is assigned before it is checked, which is harmless because the throw
            // discards the whole LaunchOptions.
            if (options.debugPanel != "bonanza" && options.debugPanel != "main") {
                throw OptionError("bad value for --debug-panel: \"" + options.debugPanel + "\" (bonanza or main)");
            }
        } else if (arg == "--watch-tables") {
            options.watchTables = NotEmpty(arg, value(arg));
        } else if (arg == "--store-init") {
            options.storeInit = NotEmpty(arg, value(arg));
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--script" || arg == "--ui-dump" || arg == "--record" || arg == "--replay") {
            // The four file options differ only in the field they fill, so a reference picks the
            // field and the empty check is shared. The last branch stands for --replay: an option
            // added to the condition above needs its own branch here, or it would overwrite the
            // replay file.
            std::string& file = arg == "--script"    ? options.script
                                : arg == "--ui-dump" ? options.uiDump
                                : arg == "--record"  ? options.record
                                                     : options.replay;
            file = value(arg);
            if (file.empty()) throw OptionError("bad value for " + arg + ": empty");
        } else {
            // Stray words end up here too, such as the second key in "store get a b", because the
            // command branches take a fixed number of arguments.
            throw OptionError("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Has to wait until the loop is done, since an option may have replaced the command.
    CheckCommandOptions(options.command, given);
    // A pngEvery of 0 means the option was not given; ParseNumber's lower limit of 1 keeps a user
    // from entering it. So --png-every without a folder is an error, while --png-dir alone gets
    // the default interval on the next line.
    if (options.pngEvery > 0 && options.pngDir.empty()) throw OptionError("--png-every needs --png-dir DIR");
    if (!options.pngDir.empty() && options.pngEvery == 0) options.pngEvery = LaunchOptions::kDefaultPngEvery;
    return options;
}

// Returns a string literal, so the pointer stays valid for the whole program and must not be
// freed. The defaults and limits in it are typed by hand: a change to a range in
// ParseLaunchOptions or to kDefaultPngEvery needs the matching line edited here. Line breaks and
// leading spaces are printed exactly as they stand, and a closing parenthesis directly followed by
// a double quote would end the text early.
const char* LaunchHelpText() {
    return R"(usage: lanesweep [OPTIONS]
       lanesweep store dump [--data-dir DIR]
       lanesweep store get KEY [--data-dir DIR]
       lanesweep store set KEY VALUE [--data-dir DIR]
       lanesweep store delete KEY [--data-dir DIR]
       lanesweep check-tables [DIR]
       lanesweep host account [--data-dir DIR]
       lanesweep grants [--data-dir DIR]
       lanesweep simulate --days N --levels-per-day M [--seed S] [--host-config F] [--store-init F]
                          [--data-dir D] [--out FILE.csv|FILE.json] [--jobs J]

Steer the vehicle down the road and push the props into the gates.

Options:
  --headless           run without a window (also used when no display is present)
  --frames N           stop after N frames
  --seconds S          stop after S seconds of game time
                       (a headless run without --frames, --seconds or --levels
                       stops after 60 game seconds)
  --seed S             seed of the game's random source (default 1)
  --data-dir DIR       folder for saves, logs and records
                       (default $XDG_DATA_HOME/lanesweep or ~/.local/share/lanesweep)
  --report json        print one JSON object with the run's figures at the end
  --log                turn the game's debug log on (console copy and ring files)
  --host-config FILE   host app configuration (JSON); see data/host-config.example.json
  --now TIME           the device clock's local time at start, YYYY-MM-DDTHH:MM:SS;
                       headless runs then advance it with game time
  --autoplay           a bot plays with simulated touches
  --autoplay-revive watch|decline
                       at game over the bot watches the revive video (default)
                       or declines it
  --autoplay-skill S   how well the bot plays, 0 to 1 (default 1, its best): lower
                       skill looks at the road less often, aims with an error,
                       drags slower, sometimes holds its line instead of chasing
                       props, and gathers fewer props before each gate
  --levels N           stop after N levels have ended (won or lost)
  --png-dir DIR        write frames as PNG files into DIR, named by frame number
                       (frame_000060.png), in a window or headless
  --png-every N        write every N-th frame (with --png-dir; default 60)
  --size WxH           window size in pixels (default 540x960); also the size of
                       headless PNG frames
  --msaa N             samples a pixel for smooth edges, 0 to 16 (default 4);
                       the same for the window and PNG frames
  --mute               no sound
  --debug-panel P      show a cash-out debug panel over the game: "bonanza" (a button
                       per reward row that launches its event) or "main" (the cached
                       balances and the clock); never in a normal run
  --script FILE        drive the run by a JSON script of steps (tap, drag, wait_for,
                       expect, ...; see docs/scripting.md); the run ends after its last step
                       unless --frames, --seconds or --levels say otherwise. A bad
                       script exits with 2 before anything runs, a step that cannot be
                       carried out stops the run with exit 3
  --ui-dump FILE       write what the interface shows at the end of the run (the UI
                       probe, JSON)
  --record FILE        write the run's inputs (and what shapes the game: seed, time,
                       host configuration, tables digest, the store at the start) to
                       FILE; the report gains state_digest
  --replay FILE        run a recording's inputs again, headless (--window: in a
                       window), in a fresh data folder unless --data-dir names an
                       empty one; the report's state_digest matches the recorded
                       run's. A recording of another format or other tables is
                       refused (exit 2); a replay that diverges stops (exit 5)
  --watch-tables DIR   play with the configuration tables in DIR (the table files, or
                       a data folder holding JsonFile/) and take in an edit of them as
                       the next level starts; a malformed edit keeps the tables in use
                       and names the table, row and column on screen and on stderr
  --store-init FILE    when the data folder is new, start its store with the keys
                       and values of FILE, a JSON object ({"game_version": 1,
                       "level": 40}); values are checked as `store set` checks them
  --version            print the version and the digest of the configuration tables
  --help               this text

A run without --report json prints a progress line every 10 game seconds:
  t=10.0s frame=600 scene=Game level=1 stage=2 gate=7/20
where stage= is the road part being played (1 to 3; a bonus level has one) and
gate= the props counted into that part's gate / the props it needs ("-" when no
gate is ahead). Events print as they happen (level won, game over, revive, panel
or overlay opened, scene changed), and the last line gives levels won and lost.
A headless --autoplay --levels run in which no level ends for 600 game seconds
stops with exit code 4 and a line naming the scene and the open panel.

In the window the mouse is a finger (press, drag, release); P pauses and resumes,
Esc or closing the window ends the run (the store is saved).

The tables and art are read from the folder LANESWEEP_DATA names, else from
share/lanesweep beside the executable's folder.

Commands:
  store dump           print the whole persistent store as one JSON object
  store get KEY        print one stored value (exit 1 when absent)
  store set KEY VALUE  store a value (the type the game reads under KEY when the key
                       is the game's own, else that of the stored value, else what
                       VALUE looks like) and print what changed; refused while a run
                       holds the data folder
  store delete KEY     remove a stored value (exit 1 when absent)
  check-tables [DIR]   check the configuration tables in DIR (default: the shipped ones)
  sweep OPTIONS        play many seeds and skills headless in parallel (see
                       docs/designer-tools.md)
  video --replay FILE --out CLIP.webm|CLIP.mp4 [--from S] [--to S] [--size WxH]
        [--fps N] [--poster FILE.png]
                       a recorded run (or part of it) as a video clip with its sound
  report DIR|FILE... --html OUT.html
                       one HTML page of a sweep's and a simulation's figures
  host account         print the cash-out account (balances, currency data, history)
                       as one JSON object
  grants               print the grant queue (rewards on their way to the cash-out SDK
                       and the latest settled ones) as one JSON object
  simulate ...         days of autoplay on one data folder and what the economy paid
                       each day (see docs/economy.md)
)";
}

}  // namespace app
