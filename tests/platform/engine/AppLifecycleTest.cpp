// Focus and pause reach the components nested the same way whatever reports them, and
// only when they change.
#include <gtest/gtest.h>

#include "platform/engine/AppLifecycle.h"
#include "support/EngineFixture.h"

namespace {

using engine::AppLifecycle;
using Source = AppLifecycle::PauseSource;

// Keeps both callbacks in one list, so the order of focus and pause relative to each other is
// checked too.
class Listener : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    std::vector<std::string> heard;
};

class AppLifecycleTest : public testsupport::EngineTest {};

TEST_F(AppLifecycleTest, ChangesReachTheComponentsNestedAndOnlyOnce) {
    struct Case {
        const char* what;
        std::function<void(AppLifecycle&)> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"focus lost and back",
         [](AppLifecycle& app) {
             app.SetFocus(false);
             app.SetFocus(true);
         },
         {"no focus", "focus"}},
        {"paused and resumed",
         [](AppLifecycle& app) {
             // A pause first takes the focus away and a resume gives it back last, so two calls
             // produce four nested events.
             app.SetPaused(Source::Hidden, true);
             app.SetPaused(Source::Hidden, false);
         },
         {"no focus", "pause", "resume", "focus"}},
        {"two sources hold one pause",
         [](AppLifecycle& app) {
             app.SetPaused(Source::PauseKey, true);
             app.SetPaused(Source::Hidden, true);
             // Hidden still holds the pause here, so releasing the key tells nothing; only the
             // last release resumes.
             app.SetPaused(Source::PauseKey, false);
             app.SetPaused(Source::Hidden, false);
         },
         {"no focus", "pause", "resume", "focus"}},
        {"resumed without the window's focus",
         [](AppLifecycle& app) {
             app.SetPaused(Source::Script, true);
             // The pause has already reported the focus as lost, so this adds no event. It does
             // make the next release report "resume" alone, and "focus" waits until the window has
             // it again.
             app.SetFocus(false);
             app.SetPaused(Source::Script, false);
             app.SetFocus(true);
         },
         {"no focus", "pause", "resume", "focus"}},
        {"the same twice is told once",
         [](AppLifecycle& app) {
             app.SetFocus(false);
             app.SetFocus(false);
         },
         {"no focus"}},
    };
    for (const Case& c : cases) {
        Listener& listener = engine.CreateObject(c.what).AddComponent<Listener>();
        // Each case gets its own lifecycle, which starts focused and running, so no state carries
        // over.
        AppLifecycle app(engine);
        std::vector<std::string> told;
        app.onEvent = [&](AppLifecycle::Event event) { told.push_back(AppLifecycle::Name(event)); };
        c.act(app);
        EXPECT_EQ(listener.heard, c.heard) << c.what;
        // Only the number of events is compared, not the labels that Name gives them.
        EXPECT_EQ(told.size(), c.heard.size()) << c.what;
        // Removes the listener and steps a frame before the next case adds its own to the same
        // engine.
        engine.Destroy(listener.gameObject());
        StepFrames(1);
    }
}

}  // namespace
