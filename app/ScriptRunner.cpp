/*
 * Plays a list of script steps against the running game, driven by one BeforeFrame call a frame. A
 * step waits until it is due, then Advance carries it out; one that is done at once lets the next
 * start in the same frame, while taps, drags and waits return Running and are taken up again in
 * the next. Steps that name a widget take a new probe of the UI before looking it up. Problems end
 * in Fail, which keeps the message and lets go of the finger. The steps share that finger, the
 * probe and the start time.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/AppLifecycle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/StoreDump.h"
#include "platform/hostapp/HostChange.h"
#include "platform/render/Overlay.h"
#include "platform/render/PngFrameWriter.h"

namespace app {

namespace {

// Slack for times built by adding up frame lengths: ten frames of 0.1 s can sum to
// 0.9999999999999999, and without it a step due at 1 would slip by a frame.
constexpr double kTimeEpsilon = 1e-9;

std::string Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out.append(", ");
        out.append(fmt::format("\"{}\"", name));
    }
    return out;
}

std::string ValueText(const nlohmann::json& value) { return value.dump(); }

}  // namespace

// finger_ is built from def_.overlays, so def_ must be declared before finger_: members are
// initialised in the order of their declaration, whatever the order here.
ScriptRunner::ScriptRunner(engine::Engine& engine, engine::PointerInput& input, std::vector<ScriptStep> steps, Def def)
    : engine_(engine),
      input_(input),
      steps_(std::move(steps)),
      def_(std::move(def)),
      finger_(input, kFinger, def_.overlays) {}

void ScriptRunner::BeforeFrame() {
    const double now = engine_.frameTime();
    while (!finished()) {
        const ScriptStep& step = steps_[next_];
        bool justStarted = false;
        if (!started_) {
            // A fromStart step is due at an absolute frame time, any other one counts from the end
            // of the step before: with 2 seconds and a previous end at 7, it is due at 9.
            const double due = step.fromStart ? step.seconds : lastEnded_ + step.seconds;
            if (now + kTimeEpsilon < due) return;
            started_ = true;
            startedAt_ = now;
            justStarted = true;
        }
        const Progress progress = Advance(step, now, justStarted);
        // Running keeps started_ and startedAt_, so the next frame resumes this step without
        // waiting for its due time again. Failed leaves next_ on the step that failed.
        if (progress != Progress::Done) return;
        started_ = false;
        lastEnded_ = now;
        ++next_;
    }
}

ScriptRunner::Progress ScriptRunner::Advance(const ScriptStep& step, double now, bool justStarted) {
    using Action = ScriptStep::Action;
    std::string problem;
    switch (step.action) {
        case Action::Tap:
        case Action::TapAt:
            // The press and the release fall into different frames, so that the game runs a frame
            // with the finger down in between.
            if (justStarted) {
                if (step.action == Action::Tap) {
                    const render::UiProbe::Entry* target = Target(step);
                    if (!target) return Progress::Failed;
                    // The point is kept for the release, which therefore lands where the press did
                    // even if the widget has moved.
                    tapAt_ = target->rect.center();
                    // The handle lets TakenInstead notice that the widget has gone by the next
                    // frame. The cast only satisfies the handle's type; the widget is read there
                    // as const.
                    tapped_ = engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(target->object));
                } else {
                    tapAt_ = step.from;
                    // A tap at bare coordinates names no widget, so the one from an earlier Tap
                    // must not linger.
                    tapped_ = {};
                }
                Press(tapAt_);
                return Progress::Running;
            }
            // A widget under another one never gets the tap: the step must not pass.
            if (step.action == Action::Tap) {
                // Asked before the finger goes up, because the answer is read from the press still
                // in progress.
                if (const std::string cover = TakenInstead(); !cover.empty()) {
                    finger_.Up(tapAt_);
                    return Fail(step, fmt::format("\"{}\" is covered: {} took the tap", step.path, cover));
                }
            }
            finger_.Up(tapAt_);
            return Progress::Done;
        case Action::Drag: {
            if (justStarted) {
                Press(step.from);
                return Progress::Running;
            }
            // The position follows the elapsed time and not a count of frames: half a second into
            // a 2 s drag t is 0.25, so going from x 100 to 300 the finger is at 150.
            const double t = (now - startedAt_) / step.dragSeconds;
            if (t + kTimeEpsilon >= 1) {
                // The last move uses the end point itself, so a late frame cannot carry the finger
                // past it.
                finger_.Move(step.to);
                finger_.Up(step.to);
                return Progress::Done;
            }
            const float f = static_cast<float>(t);
            finger_.Move({step.from.x + (step.to.x - step.from.x) * f, step.from.y + (step.to.y - step.from.y) * f});
            return Progress::Running;
        }
        case Action::WaitFor:
        case Action::WaitGone: {
            probe_.Take(engine_, def_.overlays);
            const render::UiProbe::Match match = probe_.Find(step.path);
            // With two or more matches neither test passes, so an ambiguous path runs into the
            // timeout for both kinds of wait.
            const bool shown = match.count == 1 && match.entry->visible;
            const bool gone =
                step.action == Action::WaitGone && (match.count == 0 || (match.count == 1 && !match.entry->visible));
            if (step.action == Action::WaitFor ? shown : gone) return Progress::Done;
            // The condition is tested before the time, so even a timeout of 0 gets one look at the
            // UI.
            if (now - startedAt_ + kTimeEpsilon < step.timeout) return Progress::Running;
            if (step.action == Action::WaitGone) return Fail(step, fmt::format("still shown after {} s", step.timeout));
            if (match.count == 0)
                return Fail(step, fmt::format("timed out after {} s: {}", step.timeout, Missing(step.path)));
            if (match.count > 1)
                return Fail(step, fmt::format("timed out after {} s: {}", step.timeout, Ambiguous(step.path)));
            return Fail(step, fmt::format("timed out after {} s: \"{}\" is active but not visible", step.timeout,
                                          match.entry->path));
        }
        case Action::Ui:
            probe_.Take(engine_, def_.overlays);
            probe_.MeasureTexts(def_.drawScale);
            if (!WriteFile(step.file, probe_.ToText(), problem)) return Fail(step, problem);
            return Progress::Done;
        case Action::Png:
            if (!def_.drawFrame) return Fail(step, "this run draws no frames");
            // Whatever is thrown while making the folder, drawing or writing becomes this step's
            // failure.
            try {
                if (step.file.has_parent_path()) std::filesystem::create_directories(step.file.parent_path());
                render::PngFrameWriter::WritePng(def_.drawFrame(), step.file);
            } catch (const std::exception& error) {
                return Fail(step, error.what());
            }
            return Progress::Done;
        case Action::Store:
            if (!WriteFile(step.file, engine::DumpStoreText(engine_.store()) + "\n", problem))
                return Fail(step, problem);
            return Progress::Done;
        case Action::Expect:
            if (!Expect(step, problem)) return Fail(step, problem);
            return Progress::Done;
        case Action::Host:
            if (!def_.host) return Fail(step, "this run has no host app");
            hostapp::HostChange::Parse(step.host).ApplyTo(*def_.host);
            // Called after the change has been applied: if Parse or ApplyTo throws, the listener
            // hears nothing.
            if (def_.onHost) def_.onHost(step.host);
            return Progress::Done;
        case Action::App:
            if (!def_.lifecycle) return Fail(step, "this run has no app lifecycle");
            ApplyApp(*def_.lifecycle, step.app);
            return Progress::Done;
    }
    return Progress::Done;
}

// Both events of a pair share one setter and differ in the flag: Resume calls SetPaused with
// false, FocusLost calls SetFocus with false.
void ScriptRunner::ApplyApp(engine::AppLifecycle& lifecycle, engine::AppLifecycle::Event event) {
    using Event = engine::AppLifecycle::Event;
    switch (event) {
        case Event::Pause:
        case Event::Resume:
            lifecycle.SetPaused(engine::AppLifecycle::PauseSource::Script, event == Event::Pause);
            break;
        case Event::FocusLost:
        case Event::FocusGained:
            lifecycle.SetFocus(event == Event::FocusGained);
            break;
    }
}

// Returns Failed so that a step can report and end in one statement. Releasing the finger keeps a
// failed step from leaving a press behind.
ScriptRunner::Progress ScriptRunner::Fail(const ScriptStep& step, const std::string& problem) {
    failure_ = fmt::format("script step {} ({}): {}", step.number, step.Describe(), problem);
    finger_.Release();
    return Progress::Failed;
}

// The one visible and interactable match for the step's path, or null once Fail has recorded why,
// so the caller has only to return Failed. The entry comes from the probe's current look and
// should be used before the next Take.
const render::UiProbe::Entry* ScriptRunner::Target(const ScriptStep& step) {
    probe_.Take(engine_, def_.overlays);
    const render::UiProbe::Match match = probe_.Find(step.path);
    if (match.count == 0) {
        Fail(step, Missing(step.path));
        return nullptr;
    }
    if (match.count > 1) {
        Fail(step, Ambiguous(step.path));
        return nullptr;
    }
    if (!match.entry->visible) {
        Fail(step, fmt::format("\"{}\" is not visible", match.entry->path));
        return nullptr;
    }
    if (!match.entry->interactable) {
        Fail(step, fmt::format("\"{}\" is not interactable", match.entry->path));
        return nullptr;
    }
    return match.entry;
}

std::string ScriptRunner::Missing(const std::string& path) const {
    // Searches what the last Take found, so the caller must have probed in this frame for the hint
    // to fit the screen.
    const std::vector<std::string> nearest = probe_.NearestButtons(path, kNearestButtons);
    return fmt::format("no active object \"{}\"; {}", path,
                       nearest.empty() ? "no buttons are active" : "nearest active buttons: " + Quoted(nearest));
}

std::string ScriptRunner::Ambiguous(const std::string& path) const {
    std::vector<std::string> matches;
    // The slash limits matches to whole names: "Ok" matches "Menu/Ok" but not "Menu/NotOk".
    const std::string suffix = "/" + path;
    for (const auto& entry : probe_.entries()) {
        if (entry.path.ends_with(suffix)) matches.push_back(entry.path);
    }
    return fmt::format("{} active objects match \"{}\": {}", matches.size(), path, Quoted(matches));
}

bool ScriptRunner::Expect(const ScriptStep& step, std::string& problem) {
    // One probe serves the whole list, so the expectations are checked against the same moment.
    probe_.Take(engine_, def_.overlays);
    for (const ScriptStep::Expectation& expectation : step.expectations) {
        const render::UiProbe::Match match = probe_.Find(expectation.path);
        if (match.count > 1) {
            problem = Ambiguous(expectation.path);
            return false;
        }
        if (expectation.fields.contains("active")) {
            const bool wanted = expectation.fields["active"].get<bool>();
            // More than one match has already failed above, so here true asks for exactly one
            // match and false for none.
            if (wanted != (match.count == 1)) {
                problem = wanted ? Missing(expectation.path) : fmt::format("\"{}\" is active", match.entry->path);
                return false;
            }
        }
        if (match.count == 0) {
            // Reached with "active" only when false was wanted, since a wanted true has failed
            // above. An absent object passes if nothing else is asked of it; any further field
            // needs the object.
            if (expectation.fields.size() == 1 && expectation.fields.contains("active")) continue;
            problem = Missing(expectation.path);
            return false;
        }
        const nlohmann::json actual = render::UiProbe::EntryJson(*match.entry);
        for (const auto& [field, wanted] : expectation.fields.items()) {
            if (field == "active") continue;
            nlohmann::json seen = actual.contains(field) ? actual[field] : nlohmann::json();
            // A missing text counts as empty and a missing is_on as off, so expecting "" or false
            // passes for an object that has neither field.
            if (field == "text" && seen.is_null()) seen = "";
            if (field == "is_on" && seen.is_null()) seen = false;
            // Numbers match within 0.005, so a wanted 0.5 accepts 0.504 but not 0.506. Other types
            // must be equal.
            const bool same = wanted.is_number() && seen.is_number()
                                  ? std::abs(wanted.get<double>() - seen.get<double>()) < 0.005
                                  : wanted == seen;
            if (!same) {
                problem = fmt::format("\"{}\" {} is {}, expected {}", match.entry->path, field,
                                      seen.is_null() ? "absent" : ValueText(seen), ValueText(wanted));
                return false;
            }
        }
    }
    return true;
}

bool ScriptRunner::WriteFile(const std::filesystem::path& file, const std::string& text, std::string& problem) const {
    std::error_code error;
    // The error is not looked at, because a folder that could not be made shows up as a failed
    // stream below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered text out before the check; otherwise a write error could first occur when
    // the stream closes, too late to be reported.
    out.flush();
    if (!out) {
        problem = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Names what took the press in place of the tapped widget. Empty means that the widget got it or
// that there is nothing to compare, so callers treat empty as a pass.
std::string ScriptRunner::TakenInstead() const {
    const engine::GameObject* widget = tapped_.get();
    if (!widget) return {};  // an overlay's button, or the widget went
    if (const render::Overlay* overlay = finger_.pressedOverlay()) return "the overlay \"" + overlay->name() + "\"";
    const engine::GameObject* hit = input_.PressHit(kFinger);
    // A press that hit nothing names no cover, so it is not reported as one.
    if (!hit || hit == widget) return {};
    // The press may land on a part of the widget, or on the button whose caption the step named.
    if (hit->transform().IsChildOf(widget->transform()) || widget->transform().IsChildOf(hit->transform())) return {};
    return "\"" + hit->name + "\"";
}

void ScriptRunner::Press(engine::Vector2 at) {
    // The hook must run first, while the finger is not yet down and the press has changed nothing.
    if (def_.beforePress) def_.beforePress();
    finger_.Down(at);
}

}  // namespace app
