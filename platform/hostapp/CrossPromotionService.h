#pragma once
// The host's cross-promotion SDK ("com.nuvo.crosspromotionsdk.CrossPromotion"): hands
// the game the list of the maker's other apps (a message after a short delay), says
// which are installed, records the apps the player clicked, and confirms an install
// some time after a click. The adverts' pictures and videos are made at the first list
// request and served from 127.0.0.1 by the material server, so the game downloads
// them for real without leaving the machine.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/hostapp/CrossPromoConfig.h"
#include "platform/java/JavaClassDef.h"

namespace engine {
class Engine;
}

namespace hostapp {

class HostScheduler;
class MaterialServer;

class CrossPromotionService {
public:
    static constexpr const char* kClassName = "com.nuvo.crosspromotionsdk.CrossPromotion";
    static constexpr const char* kMaterialFolder = "crosspromo";

    CrossPromotionService(const CrossPromoConfig& config, HostScheduler& scheduler, engine::Engine& engine,
                          std::filesystem::path hostFolder);
    ~CrossPromotionService();
    void Register(java::JavaClassDef& definition);

    int listRequests() const { return listRequests_; }
    const std::vector<std::string>& clickedPackages() const { return clicked_; }
    // "http://127.0.0.1:PORT/" once the material server runs; empty before.
    std::string materialBaseUrl() const;
    // The list as the game receives it.
    std::string ListJson();

private:
    void StartMaterials();
    void Confirm(const std::string& packageName);

    CrossPromoConfig config_;
    HostScheduler& scheduler_;
    engine::Engine& engine_;
    std::filesystem::path folder_;
    std::unique_ptr<MaterialServer> server_;
    bool materialsTried_ = false;
    int listRequests_ = 0;
    std::vector<std::string> clicked_;
    std::set<std::string> installed_;
    std::vector<std::string> unconfirmed_;  // installed, waiting for a listener
    std::string listenerObject_;
    std::string listenerMethod_;
};

}  // namespace hostapp
