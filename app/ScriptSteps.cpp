/*
 * Turns the JSON text of a script into a vector of checked steps and gives each step a short text
 * for messages. LoadScript reads a file and hands its text to ParseScript, which passes each array
 * element through ReadStep with its number. ReadStep takes the timing, finds the one action key in
 * the Actions table, then checks that action's argument with the methods of StepReader. A problem
 * is thrown as a ScriptError, so the caller gets either the whole script or no steps.
 */
#include "app/ScriptSteps.h"

#include <fmt/format.h>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/JsonText.h"
#include "platform/hostapp/HostChange.h"

namespace app {

namespace {

using nlohmann::json;

// Used in both directions: ReadStep looks up a key here, ActionName goes back from the value. A
// new action needs a row here, or ReadStep refuses its key as unknown, and a case in ReadStep's
// switch, or its argument is not read.
const std::vector<std::pair<std::string, ScriptStep::Action>>& Actions() {
    static const std::vector<std::pair<std::string, ScriptStep::Action>> actions = {
        {"tap", ScriptStep::Action::Tap},
        {"tap_at", ScriptStep::Action::TapAt},
        {"drag", ScriptStep::Action::Drag},
        {"wait_for", ScriptStep::Action::WaitFor},
        {"wait_gone", ScriptStep::Action::WaitGone},
        {"ui", ScriptStep::Action::Ui},
        {"png", ScriptStep::Action::Png},
        {"store", ScriptStep::Action::Store},
        {"expect", ScriptStep::Action::Expect},
        {"host", ScriptStep::Action::Host},
        {"app", ScriptStep::Action::App},
    };
    return actions;
}

// The returned pointer stays valid because it points into the static table, not into a copy.
const char* ActionName(ScriptStep::Action action) {
    for (const auto& [name, value] : Actions()) {
        if (value == action) return name.c_str();
    }
    return "?";
}

// Carries the step number so that each message can name its step. The reading methods return a
// checked value or throw, so their callers need no error branch.
class StepReader {
public:
    explicit StepReader(int number) : number_(number) {}

    // Step 3 with field "drag.to" and problem "missing" gives: script step 3: "drag.to": missing.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ScriptError(fmt::format("script step {}: \"{}\": {}", number_, field, problem));
    }

    double Seconds(const std::string& field, const json& value, bool zeroAllowed) const {
        // The type test comes first because get<double>() on a string would throw the JSON
        // library's own error instead of a ScriptError. Zero passes for "after" but not for
        // "timeout", and values above 1e7 are refused too.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
            (!zeroAllowed && value.get<double>() == 0) || value.get<double>() > 1e7) {
            Fail(field, zeroAllowed ? "expected seconds, 0 or more" : "expected seconds, more than 0");
        }
        return value.get<double>();
    }

    std::string Text(const std::string& field, const json& value) const {
        if (!value.is_string() || value.get<std::string>().empty()) Fail(field, "expected a non-empty string");
        return value.get<std::string>();
    }

    engine::Vector2 Point(const std::string& field, const json& value) const {
        // The size is tested before value[0] and value[1] are touched, since indexing past the end
        // of a const array is undefined.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(field, "expected [x, y] in reference pixels");
        }
        const double x = value[0].get<double>(), y = value[1].get<double>();
        // The edges count as on the screen, so [1080, 1920] passes. The test runs on the doubles,
        // before they are narrowed to float.
        if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1080 || y < 0 || y > 1920) {
            Fail(field, "expected a point on the 1080 x 1920 screen");
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }

private:
    int number_;
};

// Checks field names and value types but keeps the values as JSON for the later comparison. An
// empty object is refused at both levels, as it would expect nothing.
void ReadExpectations(const StepReader& reader, const json& value, ScriptStep& step) {
    if (!value.is_object() || value.empty()) reader.Fail("expect", "expected {\"PATH\": {\"FIELD\": VALUE, ...}}");
    for (const auto& [path, fields] : value.items()) {
        const std::string where = "expect." + path;
        if (path.empty()) reader.Fail("expect", "empty path");
        if (!fields.is_object() || fields.empty()) reader.Fail(where, "expected {\"FIELD\": VALUE, ...}");
        for (const auto& [name, expected] : fields.items()) {
            // For path "StartBtn" and field "text" the message names "expect.StartBtn.text".
            const std::string field = where + "." + name;
            if (name == "text" || name == "kind" || name == "sprite") {
                if (!expected.is_string()) reader.Fail(field, "expected a string");
            } else if (name == "active" || name == "visible" || name == "interactable" || name == "is_on") {
                if (!expected.is_boolean()) reader.Fail(field, "expected true or false");
            } else if (name == "font_size" || name == "fill") {
                if (!expected.is_number()) reader.Fail(field, "expected a number");
            } else {
                reader.Fail(
                    field, "unknown field (text, kind, sprite, active, visible, interactable, is_on, font_size, fill)");
            }
        }
        step.expectations.push_back({path, fields});
    }
}

