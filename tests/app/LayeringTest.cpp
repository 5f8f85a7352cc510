// The layers of the code, checked: every #include "folder/..." of a code folder must be
// allowed by the layer table of docs/architecture.md or its allow-list (section
// "Layers"), so the table there is the one written statement of the allowed arrows; and
// the include graph between folders has no cycle. Inside platform/ each folder is a
// layer of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
// GCC 12 at -O1 warns that std::regex's matcher state may be used uninitialized, a
// known false positive of its -Wmaybe-uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Paths are taken relative to this root, so the tests do not depend on the folder they are started
// from.
const fs::path kSourceRoot = LANESWEEP_SOURCE_DIR;

// Top-level folders that hold no code of the layers.
const std::set<std::string> kOutsideTheLayers = {"tests", "bench", "fuzz", "data", "docs", "scripts", "cmake"};

constexpr const char* kPlatform = "platform";

// One row of the three-column table. A from that ends in "/" covers each file below that folder,
// any other from exactly one file; the header has to match in full.
struct AllowedEdge {
    std::string from;  // a folder ("gameplay/") or a file ("platform/engine/ImageConversion.cpp")
    std::string header;
    std::string why;
};

struct Layers {
    // folder -> folders; "platform" in a row stands for every folder inside platform/
    std::map<std::string, std::set<std::string>> mayInclude;
    // Kept in document order; a Verdict refers to an entry by its index here, and the use counts
    // are laid out the same way.
    std::vector<AllowedEdge> allowed;

    // Expects names as Folder() returns them. A folder without a row may include nothing. A row
    // holding "platform" allows "platform/engine" because that begins with "platform/", while a
    // row holding only "platform/engine" does not open the other platform folders.
    bool RowAllows(const std::string& from, const std::string& to) const {
        auto row = mayInclude.find(from);
        if (row == mayInclude.end()) return false;
        return row->second.count(to) ||
               (to.rfind(std::string(kPlatform) + "/", 0) == 0 && row->second.count(kPlatform));
    }
};

// Returns the texts between backticks without the backticks, in order; a cell that has none, such
// as plain words, gives an empty list.
std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

// "| `a/` | `b/`, `c/` |" gives two cells, " `a/` " and " `b/`, `c/` ", with their blanks kept.
// Nothing after the last bar makes no cell, and blanks after it make one that is dropped, so
// trailing spaces do not change the count ReadLayers goes by.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    if (!cells.empty() && cells.back().find_first_not_of(' ') == std::string::npos) cells.pop_back();
    return cells;
}

// The layer a file or folder name belongs to: its top folder, or inside platform/ the
// folder below it ("platform/engine"); "platform/" alone is "platform".
std::string Folder(const std::string& name) {
    // A name without a slash is returned whole, so a header included by its bare name becomes a
    // "folder" that has no row in the table.
    const std::string top = name.substr(0, name.find('/'));
    if (top != kPlatform || name.size() <= top.size() + 1) return top;
    // For "platform/engine/Engine.cpp" the search starts at 9, past "platform/", and finds the
    // slash at 15, giving "platform/engine". The closing slash matters: "platform/engine" without
    // it is taken for a file directly in platform/ and gives "platform".
    const size_t end = name.find('/', top.size() + 1);
    return end == std::string::npos ? top : name.substr(0, end);
}

