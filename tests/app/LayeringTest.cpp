// The layers of the code, checked: every #include "folder/..." of a code folder must be
// allowed by the README's layer table or its allow-list (section "Layers"), so the
// table there is the one written statement of the allowed arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = LANESWEEP_SOURCE_DIR;

// Top-level folders that hold no code of the layers.
const std::set<std::string> kOutsideTheLayers = {"tests", "bench", "fuzz", "data", "docs", "scripts", "cmake"};

// One exception to the layer table. It grants a single exact header, either to a whole folder,
// when `from` ends in a slash, or to one file.
struct AllowedEdge {
    std::string from;  // a folder ("gameplay/") or a file ("tasks/TextureLoadTask.h")
    std::string header;
    std::string why;
};

// The keys of `mayInclude` also serve as the list of layers: `Judge` takes a header whose folder
// is no key here for a library.
struct Layers {
    std::map<std::string, std::set<std::string>> mayInclude;  // folder -> folders
    std::vector<AllowedEdge> allowed;
};

// Returns what stands between backticks, in order, and ignores the text around it, so "`core/` and
// `ui/`" gives "core/" and "ui/". A name is never empty, because the pattern needs at least one
// character.
std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

// Splits a table row at its bars. A last cell that is empty or only spaces is dropped, which
// removes blanks after the closing bar but also a blank last column. A layer row with nothing in
// its second cell therefore comes back as one cell and `ReadLayers` skips it; a folder that may
// include nothing needs some words there.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    if (!cells.empty() && cells.back().find_first_not_of(' ') == std::string::npos) cells.pop_back();
    return cells;
}

// Without a slash `find` gives npos and the whole name is returned: "ui/MainMenu.cpp" gives "ui",
// "Foo.h" stays "Foo.h".
std::string Folder(const std::string& name) { return name.substr(0, name.find('/')); }

// The two tables of the README's "### Layers" section.
Layers ReadLayers() {
    std::ifstream readme(kSourceRoot / "README.md");
    Layers layers;
    std::string line;
    bool inSection = false;
    while (std::getline(readme, line)) {
        // Any line starting with "#" opens or closes the section, so a deeper heading inside it
        // ends the reading too. The match is exact: a trailing space on the heading would leave
        // both tables unread.
        if (line.rfind("#", 0) == 0) inSection = line == "### Layers";
        // Only rows whose first cell starts with a backticked name pass, which leaves out the
        // column titles and the dashes below them.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        const std::vector<std::string> from = Backticked(cells.at(0));
        if (from.size() != 1) continue;
        // The number of columns tells the tables apart: two cells make a layer row, three an
        // allow-list entry with its reason. Adding a column to either table changes how its rows
        // are read.
        if (cells.size() == 2) {
            // `operator[]` creates the row before anything is inserted, so a folder whose second
            // cell has words but no backticked name still counts as a layer, with an empty set.
            std::set<std::string>& row = layers.mayInclude[Folder(from[0])];
            for (const std::string& to : Backticked(cells[1])) row.insert(Folder(to));
        } else if (cells.size() == 3) {
            const std::vector<std::string> header = Backticked(cells[1]);
            if (header.size() == 1) layers.allowed.push_back({from[0], header[0], cells[2]});
        }
    }
    return layers;
}

// A verdict on one include: allowed by the table, by an allow-list entry (its index),
// or not at all.
struct Verdict {
    bool allowed = false;
    // Index into `Layers::allowed`, or -1 when no allow-list entry was needed; the usage count
    // relies on that difference.
    int entry = -1;
};

// Tries the cheapest grounds first and the allow-list last, so an entry is credited only when the
// table alone would forbid the include.
Verdict Judge(const Layers& layers, const std::string& file, const std::string& header) {
    const std::string from = Folder(file);
    const std::string to = Folder(header);
    // A folder missing from the table would pass here as a library, which is why another test
    // compares the table's folders with those on disk.
    if (from == to || !layers.mayInclude.count(to)) return {true};  // own folder, or not a layer (a library)
    if (auto row = layers.mayInclude.find(from); row != layers.mayInclude.end() && row->second.count(to)) {
        return {true};
    }
    // The first matching entry gets the credit. A duplicate further down would stay at zero uses
    // and be reported as unused.
    for (size_t i = 0; i < layers.allowed.size(); ++i) {
        const AllowedEdge& edge = layers.allowed[i];
        // With a trailing slash `rfind` at position 0 is a prefix test, so "gameplay/" covers each
        // file below that folder; otherwise the path has to be equal.
        const bool fromMatches = edge.from.back() == '/' ? file.rfind(edge.from, 0) == 0 : file == edge.from;
        if (fromMatches && header == edge.header) return {true, static_cast<int>(i)};
    }
    return {false};
}

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string header;
};

