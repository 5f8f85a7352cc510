#pragma once
// The steps of a `--script` file: a JSON array, read and checked whole before the run
// starts, so a bad file runs nothing. Each step has one time ("at" game seconds since
// the start, or "after" seconds since the previous step ended; "after": 0 when absent)
// and one action; docs/scripting.md lists them.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/MathTypes.h"

namespace app {

// A script that cannot run: names the step (1-based) and the field; like a bad
// option, exit code 2.
class ScriptError : public OptionError {
public:
    using OptionError::OptionError;
};

struct ScriptStep {
    static constexpr double kDefaultTimeout = 10.0;

    enum class Action { Tap, TapAt, Drag, WaitFor, WaitGone, Ui, Png, Store, Expect, Host, App };
    struct Expectation {
        std::string path;
        nlohmann::json fields;  // checked names: text, active, visible, interactable, is_on, ...
    };

    int number = 0;          // 1-based, as messages name it
    bool fromStart = false;  // "at" rather than "after"
    double seconds = 0;
    Action action = Action::Tap;
    std::string path;          // tap, wait_for, wait_gone
    engine::Vector2 from, to;  // tap_at (from), drag
    double dragSeconds = 0;
    double timeout = kDefaultTimeout;  // wait_for, wait_gone
    std::filesystem::path file;        // ui, png, store
    std::vector<Expectation> expectations;
    nlohmann::json host;  // the host-configuration fragment
    engine::AppLifecycle::Event app = engine::AppLifecycle::Event::Pause;

    // `tap "StartBtn"`, as the failure line names the step.
    std::string Describe() const;
};

// Throws ScriptError for a malformed file, an unknown action or a bad value.
std::vector<ScriptStep> ParseScript(const std::string& text);
std::vector<ScriptStep> LoadScript(const std::filesystem::path& file);

}  // namespace app