// The two tables of the section "## Layers" of docs/architecture.md.
Layers ReadLayers() {
    // If the document cannot be opened, both tables stay empty, and the comparison with the
    // folders on disk then fails.
    std::ifstream doc(kSourceRoot / "docs" / "architecture.md");
    Layers layers;
    std::string line;
    bool inSection = false;
    while (std::getline(doc, line)) {
        // Each line that starts with "#" sets the flag anew, so the section ends at the next
        // heading of any depth. The heading has to be exactly "## Layers".
        if (line.rfind("#", 0) == 0) inSection = line == "## Layers";
        // Rows of interest open with a backticked name; this passes over the column titles, the
        // dashes below them and the prose.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        const std::vector<std::string> from = Backticked(cells.at(0));
        if (from.size() != 1) continue;
        // The number of cells tells the two tables apart: two for a folder and what it may
        // include, three for an exception with its reason.
        if (cells.size() == 2) {
            // Indexing creates the row even when the second cell names no folder, so a folder that
            // may include nothing still counts as a layer.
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
    // -1 unless an allow-list entry was needed; the tests use this to count entries and to leave
    // excused includes out of the graph.
    int entry = -1;
};

// Works on names alone, so the files need not exist. The table is asked before the allow-list, so
// an entry for something the table already allows gathers no uses and is reported as unused.
Verdict Judge(const Layers& layers, const std::string& file, const std::string& header) {
    const std::string from = Folder(file);
    const std::string to = Folder(header);
    // "nlohmann/json.hpp" gives "nlohmann", which has no row, and so passes as a library.
    if (from == to || !layers.mayInclude.count(to)) return {true};  // own folder, or not a layer (a library)
    if (layers.RowAllows(from, to)) return {true};
    for (size_t i = 0; i < layers.allowed.size(); ++i) {
        const AllowedEdge& edge = layers.allowed[i];
        // back() is valid because Backticked returns no empty names.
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

// Reads the text of the files without running the preprocessor, so an include inside an #if counts
// on every platform. Includes in angle brackets are not matched, nor are lines commented out with
// slashes.
std::vector<Include> IncludesOf(const std::set<std::string>& folders) {
    std::vector<Include> includes;
    static const std::regex directive(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const std::string& folder : folders) {
        // A row for a folder that is not on disk is passed over here, where iterating it would
        // throw; the comparison of rows and folders reports it.
        if (!fs::is_directory(kSourceRoot / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // generic_string() writes forward slashes on each platform, which Folder() and the
            // allow-list comparison depend on.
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

// The folder libraries of CMakeLists.txt: name -> its folders and the libraries it links
// (the folder libraries and their INTERFACE groups; outside libraries left out later).
struct Library {
    std::vector<std::string> dirs;
    std::vector<std::string> libs;
};

// Finds the calls by pattern, without running CMake. The argument part runs up to the first
// closing bracket, line breaks included, so a call may span several lines.
std::map<std::string, Library> ReadLibraries() {
    std::ifstream in(kSourceRoot / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::map<std::string, Library> libraries;
    static const std::regex call(R"(lanesweep_library\(([^)]*)\))");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), call); it != std::sregex_iterator(); ++it) {
        std::stringstream words((*it)[1].str());
        std::string name, word;
        words >> name;
        Library& library = libraries[name];
        // Points at the list the next words belong to, and is null until DIRS or LIBS is met. It
        // points into a map element, which stays in place when other libraries are added.
        std::vector<std::string>* into = nullptr;
        while (words >> word) {
            if (word == "DIRS") {
                into = &library.dirs;
            } else if (word == "LIBS") {
                into = &library.libs;
            } else if (into) {
                into->push_back(word);
            }
        }
    }
    // A group links libraries but has no folders of its own. It is stored with empty dirs, so the
    // search below can pass through it without counting it as a folder's library.
    static const std::regex group(R"(target_link_libraries\((\w+) INTERFACE([^)]*)\))");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), group); it != std::sregex_iterator(); ++it) {
        std::stringstream words((*it)[2].str());
        std::string word;
        while (words >> word) libraries[(*it)[1].str()].libs.push_back(word);
    }
    return libraries;
}

// A cycle in the graph (folder -> folders it includes from), written "a -> b -> a";
// empty when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    // A name not met yet reads as 0, because indexing the map creates it with that value.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    // Depth-first walk; std::function is used because a lambda cannot call itself by name. True
    // means cycle is filled in, and each caller then returns at once.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (auto edges = graph.find(node); edges != graph.end()) {
            for (const std::string& next : edges->second) {
                // Reaching a name still on the path closes a cycle. With the path a, b, c and next
                // = a, the loop writes "a -> b -> c -> " and the line after it adds "a". Names on
                // the path before next led to the cycle but are not part of it, and are left out.
                if (state[next] == 1) {
                    for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                        cycle += *it + " -> ";
                    cycle += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        // Everything reachable from here has been searched without a cycle, so a later arrival at
        // this node can skip it.
        path.pop_back();
        state[node] = 2;
        return false;
    };
    // Starts from each node not yet visited, since the graph may fall into separate parts. The
    // map's sorted order makes the cycle reported the same on each run.
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0 && visit(node)) return cycle;
    }
    return "";
}

class LayeringTest : public ::testing::Test {
protected:
    Layers layers = ReadLayers();

    std::set<std::string> LayerFolders() const {
        std::set<std::string> folders;
        for (const auto& [folder, row] : layers.mayInclude) folders.insert(folder);
        return folders;
    }
};

TEST_F(LayeringTest, TheTableNamesEveryCodeFolderAndAReasonForEachException) {
    std::set<std::string> codeFolders;
    for (const auto& entry : fs::directory_iterator(kSourceRoot)) {
        const std::string name = entry.path().filename().string();
        // Leaves out hidden folders, build folders of any suffix, and those listed as holding no
        // layer code. A new top-level folder therefore needs a row in the table or a place in that
        // list.
        if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0 || kOutsideTheLayers.count(name)) {
            continue;
        }
        if (name != kPlatform) {
            codeFolders.insert(name);
            continue;
        }
        // platform/ itself is no layer: each folder directly inside it needs its own row.
        for (const auto& part : fs::directory_iterator(entry.path())) {
            if (part.is_directory()) codeFolders.insert(std::string(kPlatform) + "/" + part.path().filename().string());
        }
    }
    EXPECT_EQ(LayerFolders(), codeFolders) << "every code folder has one row in the layer table";
    for (const auto& [folder, row] : layers.mayInclude) {
        if (folder.rfind(kPlatform, 0) != 0) continue;
        for (const std::string& to : row) {
            // A platform row has to name its folders one by one: the bare "platform" lacks the
            // slash and fails here too.
            EXPECT_EQ(to.rfind(std::string(kPlatform) + "/", 0), 0u) << folder << " may include only the platform";
        }
    }
    for (const AllowedEdge& edge : layers.allowed) {
        // A crude floor against empty or one-word reasons; the blanks around the cell's text are
        // counted as well.
        EXPECT_GT(edge.why.size(), 20u) << edge.from << " -> " << edge.header << " needs its reason";
    }
}

