/*
 * Turns advert kinds and callback events into fixed lower-case names, one switch for each enum.
 */
#include "platform/adsplugin/AdEvent.h"

namespace adsplugin {

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const char* EventName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::LoadFailed:
            return "load_failed";
        case AdEventType::Displayed:
            return "displayed";
        case AdEventType::DisplayFailed:
            return "display_failed";
        case AdEventType::Clicked:
            return "clicked";
        case AdEventType::Hidden:
            return "hidden";
        case AdEventType::Rewarded:
            return "rewarded";
    }
    // As the switch has no default, compilers can warn when a new event lacks a name.
    return "?";
}

}  // namespace adsplugin
