// Every screen the game shows, read through the UI probe as a script walks them
// (tests/app/screen-walk.json: the menu of an ordinary player and of a money user, every
// menu panel, the cash-out screen, the three lucky-draw pages and the reward panel, the
// first-login reward, the piggy bank, the game), and then a level played by the bot:
// no visible text runs out of its rectangle or the panel it sits on, no two visible
// texts overlap, and no button lies partly under another visible widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::WriteText;

constexpr float kSlack = 2;  // reference pixels of rounding and anti-aliasing

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box BoxOf(const json& rect) {
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {x, y, x + w, y + h};
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

std::optional<Box> Overlap(const Box& a, const Box& b) {
    const Box both{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (both.x1 - both.x0 <= kSlack || both.y1 - both.y0 <= kSlack) return std::nullopt;
    return both;
}

struct Shown {
    std::string path, kind, text;
    Box rect, drawn;  // drawn: a text's glyphs, else its rectangle
    bool interactable = false;
    float alpha = 1;
};

bool IsAncestor(const Shown& above, const Shown& below) { return below.path.starts_with(above.path + "/"); }
bool IsImage(const Shown& shown) { return shown.kind != "text"; }

// The faults of one probe dump, one line each.
std::vector<std::string> LayoutFaults(const json& dump) {
    std::vector<std::string> faults;
    // Full-screen host screens and adverts hide the canvases; their buttons are checked alone.
    const bool overlaid = !dump["overlays"].empty();
    std::vector<Shown> shown;
    for (const json& widget : dump["widgets"]) {
        if (overlaid || !widget["visible"] || widget["kind"] == "panel") continue;
        if (widget["kind"] == "text" && !widget.contains("text_rect")) continue;  // nothing drawn
        Shown entry{widget["path"],
                    widget["kind"],
                    widget.value("text", ""),
                    BoxOf(widget["rect"]),
                    {},
                    widget["interactable"],
                    widget.contains("color") ? widget["color"][3].get<float>() : 1.0f};
        entry.drawn = widget.contains("text_rect") ? BoxOf(widget["text_rect"]) : entry.rect;
        shown.push_back(std::move(entry));
    }
    for (const json& overlay : dump["overlays"]) {
        for (const json& button : overlay["buttons"]) {
            if (!button["visible"]) continue;
            const Box rect = BoxOf(button["rect"]);
            shown.push_back({button["path"], "button", "", rect, rect, true, 1});
        }
    }
    // Drawn after `from` and up to `to`, a picture hides `region` (a panel's backing over what lies below).
    const auto hidden = [&](const Box& region, size_t from, size_t to) {
        for (size_t k = from + 1; k <= to && k < shown.size(); ++k) {
            if (IsImage(shown[k]) && shown[k].alpha >= 0.5f && Inside(region, shown[k].rect)) return true;
        }
        return false;
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        const Shown& text = shown[i];
        if (text.kind != "text") continue;
        const std::string name = "\"" + text.text + "\" (" + text.path + ")";
        if (!Inside(text.drawn, text.rect)) faults.push_back(name + " runs out of its rectangle");
        // The nearest picture it sits on: one at least as large as its rectangle (an
        // icon's caption beneath it sits on what holds the icon).
        for (size_t p = i; p-- > 0;) {
            const Box& under = shown[p].rect;
            const bool holds = under.x1 - under.x0 >= text.rect.x1 - text.rect.x0 - kSlack &&
                               under.y1 - under.y0 >= text.rect.y1 - text.rect.y0 - kSlack;
            if (IsImage(shown[p]) && IsAncestor(shown[p], text) && holds) {
                if (!Inside(text.drawn, under)) faults.push_back(name + " runs out of " + shown[p].path);
                break;
            }
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[j].kind != "text") continue;
            const auto both = Overlap(text.drawn, shown[j].drawn);
            if (both && !hidden(*both, i, j - 1)) {
                faults.push_back(name + " overlaps \"" + shown[j].text + "\" (" + shown[j].path + ")");
            }
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const Shown& button = shown[i];
        if ((button.kind != "button" && button.kind != "toggle") || !button.interactable) continue;
        // Wholly under a later picture is behind an open panel, which takes the taps.
        if (hidden(button.rect, i, shown.size() - 1)) continue;
        // What the scroll views around it let show.
        std::optional<Box> reach = button.rect;
        for (size_t p = 0; p < i && reach; ++p) {
            if (shown[p].kind == "scroll view" && IsAncestor(shown[p], button)) reach = Overlap(*reach, shown[p].rect);
        }
        if (!reach) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (IsAncestor(button, shown[j]) || IsAncestor(shown[j], button)) continue;
            if (Overlap(*reach, shown[j].drawn)) {
                faults.push_back(button.path + " lies under " + shown[j].path);
            }
        }
    }
    return faults;
}

void ExpectCleanScreens(const std::filesystem::path& folder, size_t expected) {
    size_t screens = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        if (!name.starts_with("layout-")) continue;
        ++screens;
        const std::vector<std::string> faults = LayoutFaults(json::parse(ReadText(file.path())));
        std::string lines;
        for (const std::string& fault : faults) lines += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << name << ":" << lines;
    }
    EXPECT_EQ(screens, expected) << "screens written in " << folder;
}

TEST(ScreenLayoutTest, EveryScreenKeepsItsTextsAndButtonsApart) {
    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    WriteText(data / "settings.json",
              R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                  "LANESWEEP_BONANZA_SECRET": "s", "LANESWEEP_PIGGY_BANK": true})");
    WriteText(folder.path() / "host.json", R"({"bonanza": {"ready_after_seconds": 0}})");
    const std::string script = std::string(LANESWEEP_SOURCE_DIR) + "/tests/app/screen-walk.json";
    const auto walk = testsupport::RunLanesweep(
        "--headless --report json --host-config host.json --script " + script + " --data-dir data",
        "cd " + folder.path().string() + " &&");
    ASSERT_EQ(walk.exitCode, 0) << walk.err << walk.out;
    size_t screens = 0;
    for (const json& step : json::parse(ReadText(script))) screens += step.contains("ui") ? 1 : 0;
    ExpectCleanScreens(folder.path(), screens);
}

TEST(ScreenLayoutTest, APlayedLevelKeepsItsTextsApart) {
    testsupport::TempFolder folder;
    json steps = json::array();
    for (int second = 4; second <= 44; second += 4) {
        steps.push_back(
            {{"at", second}, {"ui", (folder.path() / ("layout-" + std::to_string(second) + ".json")).string()}});
    }
    WriteText(folder.path() / "play.json", steps.dump());
    const auto played = testsupport::RunLanesweep("--headless --autoplay --levels 1 --report json --script " +
                                                  (folder.path() / "play.json").string() + " --data-dir " +
                                                  (folder.path() / "data").string());
    ASSERT_EQ(played.exitCode, 0) << played.err << played.out;
    ExpectCleanScreens(folder.path(), steps.size());
}

}  // namespace
