#include "host/CrossPromotionSdk.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Texture2D.h"
#include "platform/video/VideoFile.h"
#include "storage/TextureLoadTask.h"
#include "tasks/AsyncTaskScheduler.h"
#include "tasks/FileDownloadTask.h"

namespace {

// Statistic events of the adverts (protocol 103).
constexpr const char* kDownloadStat = "cross_download";

// The length test comes first, since the subtraction would wrap for a shorter text. The match is
// case-sensitive and looks at the very end: "a.png" matches ".png", but "a.PNG" and "a.png?v=2" do
// not.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The error_code form does not throw on a file-system error; such a path simply counts as absent.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// Null without a running engine. The handle is assigned in Awake, not here, and Init runs after it
// because the Java answer to Init's load needs the message handlers that Awake registers.
CrossPromotionSdk* CrossPromotionSdk::Instance() {
    if (!sInstance.valid()) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        if (!running) return nullptr;
        engine::GameObject& object = running->CreateObject(kObjectName);
        auto& component = object.AddComponent<CrossPromotionSdk>();
        Log::printc("create CrossPromotionSdk", kObjectName, "..................");
        object.MarkSurvivesSceneLoad();
        component.Init();
    }
    return sInstance.get();
}

void CrossPromotionSdk::Awake() {
    // The first live component stays the instance; a second one does not take its place.
    if (!sInstance.valid()) sInstance = this;
    mTextureManager = std::make_unique<storage::TextureManager>(kTextureManagerName);
    // These names are the ones passed to Java with the load and verify requests, so an answer
    // finds its handler by the same constant.
    RegisterMessageHandler(kLoadedMethod, [this](const std::string& json) { OnCrossPromotionLoaded(json); });
    RegisterMessageHandler(kVerifiedMethod, [this](const std::string& server) { ClientOnVerified(server); });
}

void CrossPromotionSdk::OnDestroy() {
    // Balances the Retain that GetNextAd makes for each picture it loads.
    for (auto& item : mRetained) item->Release();
    mRetained.clear();
    // A component that never became the instance must not clear the handle of the one that did.
    if (sInstance.get() == this) sInstance = nullptr;
}

void CrossPromotionSdk::Init() {
    // A negative delay turns this check off.
    if (ServerCheckVerifiedDelay >= 0) Invoke([this] { ServerCheckVerified(); }, ServerCheckVerifiedDelay);
    ClientAddOnVerifiedListener([this](const std::string& packageName) { OnCrossPrommotionVerified(packageName); });
    Load(nullptr);
}

// Runs `callback` inside this call when the list is already there, otherwise once the answer
// arrives. While the client is disabled the callback is dropped: neither run nor kept.
void CrossPromotionSdk::Load(std::function<void()> callback) {
    if (!ClientEnabled) return;
    if (mInfosLoaded) {
        if (callback) callback();
        return;
    }
    // Queued before the request goes out, so the answer cannot arrive ahead of its listener.
    if (callback) mInfosLoadedListener.push_back(std::move(callback));
    Log::printc("----------------CrossPromotionSdk.Load................");
    mCrossPromotion.CallStatic("clientLoadInfos", java::JavaClass::CurrentActivity(), IsTestServer, AdvPosId,
                               mIgnoreCampaignIds, std::string(kObjectName), std::string(kLoadedMethod));
}

