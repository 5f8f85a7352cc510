/*
 * Copies the plug-in's tallies and the pacing controller's break counters into the JSON report,
 * replacing what stood under the same two keys and keeping no state of its own.
 */
#include "app/AdReport.h"

#include "ads/AdCtrl.h"
#include "platform/adsplugin/AdsPlugin.h"

namespace app {

void AddAdFigures(nlohmann::json& report, const adsplugin::AdsPlugin& plugin) {
    nlohmann::json ads = nlohmann::json::object();
    for (adsplugin::AdKind kind :
         {adsplugin::AdKind::Banner, adsplugin::AdKind::Interstitial, adsplugin::AdKind::Rewarded}) {
        const adsplugin::AdTally& tally = plugin.tally(kind);
        ads[adsplugin::KindName(kind)] = {{"requested", tally.requested}, {"loaded", tally.loaded},
                                          {"shown", tally.shown},         {"rewarded", tally.rewarded},
                                          {"failed", tally.failed},       {"closed_early", tally.closedEarly}};
    }
    report["ads"] = ads;
    // The controller may not exist when the report is made; both counters are then written as 0,
    // so readers find the same keys either way.
    const AdCtrl* pacing = AdCtrl::instance.get();
    report["ad_breaks"] = {{"granted", pacing ? pacing->iHandAdCount : 0},
                           {"slot_screens", pacing ? pacing->slotScreenCount : 0}};
}

}  // namespace app
