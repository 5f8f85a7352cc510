/*
 * Checks how GlobalConfig fills its static fields from environment variables and from
 * settings.json in the data folder, with the environment winning. The loaded keys are then passed
 * to the SDK wrappers, and the host tells whether it counts as configured. Loading must come
 * before the SDK calls, since the keys are passed as arguments at that moment. Other tests cover
 * malformed files, the time service settings, and that key texts stay out of error messages, the
 * console and the statistics file. Environment, log switch and static fields are shared by the
 * whole process, so tests must clear or reload what they depend on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "foundation/Log.h"
#include "host/ABTestManager.h"
#include "host/CompanySDK.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "support/HostFixture.h"
#include "tasks/DateTimeManager.h"

namespace {

class GlobalConfigTest : public hosttest::HostFixture {
protected:
    // Variables already set in the shell that runs the tests would override the settings file, so
    // they are cleared before each test as well as after it.
    GlobalConfigTest() {
        for (const char* name : kSettings) ::unsetenv(name);
    }
    // A later test in the same process would otherwise see this test's keys and its debug logging.
    ~GlobalConfigTest() override {
        for (const char* name : kSettings) ::unsetenv(name);
        Log::LOG_ENABLED = false;
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a load reads it.
    void WriteSettings(const std::string& text) { std::ofstream(data.path() / "settings.json") << text; }

    // The names cleared around each test and expected in the missing-secrets warning. A new secret
    // belongs here so that both cover it.
    static constexpr const char* kSettings[] = {GlobalConfig::kProKeySetting, GlobalConfig::kAccessKeySetting,
                                                GlobalConfig::kBonanzaKeySetting, GlobalConfig::kBonanzaSecretSetting};
};

TEST_F(GlobalConfigTest, SecretsComeFromTheEnvironmentBeforeTheSettingsFile) {
    ::setenv(GlobalConfig::kProKeySetting, "FROMENVIRONMENT", 1);
    // The first key is in both places with different values, so the result shows which one wins.
    // The mail entry is an unrelated setting that must cause no message.
    WriteSettings(R"({"LANESWEEP_PRO_KEY": "FROMFILE", "LANESWEEP_ACCESS_KEY": "A", "LANESWEEP_BONANZA_KEY": "B",
                     "LANESWEEP_BONANZA_SECRET": "C", "support_mail": "help@example.com"})");
    hosttest::ConsoleCapture console;
    GlobalConfig::LoadSecrets(data.path());
    EXPECT_EQ(GlobalConfig::PRO_KEY, "FROMENVIRONMENT");
    EXPECT_EQ(GlobalConfig::ACCESS_KEY, "A");
    EXPECT_EQ(GlobalConfig::BONANZA_SECRET, "C");
    EXPECT_TRUE(GlobalConfig::HasAllSecrets());
    EXPECT_TRUE(console.messages.empty());
    EXPECT_EQ(GlobalConfig::MissingSecretsWarning(data.path()), "");
}

TEST_F(GlobalConfigTest, MissingSecretsGiveOneWarningLineAndTheSDKsRunAsNotConfigured) {
    GlobalConfig::LoadSecrets(data.path());  // no environment, no file
    // The warning is returned as text, not printed. It has to stay on one line and name all four
    // settings and the file's full path.
    const std::string warning = GlobalConfig::MissingSecretsWarning(data.path());
    EXPECT_EQ(warning.find('\n'), std::string::npos);
    for (const char* name : kSettings) EXPECT_NE(warning.find(name), std::string::npos) << warning;
    EXPECT_NE(warning.find((data.path() / "settings.json").string()), std::string::npos);

    // Capturing starts after the warning was made, so the zero counts below speak for the SDK
    // calls alone.
    hosttest::ConsoleCapture console;
    hostapp::HostConfig config;
    // The host is set up to give type 3 and to be ready at once. The -1 and the not-ready state
    // below therefore come from the empty keys, not from this configuration.
    config.buy.userType = 3;
    config.bonanza.readyAfterSeconds = 0;
    StartHost(config);
    CompanySDKInterfaces::BuySDK::Init(GlobalConfig::ID_45, "457", GlobalConfig::PRO_KEY, GlobalConfig::ACCESS_KEY,
                                       false);
    CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, -1, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET, false, false, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET);
    StepSeconds(1);
    EXPECT_FALSE(host->buyChannel().configured());
    EXPECT_EQ(CompanySDKInterfaces::BuySDK::GetUserType(), -1);
    EXPECT_FALSE(host->cashOut().configured());
    EXPECT_FALSE(CompanySDKInterfacesBonanza::IsSDKReady());
    EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
    EXPECT_EQ(console.Count(engine::LogType::Error), 0);
}

TEST_F(GlobalConfigTest, AMalformedSettingsFileNamesTheFileAndTheKey) {
    // Every message must begin with the file's path, so each case lists only what follows this
    // prefix.
    const std::string file = "settings file \"" + (data.path() / "settings.json").string() + "\": ";
    const std::pair<const char*, std::string> cases[] = {
        {R"({"LANESWEEP_PRO_KEY": )", "not valid JSON"},
        {R"(["LANESWEEP_PRO_KEY"])", "the top level must be an object"},
        {R"({"LANESWEEP_BONANZA_SECRET": 12})", "\"LANESWEEP_BONANZA_SECRET\" must be a string"},
        // A fault next to a secret names the line and the setting, never the text.
        {"{\n  \"LANESWEEP_PRO_KEY\": \"s3cr3t-value\n\"}",
         "not valid JSON (line 2, column 37, in \"LANESWEEP_PRO_KEY\": syntax error while parsing value - invalid "
         "string: control character U+000A (LF) must be escaped"},
        {"{\"LANESWEEP_PRO_KEY\": s3cr3t-value}",
         "not valid JSON (line 1, column 23, in \"LANESWEEP_PRO_KEY\": syntax error while parsing value - invalid "
         "literal)"},
        {"{\"s3cr3t-value\": 1e999}", "not valid JSON (line 1, column 18: a number out of range)"},
    };
    for (const auto& [text, problem] : cases) {
        WriteSettings(text);
        try {
            GlobalConfig::LoadSecrets(data.path());
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            // rfind with position 0 matches only at the start, so this is a prefix test; the rest
            // of the message is free.
            EXPECT_EQ(std::string(error.what()).rfind(file + problem, 0), 0u) << error.what();
            EXPECT_EQ(std::string(error.what()).find("s3cr3t"), std::string::npos) << error.what();
        }
    }
}

TEST_F(GlobalConfigTest, SecretsNeverReachTheStatisticsFileOrTheConsole) {
    ::setenv(GlobalConfig::kProKeySetting, kProKey, 1);
    ::setenv(GlobalConfig::kAccessKeySetting, kAccessKey, 1);
    // Two keys come from the environment and two from the file, so keys from both sources are
    // searched for below.
    WriteSettings(std::string(R"({"LANESWEEP_BONANZA_KEY": ")") + kBonanzaKey + R"(", "LANESWEEP_BONANZA_SECRET": ")" +
                  kBonanzaSecret + R"("})");
    Log::LOG_ENABLED = true;  // the bridges' debug lines too
    hosttest::ConsoleCapture console;
    GlobalConfig::LoadSecrets(data.path());
    ASSERT_TRUE(GlobalConfig::HasAllSecrets());

    hostapp::HostConfig config;
    config.bonanza.readyAfterSeconds = 0;
    StartHost(config);
    // The start-up's SDK order.
    CompanySDKInterfaces::Statistics::Init(GlobalConfig::APP_ID);
    CompanySDK::Instance().Init(false);
    CompanySDKInterfaces::BuySDK::Init(GlobalConfig::ID_45, std::to_string(GlobalConfig::CID), GlobalConfig::PRO_KEY,
                                       GlobalConfig::ACCESS_KEY, false);
    // The user type is asked from BuySDK here, so BuySDK::Init has to run first; without it the 8
    // in the recorded arguments would not be certain.
    CompanySDKInterfacesBonanza::Android::Init(
        std::to_string(GlobalConfig::CID), std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105,
        CompanySDKInterfaces::BuySDK::GetUserType(), GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET, false,
        false, GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
    CompanySDKInterfaces::Statistics::Upload103Statistics(1962, "hauler_enter", "", "", "");
    ABTestManager::Instance().Init(GlobalConfig::CID, GlobalConfig::ID_105, {724}, {{"difficulty_number", "001a"}},
                                   nullptr);
    // Gives the SDKs game time to get ready before their state is checked.
    StepSeconds(5);
    EXPECT_TRUE(host->buyChannel().configured());
    EXPECT_TRUE(CompanySDKInterfacesBonanza::IsSDKReady());

    // Reads the raw file instead of parsed lines, so a key would be found in whatever field it was
    // written.
    std::ifstream in(data.path() / "host" / "statistics.jsonl");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string consoleText = console.AllText();
    // Finding a known debug line first matters because the searches for keys would also pass on an
    // empty console text.
    EXPECT_NE(consoleText.find("upload103Statistics hauler_enter"), std::string::npos);  // logging was on
    for (const char* secret : {kProKey, kAccessKey, kBonanzaKey, kBonanzaSecret}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        EXPECT_EQ(consoleText.find(secret), std::string::npos) << secret;
    }
    // Lines are picked by method name, and more than one class may have an init, so the class is
    // checked before the arguments.
    const auto bonanzaInit = StatisticLines("init").back();
    EXPECT_EQ(bonanzaInit["class"], "com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK");
    // The four key arguments are recorded as "<set>", which tells that a value was given without
    // showing it. The 8 is the user type.
    EXPECT_EQ(bonanzaInit["args"],
              nlohmann::json::parse(R"(["457", "449", 536, 8, "<set>", "<set>", false, false, "<set>", "<set>"])"));
}

TEST_F(GlobalConfigTest, TimeServiceSettingsComeFromTheEnvironmentOrTheFile) {
    // These names are not in kSettings, so the fixture does not clear them and the test does it
    // itself.
    const char* const names[] = {GlobalConfig::kTimeServerEnableSetting, GlobalConfig::kWorldTimeApiSetting,
                                 GlobalConfig::kWorldClockApiSetting};
    for (const char* name : names) ::unsetenv(name);
    // Copied before loading, to show later that a setting absent from the file keeps its built-in
    // value.
    const std::string builtInClock = tasks::DateTimeManager::WORLD_CLOCK_API;
    EXPECT_FALSE(tasks::DateTimeManager::SERVER_ENABLE) << "off unless set";

    WriteSettings(R"({"LANESWEEP_TIME_SERVER_ENABLE": true, "LANESWEEP_WORLD_TIME_API": "http://127.0.0.1:9/time"})");
    GlobalConfig::LoadTimeServiceSettings(data.path());
    EXPECT_TRUE(tasks::DateTimeManager::SERVER_ENABLE);
    EXPECT_EQ(tasks::DateTimeManager::WORLD_TIME_API, "http://127.0.0.1:9/time");
    EXPECT_EQ(tasks::DateTimeManager::WORLD_CLOCK_API, builtInClock);

    ::setenv(GlobalConfig::kTimeServerEnableSetting, "0", 1);
    // The file still says true, so false can only come from the variable's "0".
    GlobalConfig::LoadTimeServiceSettings(data.path());
    EXPECT_FALSE(tasks::DateTimeManager::SERVER_ENABLE) << "the environment comes first";
    ::unsetenv(GlobalConfig::kTimeServerEnableSetting);

    // The variable was removed just above; left in place, its "0" would win over the file's
    // "maybe" and hide the fault. Each text is paired with a fragment the error must contain: the
    // setting's name, or the accepted address schemes.
    const std::pair<const char*, std::string> bad[] = {
        {R"({"LANESWEEP_TIME_SERVER_ENABLE": "maybe"})", "\"LANESWEEP_TIME_SERVER_ENABLE\""},
        {R"({"LANESWEEP_WORLD_CLOCK_API": 7})", "\"LANESWEEP_WORLD_CLOCK_API\""},
        {R"({"LANESWEEP_WORLD_CLOCK_API": "file:///etc/passwd"})", "http:// or https://"},
    };
    for (const auto& [text, named] : bad) {
        WriteSettings(text);
        try {
            GlobalConfig::LoadTimeServiceSettings(data.path());
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
