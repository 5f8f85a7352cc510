#pragma once
// The product identifiers, build switches and SDK secrets that start-up hands to the
// host SDKs. The four secrets are settings, read once at start from the environment or
// from <data>/settings.json; they are passed only to the host SDKs and never logged.
#include <filesystem>
#include <string>

class GlobalConfig {
public:
    static constexpr int CID = 457;
    static constexpr int DATA_CHANNEL = 449;
    static constexpr int ID_105 = 536;
    static constexpr int ID_45 = 2152;
    static constexpr int ID_101 = 2153;
    static constexpr int ID_103 = 2154;
    static inline const std::string APP_ID = "";

    static constexpr bool IS_EDITOR = false;
    static constexpr bool IS_FORCE_MONEY_USER = false;
    static constexpr bool IS_GM = false;
    static constexpr bool IS_OPEN_MAIN_LOG = false;
    static constexpr bool IS_OPEN_MY_LOG = false;
    static constexpr bool IS_RELEASE = true;

    // Empty until LoadSecrets finds them.
    static inline std::string PRO_KEY;
    static inline std::string ACCESS_KEY;
    static inline std::string BONANZA_KEY;
    static inline std::string BONANZA_SECRET;

    // Names of the settings, the same in the environment and in the settings file.
    static constexpr const char* kProKeySetting = "LANESWEEP_PRO_KEY";
    static constexpr const char* kAccessKeySetting = "LANESWEEP_ACCESS_KEY";
    static constexpr const char* kBonanzaKeySetting = "LANESWEEP_BONANZA_KEY";
    static constexpr const char* kBonanzaSecretSetting = "LANESWEEP_BONANZA_SECRET";
    static constexpr const char* kSettingsFileName = "settings.json";

    // Each secret from the environment, else from <dataFolder>/settings.json (a JSON
    // object; other keys are other settings). Missing secrets stay empty; the SDKs then
    // run as not configured. Throws std::runtime_error naming the file (and key) when the
    // settings file exists but cannot be read, is not JSON, or holds a secret that is not
    // a string.
    static void LoadSecrets(const std::filesystem::path& dataFolder);
    static bool HasAllSecrets();
    // One line naming the secrets that are empty and where to set them (the settings
    // file of `dataFolder`); empty when none is. The run decides who hears it.
    static std::string MissingSecretsWarning(const std::filesystem::path& dataFolder);

    // The network clock's settings, read the same way: whether to ask the two time
    // services (a boolean, or "1"/"0"/"true"/"false" in the environment; off unless set)
    // and their http(s) addresses (unset keeps the built-in ones). Applied to
    // DateTimeManager, which must not have started yet. Throws std::runtime_error naming
    // the setting (and file) for a value of the wrong kind.
    static constexpr const char* kTimeServerEnableSetting = "LANESWEEP_TIME_SERVER_ENABLE";
    static constexpr const char* kWorldTimeApiSetting = "LANESWEEP_WORLD_TIME_API";
    static constexpr const char* kWorldClockApiSetting = "LANESWEEP_WORLD_CLOCK_API";
    static void LoadTimeServiceSettings(const std::filesystem::path& dataFolder);
};
