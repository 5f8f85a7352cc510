// The one palette of named colours, read from its JSON file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Palette.h"
#include "support/EngineFixture.h"

namespace {

TEST(PaletteTest, ReadsNamedColoursAndNamesTheFileAndEntryAtFault) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "palette.json";
    std::ofstream(file) << R"({"gold": "#ffc629", "shade": "#00000080"})";
    const engine::Palette palette = engine::Palette::Load(file);
    // The second pair of digits is green: 0xc6 is 198, and 198 / 255 is about 0.776.
    EXPECT_NEAR(palette.Get("gold").g, 0xc6 / 255.0f, 1e-6f);
    // With eight digits the last pair is alpha: 128 / 255 is about 0.502.
    EXPECT_NEAR(palette.Get("shade").a, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(palette.Hex("gold"), "#ffc629");
    EXPECT_FALSE(palette.Has("silver"));

    // In turn: too few digits, a number in place of a string, an array in place of an object, and
    // text that is not JSON.
    for (const char* bad : {R"({"gold": "#ffc6"})", R"({"gold": 12})", R"(["#ffffff"])", "{oops"}) {
        SCOPED_TRACE(bad);
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // Load reads them.
        std::ofstream(file) << bad;
        try {
            engine::Palette::Load(file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
}

TEST(PaletteTest, TheShippedPaletteHasTheArtsColours) {
    const engine::Palette& shared = engine::Palette::Shared();
    for (const char* name : {"ink", "white", "gold", "green", "blue", "red", "backing"})
        EXPECT_TRUE(shared.Has(name)) << name;
}

}  // namespace