ScriptStep ReadStep(const json& value, int number) {
    ScriptStep step;
    step.number = number;
    StepReader reader(number);
    if (!value.is_object()) throw ScriptError(fmt::format("script step {}: expected an object", number));
    // With neither key, fromStart stays false and seconds stays 0, which means right after the
    // previous step.
    if (value.contains("at") && value.contains("after")) reader.Fail("at", "give \"at\" or \"after\", not both");
    if (value.contains("at")) {
        step.fromStart = true;
        step.seconds = reader.Seconds("at", value["at"], true);
    } else if (value.contains("after")) {
        step.seconds = reader.Seconds("after", value["after"], true);
    }

    std::string action;
    for (const auto& [key, field] : value.items()) {
        // These keys are not actions. "timeout" is judged after the loop, because whether it is
        // allowed depends on the action, which may not have been met yet.
        if (key == "at" || key == "after" || key == "timeout") continue;
        bool known = false;
        for (const auto& [name, kind] : Actions()) {
            if (name != key) continue;
            known = true;
            // A step with both "tap" and "ui" fails at whichever key comes second, and the message
            // names the first.
            if (!action.empty()) reader.Fail(key, "one action a step (also \"" + action + "\")");
            action = key;
            step.action = kind;
        }
        if (!known) reader.Fail(key, "unknown action or field");
    }
    // The string tells whether an action was found; step.action cannot, since it starts as Tap.
    if (action.empty()) throw ScriptError(fmt::format("script step {}: no action", number));
    if (value.contains("timeout") && step.action != ScriptStep::Action::WaitFor &&
        step.action != ScriptStep::Action::WaitGone) {
        reader.Fail("timeout", "only for wait_for and wait_gone");
    }

    // The loop above saw this key, so the lookup on the const object finds it.
    const json& argument = value[action];
    switch (step.action) {
        case ScriptStep::Action::Tap:
            step.path = reader.Text(action, argument);
            break;
        case ScriptStep::Action::WaitFor:
        case ScriptStep::Action::WaitGone:
            step.path = reader.Text(action, argument);
            if (value.contains("timeout")) step.timeout = reader.Seconds("timeout", value["timeout"], false);
            break;
        case ScriptStep::Action::TapAt:
            step.from = reader.Point(action, argument);
            break;
        case ScriptStep::Action::Drag: {
            if (!argument.is_object())
                reader.Fail("drag", "expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": T}");
            // Unknown keys are looked for before missing ones, so a misspelt "second" is reported
            // itself rather than as a missing "seconds".
            for (const auto& [key, field] : argument.items()) {
                if (key != "from" && key != "to" && key != "seconds") reader.Fail("drag." + key, "unknown field");
            }
            for (const char* key : {"from", "to", "seconds"}) {
                if (!argument.contains(key)) reader.Fail(std::string("drag.") + key, "missing");
            }
            step.from = reader.Point("drag.from", argument["from"]);
            step.to = reader.Point("drag.to", argument["to"]);
            step.dragSeconds = reader.Seconds("drag.seconds", argument["seconds"], false);
            break;
        }
        case ScriptStep::Action::Ui:
        case ScriptStep::Action::Png:
        case ScriptStep::Action::Store:
            step.file = reader.Text(action, argument);
            break;
        case ScriptStep::Action::Expect:
            ReadExpectations(reader, argument, step);
            break;
        case ScriptStep::Action::Host:
            // Parsed just to check it: the result is dropped and the fragment is kept as JSON.
            // Whatever the parser throws is turned into an error that names the step.
            try {
                hostapp::HostChange::Parse(argument);
            } catch (const std::exception& error) {
                reader.Fail("host", error.what());
            }
            step.host = argument;
            break;
        case ScriptStep::Action::App:
            // An argument that is not a string becomes nullopt without calling get, so it ends in
            // the same message as an unknown event name.
            if (const auto event =
                    argument.is_string() ? engine::AppLifecycle::Parse(argument.get<std::string>()) : std::nullopt) {
                step.app = *event;
            } else {
                reader.Fail("app", R"(expected "pause", "resume", "focus_lost" or "focus_gained")");
            }
            break;
    }
    return step;
}

}  // namespace

// An expect step is named by its first path alone, however many it holds.
std::string ScriptStep::Describe() const {
    switch (action) {
        case Action::Tap:
        case Action::WaitFor:
        case Action::WaitGone:
            return fmt::format("{} \"{}\"", ActionName(action), path);
        case Action::TapAt:
            return fmt::format("tap_at [{}, {}]", from.x, from.y);
        case Action::Drag:
            return fmt::format("drag [{}, {}] to [{}, {}]", from.x, from.y, to.x, to.y);
        case Action::Ui:
        case Action::Png:
        case Action::Store:
            return fmt::format("{} \"{}\"", ActionName(action), file.string());
        case Action::Expect:
            return fmt::format("expect \"{}\"", expectations.empty() ? "" : expectations.front().path);
        case Action::Host:
            return "host " + host.dump();
        case Action::App:
            return fmt::format("app \"{}\"", engine::AppLifecycle::Name(app));
    }
    return ActionName(action);
}

// An empty array is accepted and gives an empty vector. Errors of the JSON parser are rethrown as
// ScriptError, so callers have one type to catch.
std::vector<ScriptStep> ParseScript(const std::string& text) {
    json root;
    try {
        root = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& error) {
        throw ScriptError(fmt::format("script: {}", error.what()));
    }
    if (!root.is_array()) throw ScriptError("script: expected a JSON array of steps");
    std::vector<ScriptStep> steps;
    // Steps are numbered from 1: the element at index 0 is step 1 in messages.
    for (size_t i = 0; i < root.size(); ++i) steps.push_back(ReadStep(root[i], static_cast<int>(i) + 1));
    return steps;
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("script: cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ParseScript(text.str());
    } catch (const ScriptError& error) {
        // Puts the file's path in front of the message, as in "run.json: script step 2: ...". The
        // read error above names the file itself and is thrown outside this try.
        throw ScriptError(file.string() + ": " + error.what());
    }
}

}  // namespace app
