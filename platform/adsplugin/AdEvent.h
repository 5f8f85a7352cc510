#pragma once
// The unit kinds of the ad-mediation plug-in and the callback events it sends, each
// with the unit identifier and, for failures, an integer error code.
#include <string>

namespace adsplugin {

enum class AdKind { Banner, Interstitial, Rewarded };

enum class AdEventType {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,    // the advert closed
    Rewarded,  // a rewarded video granted its reward
};

struct AdEvent {
    AdKind kind = AdKind::Banner;
    AdEventType type = AdEventType::Loaded;
    std::string unit;
    int errorCode = 0;
};

// "banner", "interstitial", "rewarded".
const char* KindName(AdKind kind);
// "loaded", "load_failed", "displayed", "display_failed", "clicked", "hidden", "rewarded".
const char* EventName(AdEventType type);

}  // namespace adsplugin
