/*
 * Answers the game's cross-promotion calls from the host configuration. A list request makes the
 * adverts' materials on first use, points their addresses at the local server and sends the JSON
 * later as a host message. A click is recorded at once and may become an install through the
 * scheduler. An install goes to the listener the game has set, or waits until a verify call finds
 * one. The registered lambdas and the timers hold `this`, so the service must outlive them.
 */
#include "platform/hostapp/CrossPromotionService.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/MaterialServer.h"
#include "platform/hostapp/PromoMaterials.h"
#include "platform/java/JavaObject.h"

namespace hostapp {

namespace {

// A material the host makes itself: a plain file name, no scheme, no folder.
bool IsHostMaterial(const std::string& url) {
    return !url.empty() && url.find("://") == std::string::npos && url.find('/') == std::string::npos &&
           url.find("..") == std::string::npos;
}

}  // namespace

CrossPromotionService::CrossPromotionService(const CrossPromoConfig& config, HostScheduler& scheduler,
                                             engine::Engine& engine, std::filesystem::path hostFolder)
    : config_(config),
      scheduler_(scheduler),
      engine_(engine),
      folder_(std::move(hostFolder) / kMaterialFolder),
      installed_(config.installed.begin(), config.installed.end()) {}

// Defined here because the unique_ptr needs the complete MaterialServer to delete it, and the
// header only declares that class.
CrossPromotionService::~CrossPromotionService() = default;

std::string CrossPromotionService::materialBaseUrl() const { return server_ ? server_->baseUrl() : std::string(); }

void CrossPromotionService::StartMaterials() {
    if (materialsTried_) return;
    // Set before the work starts, so a failed attempt is not repeated at the next list request.
    materialsTried_ = true;
    bool any = false;
    for (const auto& adv : config_.advs) {
        const std::string url = adv.value("materialUrl", "");
        if (!IsHostMaterial(url)) continue;
        try {
            MakePromoMaterial(folder_, url);
            any = true;
        } catch (const std::exception& error) {
            engine::Console::Warning(std::string("cross-promotion: ") + error.what());
        }
    }
    if (!any) return;
    try {
        server_ = std::make_unique<MaterialServer>(folder_);
    } catch (const std::exception& error) {
        // server_ stays null, so ListJson still answers, with the file names as configured.
        engine::Console::Warning(std::string("cross-promotion: ") + error.what() +
                                 "; the adverts' files cannot be downloaded");
    }
}

std::string CrossPromotionService::ListJson() {
    StartMaterials();
    nlohmann::json advs = nlohmann::json::array();
    // A copy is rewritten, so config_ keeps the plain "tiles.png" that IsHostMaterial must
    // recognise at the next request.
    for (nlohmann::json adv : config_.advs) {
        const std::string url = adv.value("materialUrl", "");
        if (server_ && IsHostMaterial(url)) adv["materialUrl"] = server_->baseUrl() + url;
        advs.push_back(std::move(adv));
    }
    return nlohmann::json{{"advs", advs}}.dump();
}

void CrossPromotionService::Confirm(const std::string& packageName) {
    // Comes before the listener check, so queryFilteredPackageNames reports the app even while its
    // message waits.
    installed_.insert(packageName);
    if (listenerObject_.empty()) {
        unconfirmed_.push_back(packageName);
        return;
    }
    engine_.PostHostMessage({listenerObject_, listenerMethod_, packageName});
}

void CrossPromotionService::Register(java::JavaClassDef& definition) {
    using java::JavaObject;
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void(JavaObject, bool, string, string, string, string)>(
        "clientLoadInfos", [this](JavaObject, bool, string, string, string object, string method) {
            ++listRequests_;
            // The list is built at the request; the delay only postpones its delivery.
            const std::string list = ListJson();
            scheduler_.After(config_.answerDelaySeconds, [this, object, method, list] {
                engine_.PostHostMessage({object, method, list});
            });
        });
    methods.Define<string(JavaObject)>("queryFilteredPackageNames", [this](JavaObject) {
        std::string packages;
        // Bars on both sides keep a search for one name from matching part of a longer one: "a.b"
        // and "a.c" give "|a.b||a.c|".
        for (const auto& name : installed_) packages += "|" + name + "|";
        return packages;
    });
    methods.Define<void(JavaObject, string)>("clientAddPromotionApp", [this](JavaObject, string packageName) {
        clicked_.push_back(packageName);
        engine::Console::Log("cross-promotion: the player went to " + packageName);
        if (config_.installAfterSeconds >= 0) {
            scheduler_.After(config_.installAfterSeconds, [this, packageName] { Confirm(packageName); });
        }
    });
    methods.Define<bool(JavaObject)>("serverCheckVerified", [](JavaObject) { return true; });
    methods.Define<void(string, string)>("clientSetOnVerifiedListener", [this](string object, string method) {
        listenerObject_ = std::move(object);
        listenerMethod_ = std::move(method);
    });
    methods.Define<bool(JavaObject)>("clientDoVerify", [this](JavaObject) {
        // Installs made while nobody listened are told now.
        std::vector<std::string> waiting;
        // Emptied by the swap before the loop, because Confirm appends to unconfirmed_ again while
        // no listener is set. Looping over the member itself would then change it during the walk;
        // this way the names wait for the next verify call.
        waiting.swap(unconfirmed_);
        for (const auto& name : waiting) Confirm(name);
        return true;
    });
}

}  // namespace hostapp
