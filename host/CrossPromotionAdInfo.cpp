/*
 * Builds an advert from one JSON entry and writes one out as text. Reading is tolerant: a bad or
 * missing field falls back to empty text or 0 and does not reject the entry, so the caller decides
 * which adverts are usable. The download flag, the texture and the video path are not read from
 * the JSON; they are filled in while the program runs.
 */
#include "host/CrossPromotionAdInfo.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Texture2D.h"

namespace {

std::string Text(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    // The type is checked before get, which would throw on a number or null.
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int Number(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    // Fractions and quoted numbers are refused too: 2.0 and "2" both give 0.
    if (found == entry.end() || !found->is_number_integer()) return 0;
    const auto value = found->get<int64_t>();
    // The range is checked on the 64-bit value before narrowing, so 3000000000 gives 0 and not a
    // wrapped negative number.
    return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int>(value);
}

}  // namespace

CrossPromotionAdInfo CrossPromotionAdInfo::FromJson(const nlohmann::json& entry) {
    CrossPromotionAdInfo info;
    // Such an advert keeps state 0, which counts as switched off, and an empty material URL.
    if (!entry.is_object()) return info;
    info.id = Text(entry, "id");
    info.packageName = Text(entry, "packageName");
    info.materialUrl = Text(entry, "materialUrl");
    info.materialType = Number(entry, "materialType");
    info.materialStyle = Number(entry, "materialStyle");
    info.promoteLink = Text(entry, "promoteLink");
    info.state = Number(entry, "state");
    info.adSlogan = Text(entry, "adSlogan");
    info.gameName = Text(entry, "gameName");
    info.backup1 = Text(entry, "backup1");
    info.backup2 = Text(entry, "backup2");
    return info;
}

std::string CrossPromotionAdInfo::ToString() const {
    const nlohmann::json object = {{"id", id},
                                   {"packageName", packageName},
                                   {"materialUrl", materialUrl},
                                   {"materialType", materialType},
                                   {"materialStyle", materialStyle},
                                   {"promoteLink", promoteLink},
                                   {"state", state},
                                   {"adSlogan", adSlogan},
                                   {"gameName", gameName},
                                   {"backup1", backup1},
                                   {"backup2", backup2},
                                   {"isDownLoadFinish", isDownLoadFinish}};
    // The last two parts stand outside the JSON, so the whole text cannot be parsed back as JSON.
    return object.dump() + " image=" + (image ? image->name : std::string("null")) + " video=" + videoSavePath;
}
