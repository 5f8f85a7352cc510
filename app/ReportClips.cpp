/*
 * Picks recorded attempts that failed at a gate and turns them into a section of an HTML report.
 * ChooseFailedAttempts walks the summary's skills and levels and finds one recording for each
 * chosen level among the runs; RenderFailedAttempts then has the game's own `video` command replay
 * each recording into a clip and a poster, one after the other. The files go into a folder beside
 * the report and serve again on a later call as long as they are no older than their recording.
 */
#include "app/ReportClips.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "app/ChildProcess.h"
#include "app/SvgPlot.h"
#include "app/SweepCommand.h"

namespace app {

namespace {

// Limits only the fallback choice; levels below the band are all taken, however many there are.
constexpr size_t kWorstLevels = 5;
// The section's introductory text says "15 game seconds" in words, so it has to change along with
// this.
constexpr double kClipSeconds = 15;
// The width and height in the video tag below repeat these numbers.
constexpr const char* kClipSize = "270x480";

// A failed gate of `entry` (a level attempt) in `run`, the attempt's loss first.
bool FailedGateOf(const nlohmann::json& entry, FailedAttempt& attempt) {
    // Searches from the last gate to the first, so the latest failure wins: if gates 1 and 3 of 3
    // failed, gate 3 is reported. The decrement inside the condition lets the unsigned index reach
    // 0 and skips the loop for an empty list. `attempt` is written only when a failed gate is
    // found.
    const auto gates = entry.find("gates");
    if (gates == entry.end() || !gates->is_array()) return false;
    for (size_t g = gates->size(); g-- > 0;) {
        const nlohmann::json& gate = (*gates)[g];
        if (!gate.is_object() || !gate.contains("failed_at") || !gate["failed_at"].is_number()) continue;
        attempt.gate = static_cast<int>(g) + 1;
        attempt.counted = gate.value("counted", 0);
        attempt.needed = gate.value("needed", 0);
        attempt.failedAt = gate["failed_at"].get<double>();
        return true;
    }
    return false;
}

// One recorded attempt at the level in which a gate failed: a lost one before a
// revived one, the lowest seed first.
bool FindAttempt(const std::vector<nlohmann::json>& runs, double skill, int level, FailedAttempt& found) {
    bool have = false;
    bool haveLost = false;
    for (const nlohmann::json& run : runs) {
        // The skills are compared exactly, so the summary must hold the very same double as the
        // run. A run without a "skill" counts as 1.0.
        if (run.value("skill", 1.0) != skill || !run.contains("report") || !run["report"].is_object()) continue;
        const std::filesystem::path recording =
            std::filesystem::path(run.value("sweep_folder", "")) / run.value("folder", "") / kRunRecording;
        if (!run.contains("folder") || !std::filesystem::exists(recording)) continue;
        for (const nlohmann::json& entry : run["report"].value("levels", nlohmann::json::array())) {
            if (!entry.is_object() || entry.value("level", 0) != level) continue;
            FailedAttempt attempt;
            if (!FailedGateOf(entry, attempt)) continue;
            const bool lost = entry.value("result", "") == "lost";
            const uint32_t seed = run.value("seed", 0u);
            // A lost attempt is never replaced by a revived one, and between two of a kind the
            // lower seed wins. With lost 7, revived 3 and lost 5 in that order, 7 is taken, 3 is
            // passed over and 5 replaces 7. A lost attempt passes both tests when only a revived
            // one is held, whatever its seed.
            if (have && (haveLost && !lost)) continue;
            if (have && haveLost == lost && seed >= found.seed) continue;
            attempt.skill = skill;
            attempt.level = level;
            attempt.seed = seed;
            attempt.recording = recording;
            attempt.lost = lost;
            found = attempt;
            have = true;
            haveLost = lost;
        }
    }
    return have;
}

// Skill 0.5, level 12 and seed 3 give "skill-0_5-level-12-seed-3". The name is also how a later
// call finds the clip again.
std::string ClipName(const FailedAttempt& attempt) {
    std::string skill = fmt::format("{:g}", attempt.skill);
    std::replace(skill.begin(), skill.end(), '.', '_');
    return fmt::format("skill-{}-level-{}-seed-{}", skill, attempt.level, attempt.seed);
}

// A missing file on either side sets the error and counts as not fresh, so a clip that was never
// made gets made. Equal times count as fresh.
bool Fresh(const std::filesystem::path& made, const std::filesystem::path& from) {
    std::error_code error;
    const auto madeAt = std::filesystem::last_write_time(made, error);
    if (error) return false;
    const auto fromAt = std::filesystem::last_write_time(from, error);
    return !error && madeAt >= fromAt;
}

}  // namespace

std::vector<FailedAttempt> ChooseFailedAttempts(const SweepSummary& summary, const std::vector<nlohmann::json>& runs) {
    struct Candidate {
        const SkillFigures* skill;
        const LevelFigures* level;
    };
    // The candidates point into `summary`, which stays unchanged while they are in use, so sorting
    // them moves only pointers.
    std::vector<Candidate> below;
    std::vector<Candidate> all;
    for (const SkillFigures& skill : summary.skills) {
        for (const LevelFigures& level : skill.levels) {
            all.push_back({&skill, &level});
            if (level.band == BandMark::Below) below.push_back({&skill, &level});
        }
    }
    std::vector<FailedAttempt> chosen;
    // Returns false and adds nothing when no run has a recording of a failed gate at that level.
    auto take = [&](const Candidate& candidate) {
        FailedAttempt attempt;
        if (!FindAttempt(runs, candidate.skill->skill, candidate.level->level, attempt)) return false;
        attempt.passRate = candidate.level->passRate;
        chosen.push_back(attempt);
        return true;
    };
    // When levels are below the band but none has a usable recording, the choice falls through to
    // the worst levels instead of ending up empty.
    if (!below.empty()) {
        for (const Candidate& candidate : below) take(candidate);
        if (!chosen.empty()) return chosen;
    }
    // The worst levels that have a failed gate on record.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        // Lowest pass rate first, then most revives: 0.4 with 2 revives, 0.4 with 5 and 0.3 with 0
        // sort as 0.3, 0.4 with 5, 0.4 with 2. Full ties keep the summary's order.
        if (a.level->passRate != b.level->passRate) return a.level->passRate < b.level->passRate;
        return a.level->revives > b.level->revives;
    });
    for (const Candidate& candidate : all) {
        // Counts the attempts found, not the levels tried, so a level without a recording does not
        // use up a place.
        if (chosen.size() == kWorstLevels) break;
        take(candidate);
    }
    return chosen;
}

