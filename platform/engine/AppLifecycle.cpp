/*
 * Folds the window's focus and a set of pause sources into one state, and sends events only when
 * the effective state moves. SetFocus and SetPaused both go through Change, which stores the new
 * state and hands each resulting event to Send. Send has Deliver turn it into an engine call, then
 * tells onEvent.
 */
#include "platform/engine/AppLifecycle.h"

#include "platform/engine/Engine.h"

namespace engine {

namespace {

constexpr std::pair<AppLifecycle::Event, const char*> kNames[] = {
    {AppLifecycle::Event::Pause, "pause"},
    {AppLifecycle::Event::Resume, "resume"},
    {AppLifecycle::Event::FocusLost, "focus_lost"},
    {AppLifecycle::Event::FocusGained, "focus_gained"},
};

}  // namespace

const char* AppLifecycle::Name(Event event) {
    for (const auto& [value, name] : kNames) {
        if (value == event) return name;
    }
    return "?";
}

std::optional<AppLifecycle::Event> AppLifecycle::Parse(const std::string& name) {
    for (const auto& [value, known] : kNames) {
        if (name == known) return value;
    }
    return std::nullopt;
}

void AppLifecycle::Deliver(Engine& engine, Event event) {
    switch (event) {
        case Event::Pause:
            engine.SendApplicationPause(true);
            break;
        case Event::Resume:
            engine.SendApplicationPause(false);
            break;
        case Event::FocusLost:
            engine.SendApplicationFocus(false);
            break;
        case Event::FocusGained:
            engine.SendApplicationFocus(true);
            break;
    }
}

void AppLifecycle::SetFocus(bool focused) { Change(focused, pausedBy_); }

void AppLifecycle::SetPaused(PauseSource source, bool paused) {
    // Each source owns one bit, so with Hidden (1) and PauseKey (2) both set, releasing Hidden
    // leaves 2 and the app stays paused without an event.
    Change(hasFocus_, paused ? (pausedBy_ | Bit(source)) : (pausedBy_ & ~Bit(source)));
}

void AppLifecycle::Change(bool hasFocus, unsigned pausedBy) {
    // The old values must be read before the fields are overwritten, since focused() and paused()
    // are derived from those fields.
    const bool wasFocused = focused(), wasPaused = paused();
    hasFocus_ = hasFocus;
    pausedBy_ = pausedBy;
    if (wasFocused && !focused()) Send(Event::FocusLost);
    if (wasPaused != paused()) Send(paused() ? Event::Pause : Event::Resume);
    if (!wasFocused && focused()) Send(Event::FocusGained);
}

void AppLifecycle::Send(Event event) {
    Deliver(engine_, event);
    if (onEvent) onEvent(event);
}

}  // namespace engine