TEST_F(LayeringTest, EveryIncludeFollowsTheLayers) {
    std::vector<int> uses(layers.allowed.size(), 0);
    // Collects every breach before the check, so one run shows them all with file and line.
    std::string forbidden;
    for (const Include& include : IncludesOf(LayerFolders())) {
        const Verdict verdict = Judge(layers, include.file, include.header);
        if (!verdict.allowed) {
            forbidden += include.file + ":" + std::to_string(include.line) + " includes " + include.header + "\n";
        } else if (verdict.entry >= 0) {
            ++uses[static_cast<size_t>(verdict.entry)];
        }
    }
    EXPECT_EQ(forbidden, "") << "includes the layer table of docs/architecture.md does not allow";
    for (size_t i = 0; i < uses.size(); ++i) {
        EXPECT_GT(uses[i], 0) << "allow-list entry " << layers.allowed[i].from << " -> " << layers.allowed[i].header
                              << " is used by no include any more: take it out";
    }
}

// The graph of includes between folders has no cycle (an edge the allow-list excuses,
// with its reason there, left out); nor has the table.
TEST_F(LayeringTest, TheIncludeGraphBetweenFoldersHasNoCycle) {
    std::map<std::string, std::set<std::string>> includes;
    for (const Include& include : IncludesOf(LayerFolders())) {
        const std::string from = Folder(include.file);
        const std::string to = Folder(include.header);
        // Only edges excused by an entry are left out. One that nothing allows still goes into the
        // graph, so this test can fail beside the one above.
        if (from == to || !layers.mayInclude.count(to) || Judge(layers, include.file, include.header).entry >= 0)
            continue;
        includes[from].insert(to);
    }
    EXPECT_EQ(FindCycle(includes), "") << "folders that include each other";

    std::map<std::string, std::set<std::string>> table;
    for (const std::string& from : LayerFolders()) {
        for (const std::string& to : LayerFolders()) {
            // RowAllows spreads a "platform" entry over the single platform folders, so cycles
            // through them show up too. A folder paired with itself is skipped, as it would read
            // as a cycle of one.
            if (from != to && layers.RowAllows(from, to)) table[from].insert(to);
        }
    }
    EXPECT_EQ(FindCycle(table), "") << "the layer table allows a cycle";
}