std::string RenderFailedAttempts(const std::vector<FailedAttempt>& attempts, const std::filesystem::path& html,
                                 const std::string& game, std::ostream& out) {
    // Returns before the folder is created, so a report without failed attempts leaves none
    // behind.
    if (attempts.empty()) return "";
    const std::string folderName = html.stem().string() + "-clips";
    const std::filesystem::path folder = html.parent_path() / folderName;
    std::filesystem::create_directories(folder);
    std::string section =
        "<h2>Failed attempts</h2>\n<p class=\"note\">For each level below the band (else the levels "
        "with the lowest pass rates), one recorded attempt: the 15 game seconds before a gate failed. "
        "The picture before it plays is the moment it failed.</p>\n<div class=\"clips\">\n";
    for (size_t i = 0; i < attempts.size(); ++i) {
        const FailedAttempt& attempt = attempts[i];
        const std::string name = ClipName(attempt);
        const std::filesystem::path clip = folder / (name + ".webm");
        const std::filesystem::path poster = folder / (name + ".png");
        const std::string outcome =
            attempt.lost ? fmt::format("got {} of {} props; the attempt was lost", attempt.counted, attempt.needed)
                         : fmt::format("fell short of {} props; a revive filled it", attempt.needed);
        const std::string caption = fmt::format(
            "skill {:g}, level {} (pass rate {:.0f}%), seed {}: gate {} failed at "
            "{:.1f} s, {}",
            attempt.skill, attempt.level, 100 * attempt.passRate, attempt.seed, attempt.gate, attempt.failedAt,
            outcome);
        // Stays empty on success; otherwise the figure shows this text in place of the video, and
        // the remaining clips are still made.
        std::string problem;
        if (!Fresh(clip, attempt.recording) || !Fresh(poster, attempt.recording)) {
            out << fmt::format("report: clip {}/{}: {}\n", i + 1, attempts.size(), caption) << std::flush;
            // The clip ends at the failure and starts 15 seconds earlier, but not before the run
            // does: a failure at 42.5 s gives 27.500 to 42.500, one at 9 s gives 0.000 to 9.000.
            const std::vector<std::string> argv = {
                game,       "video",
                "--replay", attempt.recording.string(),
                "--out",    clip.string(),
                "--from",   fmt::format("{:.3f}", std::max(0.0, attempt.failedAt - kClipSeconds)),
                "--to",     fmt::format("{:.3f}", attempt.failedAt),
                "--size",   kClipSize,
                "--poster", poster.string()};
            // The loop waits without a time limit until the child has ended, so at most one clip
            // is being made at a time.
            ChildProcess child(argv, folder / (name + ".out.txt"), folder / (name + ".err.txt"));
            while (!child.Poll().ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (child.Poll().exitCode != 0) {
                problem = fmt::format("the clip could not be made (lanesweep video exit {}; see {})",
                                      child.Poll().exitCode, (folder / (name + ".err.txt")).string());
            }
        }
        section += "<figure class=\"clip\">";
        // The paths are relative to the report, so the page and its clip folder have to be moved
        // together.
        if (problem.empty()) {
            section += fmt::format(R"(<video src="{0}/{1}.webm" poster="{0}/{1}.png" width="270" height="480" )"
                                   R"(autoplay muted loop playsinline controls></video>)",
                                   EscapeHtml(folderName), EscapeHtml(name));
        } else {
            section += "<p class=\"note\">" + EscapeHtml(problem) + "</p>";
        }
        section += "<figcaption>" + EscapeHtml(caption) + "</figcaption></figure>\n";
    }
    return section + "</div>\n";
}

}  // namespace app
