// The executable copied into an install's shape (bin/ beside share/lanesweep/) runs from
// there: it reads the copy's tables, or those LANESWEEP_DATA names, never the source tree's.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each has its own install and may damage it
// without touching the next.
class InstalledLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix() / "bin");
        fs::create_directories(prefix() / "share");
        fs::copy_file(testsupport::GameBinary(), prefix() / "bin" / "lanesweep");
        // share/lanesweep does not exist yet, so the copy creates it and puts the contents of data
        // straight inside, as share/lanesweep/JsonFile. Its parent has to exist already, hence the
        // line above.
        fs::copy(fs::path(LANESWEEP_SOURCE_DIR) / "data", prefix() / "share" / "lanesweep",
                 fs::copy_options::recursive);
    }
    fs::path prefix() const { return folder.path() / "prefix"; }
    // Runs the copy from the scratch folder, with LANESWEEP_DATA as given (empty: unset).
    testsupport::ProgramOutput Run(const std::string& arguments, const std::string& variable = "") const {
        // An empty value unsets the variable instead of passing it on, since one inherited from
        // the developer's shell would take the place of the tables beside the executable.
        const std::string environment =
            variable.empty() ? "env -u LANESWEEP_DATA" : "env LANESWEEP_DATA='" + variable + "'";
        // Starting in the scratch folder keeps a relative path from reaching the source tree. 2>&1
        // joins errors to the output, so text holds both.
        return testsupport::RunCommandLine("cd '" + folder.path().string() + "' && " + environment + " '" +
                                           (prefix() / "bin" / "lanesweep").string() + "' " + arguments + " 2>&1");
    }
    // One missing table is enough to make check-tables exit with 1.
    static void Damage(const fs::path& tables) { fs::remove(tables / "JsonFile" / "Money.json"); }

    testsupport::TempFolder folder;
};

TEST_F(InstalledLayoutTest, ChecksAndPlaysWithTheTablesBesideIt) {
    const auto check = Run("check-tables");
    EXPECT_EQ(check.exitCode, 0) << check.text;
    EXPECT_EQ(check.text, "tables ok\n");
    const auto play = Run("--headless --autoplay --levels 1 --data-dir '" + (folder.path() / "save").string() + "'");
    EXPECT_EQ(play.exitCode, 0) << play.text;
    EXPECT_NE(play.text.find("levels won 1"), std::string::npos) << play.text;
}

TEST_F(InstalledLayoutTest, ReadsTheTablesBesideItOrThoseTheVariableNames) {
    const fs::path other = folder.path() / "other";
    fs::copy(prefix() / "share" / "lanesweep", other, fs::copy_options::recursive);
    // Damaged only after the copy was taken, so the two sets differ and the result shows which one
    // was read.
    Damage(prefix() / "share" / "lanesweep");
    const auto besideIt = Run("check-tables");
    EXPECT_EQ(besideIt.exitCode, 1);
    EXPECT_NE(besideIt.text.find((prefix() / "share" / "lanesweep").string()), std::string::npos) << besideIt.text;
    EXPECT_EQ(Run("check-tables", other.string()).text, "tables ok\n");
}

TEST_F(InstalledLayoutTest, WithoutItsFilesAStartNamesTheFolderItLookedIn) {
    const fs::path missing = folder.path() / "nowhere";
    // A game run, a command and even --version stop the same way. The intact tables beside the
    // executable are not used in place of a folder the variable names wrongly.
    for (const char* arguments : {"--headless --frames 1", "check-tables", "--version"}) {
        const auto run = Run(arguments, missing.string());
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(run.text, "lanesweep: no game files at \"" + missing.string() +
                                "\" (set LANESWEEP_DATA to the folder of the tables and art, or install them in "
                                "share/lanesweep beside the executable's folder)\n")
            << arguments;
    }
}

}  // namespace
