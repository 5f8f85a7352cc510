#pragma once
// The advertising account's settings: the ad plug-in's SDK key and the three ad units.
// They are read at start from the environment or from <data>/settings.json; the key is
// a secret, handed only to the plug-in and never logged. The units default to the
// test units of docs/adverts.md.
#include <filesystem>
#include <string>

class AdsHelper {
public:
    static constexpr const char* kSdkKeySetting = "LANESWEEP_ADS_SDK_KEY";
    static constexpr const char* kBannerUnitSetting = "LANESWEEP_ADS_BANNER_UNIT";
    static constexpr const char* kInterstitialUnitSetting = "LANESWEEP_ADS_INTERSTITIAL_UNIT";
    static constexpr const char* kRewardedUnitSetting = "LANESWEEP_ADS_REWARDED_UNIT";
    static constexpr const char* kSettingsFileName = "settings.json";
    static constexpr size_t kUnitLength = 16;

    static constexpr const char* kTestBannerUnit = "b0a1b2c3d4e5f601";
    static constexpr const char* kTestInterstitialUnit = "1a2b3c4d5e6f7081";
    static constexpr const char* kTestRewardedUnit = "4e5d6c7b8a9f0112";

    // Empty until LoadSettings finds it.
    static inline std::string SDK_KEY;
    static inline std::string BANNER_UNIT = kTestBannerUnit;
    static inline std::string INTERSTITIAL_UNIT = kTestInterstitialUnit;
    static inline std::string REWARDED_UNIT = kTestRewardedUnit;

    // Each setting from the environment, else from the settings file, else its default.
    // Throws std::runtime_error naming the setting (never its value when it is the key)
    // for a settings file that cannot be read or a value of the wrong form: a unit is
    // 16 lower-case hexadecimal digits.
    static void LoadSettings(const std::filesystem::path& dataFolder);
    static bool IsUnitId(const std::string& text);
};
