#pragma once
// One cross-promotion advert of the host's list: the promoted app, its picture or video,
// its texts and the statistic object its events carry.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Texture2D;
}

class CrossPromotionAdInfo {
public:
    std::string id;
    std::string packageName;
    std::string materialUrl;
    int materialType = 0;
    int materialStyle = 0;
    std::string promoteLink;
    int state = 0;  // 0: switched off
    std::string adSlogan;
    std::string gameName;
    std::string backup1;  // statistic object of its events
    std::string backup2;  // advert position
    bool isDownLoadFinish = false;
    std::shared_ptr<engine::Texture2D> image;
    std::string videoSavePath;

    // Missing keys, and keys of another type, read as empty text or 0.
    static CrossPromotionAdInfo FromJson(const nlohmann::json& entry);
    // The advert's JSON, then " image=", the texture, " video=" and the video path.
    std::string ToString() const;
};