void CrossPromotionSdk::OnCrossPromotionLoaded(const std::string& json) {
    const nlohmann::json list = engine::JsonText::ParseOrDiscard(json);
    if (list.is_discarded()) engine::Console::Warning(std::string(TAG) + ": the advert list is not valid JSON");
    mInfos.clear();
    mNextInfoIndex = 0;
    // Set even when the JSON is invalid or holds no adverts: the listeners still run and GetNextAd
    // then finds an empty list. It must be set before they run, or a GetNextAd called from one
    // would queue itself again.
    mInfosLoaded = true;
    const nlohmann::json* advs = nullptr;
    if (list.is_object() && list.contains("advs") && list["advs"].is_array()) advs = &list["advs"];
    if (advs) {
        for (const nlohmann::json& entry : *advs) {
            auto info = std::make_shared<CrossPromotionAdInfo>(CrossPromotionAdInfo::FromJson(entry));
            const std::string& url = info->materialUrl;
            // The extension later decides between texture and video loading, so other material is
            // dropped here.
            if (!EndsWith(url, ".jpg") && !EndsWith(url, ".png") && !EndsWith(url, ".mp4")) continue;
            // The answer may hold adverts for other positions; those for this client's position
            // are kept.
            if (info->backup2 != AdvPosId) continue;
            Log::printc("back", info->backup1);
            info->isDownLoadFinish = false;
            // Must come before the download call: for a cached file that call marks the advert
            // finished at once by searching mInfos, and an advert not yet in the list would be
            // missed.
            mInfos.push_back(info);
            DownloadImage(url, nullptr);
        }
    }
    // The listeners stay registered, as they always have.
    const auto listeners = mInfosLoadedListener;
    // Walks a copy, so a listener that adds another does not invalidate the loop.
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

// Works out the cache path once per URL and remembers it, so download, probe and load agree on the
// file. Videos get ".mp4" appended to the cache path; pictures keep it unchanged.
std::string CrossPromotionSdk::GetSavePath(const std::string& url) {
    const auto found = mSavePathDict.find(url);
    if (found != mSavePathDict.end()) return found->second;
    std::string path = tasks::FileDownloadTask::GetCacheFilePath(url);
    if (EndsWith(url, ".mp4")) path += ".mp4";
    mSavePathDict[url] = path;
    return path;
}

void CrossPromotionSdk::DownloadImage(const std::string& url, UrlAction action) {
    const std::string path = GetSavePath(url);
    // A cached file cut short (by a build that wrote in place, or a damaged disk) is
    // fetched again, never shown.
    const bool exists = FileExists(path) && tasks::FileDownloadTask::IsWholeFile(path);
    Log::printc("DownloadImage: url=" + url + " exist=" + Flag(exists) + " action=" + (action ? "set" : "null"));
    if (!exists || tasks::FileDownloadTask::IsUrlDowndloading(url)) {
        engine::Handle<CrossPromotionSdk> self(this);
        auto task = std::make_shared<tasks::FileDownloadTask>(
            url, path, nullptr, [self, url, action](std::optional<std::string> error, bool) {
                if (!self.valid()) return;  // the client went while the file came
                if (error) {
                    engine::Console::Warning("DownloadImage: failed and retry, url=" + url);
                    return;
                }
                if (action) action(url);
                self->SetInfoFinish(url);
            });
        task->SetTaskTag(kDownloadTag);
        task->SetTaskCountLimit(kDownloadLimit);
        task->SetTaskName(url);
        task->StartDownload(false);
        return;
    }
    tasks::FileDownloadTask::MarkUsed(path);
    if (action) action(url);
    SetInfoFinish(url);
}

void CrossPromotionSdk::SetInfoFinish(const std::string& url) {
    // No early exit, because several adverts may share one material URL and each needs the mark.
    for (auto& info : mInfos) {
        if (info->materialUrl != url) continue;
        info->isDownLoadFinish = true;
        Log::printc(info->gameName + "download finish");
    }
}

bool CrossPromotionSdk::GetNextAd(AdAction action) {
    if (!mInfosLoaded) {
        engine::Handle<CrossPromotionSdk> self(this);
        Load([self, action] {
            if (self.valid()) self->GetNextAd(action);
        });
        return false;
    }
    if (mInfos.empty()) return false;
    const std::string packages =
        mCrossPromotion.CallStaticString("queryFilteredPackageNames", java::JavaClass::CurrentActivity());
    const int count = static_cast<int>(mInfos.size());
    for (int tried = 0; tried < count; ++tried) {
        const int index = mNextInfoIndex % count;
        mNextInfoIndex = (mNextInfoIndex + 1) % count;
        std::shared_ptr<CrossPromotionAdInfo> info = mInfos[index];
        if (info->state == 0) continue;
        if (!info->isDownLoadFinish) {
            Log::printc("DownLoad UnFinish name=" + info->gameName);
            continue;
        }
        if (packages.find("|" + info->packageName + "|") != std::string::npos) {
            Log::printc("GetNextAd: package " + info->packageName + " installed, skip it.");
            continue;
        }
        if (EndsWith(info->materialUrl, ".mp4") && !CachedVideoPlays(*info)) continue;
        Log::printc("GetNextAd: index=" + std::to_string(index) + " name=" + info->gameName);
        if (info->image) {
            Log::printc("image: width=" + std::to_string(info->image->width()) +
                        " height=" + std::to_string(info->image->height()));
            if (action) action(info);
        } else if (EndsWith(info->materialUrl, ".mp4")) {
            LoadVideo(info->materialUrl, [info, action](const std::string& path) {
                info->videoSavePath = path;
                if (action) action(info);
            });
        } else {
            engine::Handle<CrossPromotionSdk> self(this);
            LoadImage(info->materialUrl, [self, info, action](storage::TextureManager::Item item) {
                if (!self.valid() || !item) return;  // a picture that failed to load is not shown
                item->Retain();
                self->mRetained.push_back(item);
                info->image = item->mainTexture();
                if (info->image) {
                    Log::printc("image: width=" + std::to_string(info->image->width()) +
                                " height=" + std::to_string(info->image->height()));
                }
                if (action) action(info);
            });
        }
        return true;
    }
    return false;
}

bool CrossPromotionSdk::CachedVideoPlays(CrossPromotionAdInfo& info) {
    const std::string path = GetSavePath(info.materialUrl);
    if (!FileExists(path) || tasks::FileDownloadTask::IsUrlDowndloading(info.materialUrl))
        return true;  // LoadVideo waits
    try {
        video::VideoFile probe(path);
        return true;
    } catch (const std::exception& error) {
        // A damaged or cut file: skipped, and fetched again at the next list load.
        engine::Console::Warning("GetNextAd: cannot play " + info.materialUrl + ", skip it: " + error.what());
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        for (const auto& other : mInfos) {
            if (other->materialUrl == info.materialUrl) other->isDownLoadFinish = false;
        }
        return false;
    }
}

void CrossPromotionSdk::LoadVideo(const std::string& url, UrlAction action) {
    const std::string path = GetSavePath(url);
    // A cached file cut short (by a build that wrote in place, or a damaged disk) is
    // fetched again, never shown.
    const bool exists = FileExists(path) && tasks::FileDownloadTask::IsWholeFile(path);
    const bool downloading = tasks::FileDownloadTask::IsUrlDowndloading(url);
    Log::printc("LoadVideo: url=" + url + " savePath=" + path + " file-exist=" + Flag(exists));
    if (downloading) engine::Console::Warning("IsUrlDowndloading: " + url);
    if (!exists || downloading) {
        engine::Handle<CrossPromotionSdk> self(this);
        DownloadImage(url, [self, action](const std::string& done) {
            if (self.valid()) self->LoadVideo(done, action);
        });
        return;
    }
    if (action) action(path);
}

void CrossPromotionSdk::LoadImage(const std::string& url, TextureAction action) {
    storage::TextureManager::Item item = mTextureManager->GetTexture(url);
    const std::string path = GetSavePath(url);
    // A cached file cut short (by a build that wrote in place, or a damaged disk) is
    // fetched again, never shown.
    const bool exists = FileExists(path) && tasks::FileDownloadTask::IsWholeFile(path);
    Log::printc("LoadImage: url=" + url + " file-exist=" + Flag(exists) + " texture=" + (item ? item->key() : "null"));
    if (item) {
        if (item->compressing()) {
            tasks::AsyncTaskScheduler::StartCoroutineStatic(
                [](storage::TextureManager::Item waited) -> engine::Routine { co_await engine::WaitFor(waited); }(item),
                [item, action] {
                    if (action) action(item);
                });
        } else if (action) {
            action(item);
        }
        return;
    }
    const bool downloading = tasks::FileDownloadTask::IsUrlDowndloading(url);
    if (downloading) engine::Console::Warning("IsUrlDowndloading: " + url);
    engine::Handle<CrossPromotionSdk> self(this);
    if (!exists || downloading) {
        DownloadImage(url, [self, action](const std::string& done) {
            if (self.valid()) self->LoadImage(done, action);
        });
        return;
    }
    auto task = std::make_shared<storage::TextureLoadTask>(
        url, path, false, false, false, [self, url, path, action](storage::TextureManager::Item loaded, bool) {
            if (!self.valid()) return;
            if (loaded) self->mTextureManager->SetTexture(loaded, false);
            Log::printc("finish load " + url + " from " + path);
            if (action) action(loaded);
        });
    task->SetTaskCountLimit(kThumbnailLimit);
    task->SetTaskTag(kThumbnailTag);
    task->SetTaskName(url);
    Log::printc("start load " + url + " from " + path);
    task->StartLoad();
}

void CrossPromotionSdk::ClientClickAd(const std::string& packageName) {
    Log::printc("CrossPromotionSdk----------------CrossPromotionSdk.ClickAd: " + packageName);
    mCrossPromotion.CallStatic("clientAddPromotionApp", java::JavaClass::CurrentActivity(), packageName);
}

void CrossPromotionSdk::ServerCheckVerified() {
    Log::printc(std::string("CrossPromotionSdk----------------ServerCheckVerified: cur=") +
                engine::Application::identifier());
    mCrossPromotion.CallStaticBool("serverCheckVerified", java::JavaClass::CurrentActivity());
}

void CrossPromotionSdk::OnApplicationPause(bool paused) {
    Log::printc("CrossPromotionSdk OnApplicationPause", paused ? "True" : "False");
    mIsPaused = paused;
    // Verification runs on each return to the foreground, when the player may be coming back from
    // installing a promoted app.
    if (!paused) ClientDoVerify(kObjectName, kVerifiedMethod);
}

void CrossPromotionSdk::ClientDoVerify(const std::string& gameObject, const std::string& callback) {
    Log::printc(std::string("CrossPromotionSdk----------------ClientDoVerify: cur=") +
                engine::Application::identifier());
    mCrossPromotion.CallStatic("clientSetOnVerifiedListener", gameObject, callback);
    mCrossPromotion.CallStaticBool("clientDoVerify", java::JavaClass::CurrentActivity());
}

// The text received here goes to each listener unchanged; the listener added in Init takes it as
// the package name of the promoted app.
void CrossPromotionSdk::ClientOnVerified(const std::string& server) {
    Log::printc(std::string("CrossPromotionSdk----------------ClientOnVerified: cur=") +
                engine::Application::identifier() + " server=" + server);
    const auto listeners = mClientOnVerifiedListener;
    for (const auto& listener : listeners) {
        if (listener) listener(server);
    }
}

void CrossPromotionSdk::ClientAddOnVerifiedListener(VerifiedListener listener) {
    mClientOnVerifiedListener.push_back(std::move(listener));
}

void CrossPromotionSdk::OnCrossPrommotionVerified(const std::string& packageName) { DownloadStatic(packageName); }

// Reports one event, for the first advert with this package, even if the list holds several. A
// package that is not in the current list is ignored, so nothing is sent before the list has
// loaded.
void CrossPromotionSdk::DownloadStatic(const std::string& packageName) {
    for (const auto& info : mInfos) {
        if (info->packageName != packageName) continue;
        CompanySDKInterfaces::Statistics::Upload103Statistics(kStatFunID, kDownloadStat, info->backup1, "", "");
        return;
    }
}

void CrossPromotionSdk::SetIgnoreCampaignIds(const std::vector<int>& ids) {
    // Starts over rather than adding to the earlier ids: {12, 34} gives "0,12,34" and an empty
    // list gives "0". The text is read when Load sends its request, so a change after that does
    // not affect a list already asked for.
    mIgnoreCampaignIds = "0";
    for (int id : ids) mIgnoreCampaignIds.append(",").append(std::to_string(id));
}