std::vector<Include> IncludesOf(const std::set<std::string>& folders) {
    std::vector<Include> includes;
    // Matches quoted includes only, and only where the directive is the first thing on its line,
    // so angle-bracket includes and those behind `//` are not seen.
    static const std::regex directive(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const std::string& folder : folders) {
        // The iterator throws when the folder does not exist, so a table row without a folder on
        // disk ends the test here.
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // Relative and with forward slashes on each platform, the form in which the README
            // writes its names.
            const std::string file = fs::relative(entry.path(), kSourceRoot).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch match;
                if (std::regex_search(text, match, directive)) includes.push_back({file, number, match[1]});
            }
        }
    }
    return includes;
}

class LayeringTest : public ::testing::Test {
protected:
    Layers layers = ReadLayers();
};

TEST_F(LayeringTest, TheReadmeNamesEveryCodeFolderAndAReasonForEachException) {
    std::set<std::string> codeFolders;
    for (const auto& entry : fs::directory_iterator(kSourceRoot)) {
        const std::string name = entry.path().filename().string();
        // Hidden folders, build trees and the folders listed as outside are skipped; a new
        // top-level folder needs a README row or a place in that list.
        if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0 || kOutsideTheLayers.count(name)) {
            continue;
        }
        codeFolders.insert(name);
    }
    std::set<std::string> tableFolders;
    for (const auto& [folder, row] : layers.mayInclude) tableFolders.insert(folder);
    EXPECT_EQ(tableFolders, codeFolders) << "every code folder has one row in the README's layer table";
    EXPECT_TRUE(layers.mayInclude.at("platform").empty());
    EXPECT_FALSE(layers.allowed.empty());
    for (const AllowedEdge& edge : layers.allowed) {
        EXPECT_GT(edge.why.size(), 20u) << edge.from << " -> " << edge.header << " needs its reason";
    }
}

TEST_F(LayeringTest, EveryIncludeFollowsTheLayers) {
    std::set<std::string> folders;
    for (const auto& [folder, row] : layers.mayInclude) folders.insert(folder);
    // One counter per allow-list entry, at the same index, so that entries nobody needs any more
    // can be found after the scan.
    std::vector<int> uses(layers.allowed.size(), 0);
    std::string forbidden;
    for (const Include& include : IncludesOf(folders)) {
        const Verdict verdict = Judge(layers, include.file, include.header);
        if (!verdict.allowed) {
            // Violations are gathered into one text, so a single run lists them all with file and
            // line.
            forbidden += include.file + ":" + std::to_string(include.line) + " includes " + include.header + "\n";
        } else if (verdict.entry >= 0) {
            ++uses[static_cast<size_t>(verdict.entry)];
        }
    }
    EXPECT_EQ(forbidden, "") << "includes the README's layer table does not allow (see its section \"Layers\")";
    for (size_t i = 0; i < uses.size(); ++i) {
        EXPECT_GT(uses[i], 0) << "allow-list entry " << layers.allowed[i].from << " -> " << layers.allowed[i].header
                              << " is used by no include any more: take it out";
    }
}

TEST_F(LayeringTest, TheVerdictsOnSampleIncludes) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    // These are judged against the real README, so a change to its tables can change them.
    // `ui/MainMenu.cpp` may include `core/GameManager.h` but not `core/GameMain.h`: the table
    // grants whole folders, so the first can only come from an allow-list entry.
    const Case cases[] = {
        {"platform/engine/Engine.cpp", "platform/physics/PhysicsWorld.h", true},
        {"platform/engine/Engine.cpp", "core/GameManager.h", false},
        {"platform/render/Renderer.cpp", "foundation/Log.h", false},
        {"foundation/Log.cpp", "platform/engine/Console.h", true},
        {"foundation/Log.cpp", "tasks/AsyncTaskScheduler.h", false},
        {"storage/BundleManager.cpp", "tasks/AsyncTaskScheduler.h", true},
        {"tasks/TextureLoadTask.h", "storage/TextureManager.h", true},
        {"tasks/TextureLoadTask.cpp", "storage/ByteUtil.h", false},
        {"host/BonanzaSDK.cpp", "economy/PropCtrl.h", false},
        {"economy/LDDataCtrl.cpp", "luckydraw/LuckyDrawCtrl.h", false},
        {"economy/PiggyBank.cpp", "ads/AdCtrl.h", true},
        {"ads/AdCtrl.cpp", "economy/PropCtrl.h", true},
        {"gameplay/BonusSpawner.cpp", "ui/UnLockCtrl.h", false},
        {"gameplay/Player.cpp", "core/GameManager.h", true},
        {"gameplay/Player.cpp", "core/GameMain.h", true},
        {"ui/MainMenu.cpp", "core/GameManager.h", true},
        {"ui/MainMenu.cpp", "core/GameMain.h", false},
        {"core/GameManager.cpp", "scenes/GameScene.h", false},
        {"scenes/GameScene.cpp", "core/GameManager.h", true},
        {"app/GameRun.cpp", "scenes/GameScene.h", true},
        {"gameplay/Player.cpp", "nlohmann/json.hpp", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Judge(layers, c.file, c.header).allowed, c.allowed) << c.file << " includes " << c.header;
    }
}

}  // namespace
