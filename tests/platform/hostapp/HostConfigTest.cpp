/*
 * Checks host settings from three sides: the defaults of an untouched config, the example file in
 * the data folder, and a table of broken files that Load must refuse. Load reports a problem as
 * one runtime_error whose text starts with the file and goes on to the key path or the place in
 * the JSON. The table pins these texts, so rewording a message means changing it here too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/hostapp/HostConfig.h"
#include "support/EngineFixture.h"

using hostapp::HostConfig;

namespace {

TEST(HostConfigTest, WithoutAFileTheHostServesAnOrdinaryPlayer) {
    const HostConfig config;
    EXPECT_EQ(config.buy.userType, 8);
    EXPECT_TRUE(config.buy.userTypeChanges.empty());
    EXPECT_TRUE(config.abtest.success);
    EXPECT_TRUE(config.abtest.values.empty());
    EXPECT_TRUE(config.recommend.enterAtSeconds.empty());
    EXPECT_FALSE(config.bonanza.readyAfterSeconds.has_value());
}

TEST(HostConfigTest, TheExampleFileLoads) {
    // The source folder comes from a build definition, so the test does not depend on the working
    // directory. The values below mirror the example file and must change along with it.
    const HostConfig config = HostConfig::Load(LANESWEEP_SOURCE_DIR "/data/host-config.example.json");
    EXPECT_EQ(config.buy.userType, 8);
    ASSERT_EQ(config.buy.userTypeChanges.size(), 1u);
    EXPECT_EQ(config.buy.userTypeChanges[0].atSeconds, 10);
    EXPECT_EQ(config.buy.userTypeChanges[0].userType, 3);
    EXPECT_EQ(config.abtest.delaySeconds, 1.5);
    EXPECT_EQ(config.abtest.values.at("difficulty_number"), "001b");
    EXPECT_EQ(config.recommend.enterAtSeconds, std::vector<double>{0});
    // Comparing an optional with a plain number also fails when the optional is empty, so no
    // separate has_value check is needed.
    EXPECT_EQ(config.bonanza.readyAfterSeconds, 0.5);
    EXPECT_EQ(config.bonanza.AnswerDelay("launchEvent"), 0.3);
    EXPECT_EQ(config.bonanza.AnswerDelay("UpdateUserInfo"), 0.2);
    ASSERT_EQ(config.bonanza.goods.size(), 2u);
    EXPECT_EQ(config.bonanza.goods[1].pointPrice, 500000);
    EXPECT_EQ(config.bonanza.goods[0].des, "Cash to your PayPal account, in 3 days");
}

TEST(HostConfigTest, AMalformedFileIsOneErrorNamingTheFileAndTheKey) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "host.json";
    const std::string name = "host config \"" + file.string() + "\": ";
    // Each pair is a file text and the start of the message expected after the file name. The
    // range cases sit on type edges: 18446744073709551611 is 2^64 - 5 and would wrap to -5 in 32
    // bits, and -2147483649 is one below the smallest int. 1e300 is still a valid double, so the
    // range check refuses it, while 9e308 is beyond the largest double and fails during parsing.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"buy": {"user_type": )", "not valid JSON"},
        {R"({"buy": {"user_type": "8"}})", "\"buy.user_type\" must be an integer"},
        {R"({"buy": {"user_type_changes": [{"at_seconds": -1, "user_type": 3}]}})",
         "\"buy.user_type_changes[0].at_seconds\" must not be negative"},
        {R"({"buy": {"user_type_changes": [{"at": 10, "user_type": 3}]}})",
         "\"buy.user_type_changes[0]\" must be an object with \"at_seconds\" and \"user_type\""},
        {R"({"buy": {"usertype": 3}})", "\"buy.usertype\" is not a known key"},
        {R"({"abtest": {"delay_seconds": "1"}})", "\"abtest.delay_seconds\" must be a number"},
        {R"({"abtest": {"success": 1}})", "\"abtest.success\" must be true or false"},
        {R"({"abtest": {"values": {"difficulty_number": 1}}})", "\"abtest.values.difficulty_number\" must be a string"},
        {R"({"recommend": {"enter_at_seconds": 5}})", "\"recommend.enter_at_seconds\" must be a list"},
        {R"({"bonanza": {"ready_after_seconds": true}})", "\"bonanza.ready_after_seconds\" must be a number"},
        {R"({"bonanza": {"fail_rate": 1.5}})", "\"bonanza.fail_rate\" must be between 0 and 1"},
        {R"({"bonanza": {"fail_methods": "launchEvent"}})", "\"bonanza.fail_methods\" must be a list of method names"},
        {R"({"bonanza": {"answer_delay_seconds": {"launchEvent": -1}}})",
         "\"bonanza.answer_delay_seconds.launchEvent\" must not be negative"},
        {R"({"bonanza": {"goods": [{"id": 1}, {"id": 2, "name": "a|b"}]}})",
         "\"bonanza.goods[1].name\" must not hold \"|\" or \",\""},
        {R"({"bonanza": {"goods": [{"stock": 3}]}})", "\"bonanza.goods[0]\" needs an \"id\""},
        {R"({"bonanza": {"withdraw": 10}})", "\"bonanza.withdraw\" is not a known key"},
        // Numbers that do not fit their type are named, never wrapped or passed on bare.
        {R"({"buy": {"user_type": 18446744073709551611}})",
         "\"buy.user_type\" must be between -2147483648 and 2147483647"},
        {R"({"buy": {"user_type": -2147483649}})", "\"buy.user_type\" must be between"},
        {R"({"bonanza": {"cash": 1e300}})", "\"bonanza.cash\" must be between"},
        {R"({"bonanza": {"cash": 9e308}})", "not valid JSON (line 1, column 22, in \"cash\": a number out of range)"},
        {R"({"buy":
  {"channel": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
         "not valid JSON (line 2, column 77, in \"channel\": nested deeper than 64 levels)"},
    };
    for (const auto& [text, problem] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Opening it also truncates the previous case's text.
        std::ofstream(file) << text;
        try {
            HostConfig::Load(file);
            // A non-fatal failure, so the remaining cases still run. Only runtime_error is caught
            // below: an exception thrown raw by the JSON library is not one and would escape and
            // fail the test.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            // rfind from position 0 returns 0 only if the message begins with the expected text,
            // which lets a table entry stop early, as "must be between" does.
            EXPECT_EQ(std::string(error.what()).rfind(name + problem, 0), 0u) << error.what();
        }
    }
}

}  // namespace
