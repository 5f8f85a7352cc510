#pragma once
// What the simulated cross-promotion service offers: the maker's other apps as adverts,
// the apps already installed on the phone, and when a clicked app counts as installed.
// The "crosspromo" section of the host configuration:
//
//   "crosspromo": {"answer_delay_seconds": 0.3, "installed": ["com.maker.blocks"],
//                  "install_after_seconds": 20,
//                  "advs": [{"id": "1", "packageName": "com.maker.tiles",
//                            "materialUrl": "tiles.png", "materialType": 1,
//                            "materialStyle": 1, "promoteLink": "https://...",
//                            "state": 1, "adSlogan": "Slide them home",
//                            "gameName": "Tile Slide", "backup1": "cp_tiles",
//                            "backup2": "38"}]}
//
// An advert's "materialUrl" without a scheme names a picture (".png", ".jpg") or video
// (".mp4") the host makes at start and serves from 127.0.0.1; the list the game gets
// carries the loopback address. Other keys of an advert pass to the game as they are.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hostapp {

struct CrossPromoConfig {
    double answerDelaySeconds = 0.3;
    std::vector<std::string> installed;
    double installAfterSeconds = -1;  // below 0: a clicked app is never installed
    nlohmann::json advs = nlohmann::json::array();
};

// Throws std::runtime_error naming `source` and the key when the section does not fit.
CrossPromoConfig ParseCrossPromoConfig(const nlohmann::json& root, const std::string& source);

}  // namespace hostapp
