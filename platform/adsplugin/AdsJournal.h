#pragma once
// What the ad network would see: every callback event of the plug-in appended as one
// JSON object per line to <data>/host/ads.jsonl: {"unit", "kind", "event", "code",
// "time"} (game seconds), plus "early": true on a close before the advert's end.
#include <filesystem>
#include <fstream>

#include "platform/adsplugin/AdEvent.h"

namespace adsplugin {

class AdsJournal {
public:
    static constexpr const char* kFileName = "ads.jsonl";

    // Opens `file` for appending (creating its folder); an empty path keeps no file. A
    // file that cannot be opened is reported once on the console.
    explicit AdsJournal(std::filesystem::path file);

    void Append(const AdEvent& event, double gameSeconds, bool early);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace adsplugin
