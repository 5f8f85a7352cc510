/*
 * Appends each advert event as one JSON line to a file that is opened once, in the constructor.
 * Failing to open it does not stop the plug-in: a warning is given and later appends return at
 * once.
 */
#include "platform/adsplugin/AdsJournal.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"

namespace adsplugin {

AdsJournal::AdsJournal(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::error_code error;
    // The error is not examined here, because a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app);
    if (!out_) engine::Console::Warning("ad plug-in: cannot write \"" + file_.string() + "\"; events are not kept");
}

void AdsJournal::Append(const AdEvent& event, double gameSeconds, bool early) {
    if (!out_) return;
    // Time is rounded to milliseconds: 1.23456 is written as 1.235.
    nlohmann::json line = {{"unit", event.unit},
                           {"kind", KindName(event.kind)},
                           {"event", EventName(event.type)},
                           {"code", event.errorCode},
                           {"time", std::round(gameSeconds * 1000.0) / 1000.0}};
    if (early) line["early"] = true;
    out_ << line.dump() << '\n';
    // Flushed per event, so lines already appended are not left in the stream's buffer if the
    // program ends abruptly.
    out_.flush();
}

}  // namespace adsplugin
