/*
 * Holds the JSON parser to its nesting limit and checks that its error messages give a position
 * and key without quoting the input.
 */
#include "platform/engine/JsonText.h"

#include <gtest/gtest.h>

using engine::JsonText;

namespace {
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}  // namespace

TEST(JsonTextTest, NestingIsBoundedAndAnyDeeperTextIsRefusedBeforeParsing) {
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth)).is_array());
    EXPECT_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth + 1)), engine::JsonTextError);
    // A million unclosed brackets must come back as a discarded value, with no exception.
    EXPECT_TRUE(JsonText::ParseOrDiscard(std::string(1'000'000, '[')).is_discarded());
    EXPECT_TRUE(JsonText::ParseOrDiscard(Nested(8)).is_array());
    // Brackets inside strings are text.
    EXPECT_EQ(JsonText::Parse("{\"a\": \"" + std::string(100, '[') + "\\\"\"}")["a"].get<std::string>().size(), 101u);
}

TEST(JsonTextTest, AnErrorGivesLineColumnAndKeyButNotTheText) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Columns count from 1 within a line: in the first case's second line the closing brace is
    // character 10, where the literal breaks off.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": tru}",
         "not valid JSON (line 2, column 10, in \"b\": syntax error while parsing value - "
         "invalid literal)"},
        {"",
         "not valid JSON (line 1, column 1: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal)"},
        {"[1, -2e400]", "not valid JSON (line 1, column 5: a number out of range)"},
    };
    for (const Case& c : cases) {
        try {
            JsonText::Parse(c.text);
            // Reached only when Parse returns, since a throw jumps to the handler.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::JsonTextError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
