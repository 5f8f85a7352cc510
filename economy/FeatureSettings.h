#pragma once
// Game features that a build switches on or off, shipped in data/Features.json:
// "piggy_bank" shows the piggy bank's menu entrances (off in this build). A data
// folder's settings (the environment or its settings.json) may override a switch, so
// tests, scripts and simulations can run with a feature on.
#include <filesystem>
#include <string>

class FeatureSettings {
public:
    static constexpr const char* kResourceName = "Features";
    static constexpr const char* kPiggyBankKey = "piggy_bank";
    static constexpr const char* kPiggyBankSetting = "LANESWEEP_PIGGY_BANK";

    inline static bool piggyBank = false;

    // The shipped switches, then the settings of `dataFolder`. A missing resource keeps
    // the built-in values with a warning. Throws std::runtime_error naming the file and
    // key for a value that is not a boolean ("1"/"0"/"true"/"false" in the environment).
    static void Load(const std::filesystem::path& dataFolder);
    // The switches of a resource's text; `source` names it in errors.
    static void Parse(const std::string& text, const std::string& source);
    static void ResetStatics();
};
