#pragma once
// The maker's util class in the host app: support mail with the device's common
// info, vibration and the screen size.
#include <string>
#include <vector>

class OZOUtil {
public:
    static constexpr const char* kJavaClass = "com.ozo.util.Util";

    struct Vector2Int {
        int x = 0;
        int y = 0;
        bool operator==(const Vector2Int&) const = default;
    };

    static void sendEmailWithCustomCommonInfo(const std::string& address, const std::string& subject,
                                              const std::vector<std::string>& additionalInfos,
                                              const std::string& suggestionText, const std::string& infoText);
    static void sendEmailWithCommonInfo(const std::string& address, const std::string& subject,
                                        const std::vector<std::string>& additionalInfos);
    static void Vibrator(int milliseconds);
    static Vector2Int GetScreenSize();
    static Vector2Int GetScreenSizeForAdmob();

    // Each entry followed by "\n"; an empty list gives "".
    static std::string JoinInfos(const std::vector<std::string>& additionalInfos);
};
