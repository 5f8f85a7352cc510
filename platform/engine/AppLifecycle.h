#pragma once
// Turns what the app's surroundings report (the window's focus, the window hidden or
// shown, a pause key, a script) into focus and pause for the components, as a phone
// reports them: an app that is paused has no focus. Only changes are sent, at once,
// between frames (see Engine.h), and always nested the same way:
//
//   going away:   OnApplicationFocus(false), then OnApplicationPause(true)
//   coming back:  OnApplicationPause(false), then OnApplicationFocus(true)
//
// The app starts focused and running.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

class AppLifecycle {
public:
    // What a component hears, named as scripts and recordings write it.
    enum class Event { Pause, Resume, FocusLost, FocusGained };
    static const char* Name(Event event);
    static std::optional<Event> Parse(const std::string& name);
    // Sends one event to the components as it stands (a replay uses this).
    static void Deliver(Engine& engine, Event event);

    // Each source of a pause holds the app paused until it lets go.
    enum class PauseSource { Hidden, PauseKey, Script };

    explicit AppLifecycle(Engine& engine) : engine_(engine) {}

    void SetFocus(bool focused);
    void SetPaused(PauseSource source, bool paused);

    bool focused() const { return hasFocus_ && !paused(); }
    bool paused() const { return pausedBy_ != 0; }
    bool pausedBy(PauseSource source) const { return (pausedBy_ & Bit(source)) != 0; }

    // Told of every event sent, after the components heard it.
    std::function<void(Event)> onEvent;

private:
    static unsigned Bit(PauseSource source) { return 1u << static_cast<unsigned>(source); }
    void Change(bool hasFocus, unsigned pausedBy);
    void Send(Event event);

    Engine& engine_;
    bool hasFocus_ = true;
    unsigned pausedBy_ = 0;
};

}  // namespace engine
