#pragma once
// The cross-promotion client: asks the host for the maker's other apps, keeps those of
// this advert position whose picture or video is cached, skips installed apps, hands the
// menu widget one advert after another, and reports shows, clicks and confirmed installs.
// Made on the first read of Instance(), on its own surviving scene object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/CrossPromotionAdInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/java/JavaClass.h"
#include "storage/TextureManager.h"

class CrossPromotionSdk : public engine::Component {
public:
    static constexpr const char* kObjectName = "CrossPromotionSdk";
    static constexpr const char* TAG = "CrossPromotionSdk";
    static constexpr const char* kJavaClass = "com.nuvo.crosspromotionsdk.CrossPromotion";
    static constexpr const char* kLoadedMethod = "OnCrossPromotionLoaded";
    static constexpr const char* kVerifiedMethod = "ClientOnVerified";
    static constexpr const char* kDownloadTag = "CrossPromotionSdk";
    static constexpr int kDownloadLimit = 4;
    static constexpr const char* kThumbnailTag = "ThumbTextureLoader";
    static constexpr int kThumbnailLimit = 2;
    static constexpr const char* kTextureManagerName = "Images";
    // The adverts' protocol-103 function id, for the widget's events too.
    static constexpr int kStatFunID = 103;

    using AdAction = std::function<void(std::shared_ptr<CrossPromotionAdInfo>)>;
    using UrlAction = std::function<void(const std::string& url)>;
    using TextureAction = std::function<void(storage::TextureManager::Item)>;
    using VerifiedListener = std::function<void(const std::string& packageName)>;

    inline static bool IsTestServer = false;
    inline static std::string AdvPosId = "38";
    inline static float ServerCheckVerifiedDelay = 0;
    inline static bool ClientEnabled = true;

    // The component, made on first use; null only without a running engine.
    static CrossPromotionSdk* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Init();
    void Load(std::function<void()> callback);
    void OnCrossPromotionLoaded(const std::string& json);
    bool GetNextAd(AdAction action);
    void DownloadImage(const std::string& url, UrlAction action);
    void LoadImage(const std::string& url, TextureAction action);
    void LoadVideo(const std::string& url, UrlAction action);
    std::string GetSavePath(const std::string& url);
    void SetInfoFinish(const std::string& url);
    void ClientClickAd(const std::string& packageName);
    void ServerCheckVerified();
    void ClientDoVerify(const std::string& gameObject, const std::string& callback);
    void ClientOnVerified(const std::string& server);
    void ClientAddOnVerifiedListener(VerifiedListener listener);
    void OnCrossPrommotionVerified(const std::string& packageName);
    void DownloadStatic(const std::string& packageName);
    void SetIgnoreCampaignIds(const std::vector<int>& ids);

    const std::vector<std::shared_ptr<CrossPromotionAdInfo>>& infos() const { return mInfos; }
    bool infosLoaded() const { return mInfosLoaded; }
    int nextInfoIndex() const { return mNextInfoIndex; }

private:
    // False for a cached video that does not open: its advert is marked unfinished and
    // the file removed. True while the file is missing or coming (LoadVideo waits).
    bool CachedVideoPlays(CrossPromotionAdInfo& info);

    inline static engine::Handle<CrossPromotionSdk> sInstance;

    java::JavaClass mCrossPromotion{kJavaClass};
    std::vector<std::shared_ptr<CrossPromotionAdInfo>> mInfos;
    int mNextInfoIndex = 0;
    bool mInfosLoaded = false;
    std::vector<std::function<void()>> mInfosLoadedListener;
    std::unique_ptr<storage::TextureManager> mTextureManager;
    std::map<std::string, std::string> mSavePathDict;
    bool mIsPaused = false;
    std::vector<VerifiedListener> mClientOnVerifiedListener;
    std::string mIgnoreCampaignIds = "0";
    // Textures this client holds for its adverts, released when it goes.
    std::vector<storage::TextureManager::Item> mRetained;
};
