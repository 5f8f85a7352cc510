/*
 * Checks, from a table of inputs, how the data folder is chosen out of a variable's value and the
 * path of the running program.
 */
#include "platform/engine/ResourceFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceFolderTest, TheVariableWinsOtherwiseShareBesideTheExecutablesFolder) {
    struct Case {
        const char* variable;
        const char* executable;
        const char* folder;
    };
    // An empty variable counts as unset. Then the file name and its folder are dropped and
    // share/lanesweep is added: /opt/game/bin/lanesweep gives /opt/game/share/lanesweep. A set
    // variable is used unchanged, even when relative.
    const Case cases[] = {
        {nullptr, "/usr/bin/lanesweep", "/usr/share/lanesweep"},
        {"", "/opt/game/bin/lanesweep", "/opt/game/share/lanesweep"},
        {nullptr, "/work/tree/build/bin/test_app", "/work/tree/build/share/lanesweep"},
        {"/home/me/tables", "/usr/bin/lanesweep", "/home/me/tables"},
        {"relative/data", "/usr/bin/lanesweep", "relative/data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ResourceFolderFor(c.variable, c.executable), std::filesystem::path(c.folder))
            << (c.variable ? c.variable : "(unset)") << " " << c.executable;
    }
}

}  // namespace