// Each folder's library reaches, through what it links, exactly the libraries of the
// folders its row names: a call the table allows links, and one it forbids does not.
TEST_F(LayeringTest, EachFolderLibraryLinksTheFoldersOfItsRow) {
    const std::map<std::string, Library> libraries = ReadLibraries();
    std::map<std::string, std::string> libraryOf;  // folder -> its library
    for (const auto& [name, library] : libraries) {
        // The slash is added for Folder(), which would otherwise cut "platform/engine" down to
        // "platform".
        for (const std::string& dir : library.dirs) libraryOf[Folder(dir + "/")] = name;
    }
    // Follows the links from start through any number of steps. A name enters the list only on its
    // first sighting, so libraries that link each other do not make it run forever.
    const auto reached = [&](const std::string& start) {
        std::set<std::string> seen;
        std::vector<std::string> todo{start};
        while (!todo.empty()) {
            const std::string name = todo.back();
            todo.pop_back();
            const auto library = libraries.find(name);
            if (library == libraries.end()) continue;  // an outside library
            for (const std::string& next : library->second.libs) {
                if (libraries.count(next) && seen.insert(next).second) todo.push_back(next);
            }
        }
        std::set<std::string> folderLibraries;
        for (const std::string& name : seen) {
            // Groups are dropped for having no folders, and start for being able to come back
            // through a loop of links.
            if (!libraries.at(name).dirs.empty() && name != start) folderLibraries.insert(name);
        }
        return folderLibraries;
    };
    for (const std::string& folder : LayerFolders()) {
        if (folder == "app") continue;  // the executables link everything
        // Has to be an ASSERT: libraryOf.at(folder) below would throw for a folder without a
        // library.
        ASSERT_TRUE(libraryOf.count(folder)) << folder << " builds as no library of CMakeLists.txt";
        std::set<std::string> expected;
        for (const std::string& to : LayerFolders()) {
            if (to != folder && layers.RowAllows(folder, to) && libraryOf.count(to)) expected.insert(libraryOf.at(to));
        }
        // Several folders may build into one library, so an allowed folder can lead back to the
        // library under test; reached() leaves that one out as well.
        expected.erase(libraryOf.at(folder));
        // Fails both for a link too many and for one too few. Since reached() follows links of
        // links, a row also has to name the folders its library gets only through another.
        EXPECT_EQ(reached(libraryOf.at(folder)), expected) << folder << " links other folders than its row names";
    }
}

TEST(LayeringCycleTest, ACycleIsFoundAndNamed) {
    EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
    // c is reached twice, through b and straight from a, which is no cycle: by the second time it
    // is marked done.
    EXPECT_EQ(FindCycle({{"a", {"b", "c"}}, {"b", {"c"}}}), "");
}

// Pins sample arrows in both directions against the real table, so that an edit to the document
// that loosens or tightens a layer fails here until its case is changed on purpose.
TEST_F(LayeringTest, TheVerdictsOnSampleIncludes) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/physics/PhysicsWorld.cpp", "platform/engine/Engine.h", true},
        {"platform/engine/Engine.cpp", "platform/physics/PhysicsWorld.h", false},
        {"platform/hostapp/HostConfig.h", "platform/adsplugin/AdsConfig.h", true},
        {"platform/adsplugin/AdsPlugin.h", "platform/hostapp/HostApp.h", false},
        {"platform/engine/ImageConversion.cpp", "platform/render/Renderer.h", false},
        {"platform/render/Renderer.cpp", "platform/engine/PngEncoder.h", true},
        {"platform/engine/Engine.cpp", "core/GameManager.h", false},
        {"platform/render/Renderer.cpp", "foundation/Log.h", false},
        {"foundation/Log.cpp", "platform/engine/Console.h", true},
        {"foundation/Log.cpp", "tasks/AsyncTaskScheduler.h", false},
        {"storage/BundleManager.cpp", "tasks/AsyncTaskScheduler.h", true},
        {"storage/TextureLoadTask.h", "tasks/WWWAsyncTask.h", true},
        {"tasks/FileDownloadTask.cpp", "storage/TextureManager.h", false},
        {"host/BonanzaSDK.cpp", "economy/PropCtrl.h", false},
        {"economy/LDDataCtrl.cpp", "luckydraw/LuckyDrawCtrl.h", false},
        {"economy/PiggyBank.cpp", "ads/AdCtrl.h", true},
        {"ads/AdCtrl.cpp", "economy/PropCtrl.h", false},
        {"ads/AdCtrl.cpp", "host/RunRules.h", true},
        {"gameplay/BonusSpawner.cpp", "ui/UnLockCtrl.h", false},
        {"gameplay/Player.cpp", "core/GameManager.h", false},
        {"gameplay/Player.cpp", "core/GameMain.h", false},
        {"ui/MainMenu.cpp", "core/GameManager.h", false},
        {"ui/MainMenu.cpp", "gameplay/SoundManager.h", true},
        {"core/GameManager.cpp", "ui/MenuFlow.h", true},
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
