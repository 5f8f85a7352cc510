/*
 * Rewinds static state by two means: plain assignment where the static can be reached from here,
 * and a class's own reset function where it has one. The pass is one straight run without branches
 * or error handling, so an exception from one reset would leave those below it undone. Nothing
 * here finds statics by itself: a new process-wide static keeps what the last engine left in it
 * until a line for it is added to the block of its layer.
 */
#include "app/ProcessServices.h"

#include "ads/AdCtrl.h"
#include "ads/AdsControllerInGame.h"
#include "ads/AdsHelper.h"
#include "core/GameMain.h"
#include "economy/DataMgr.h"
#include "economy/FeatureSettings.h"
#include "economy/GrantQueue.h"
#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDGetRewardPanel.h"
#include "economy/PiggyBank.h"
#include "economy/PropCtrl.h"
#include "economy/TiliCtrl.h"
#include "foundation/DebugHelper.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventRemover.h"
#include "foundation/Log.h"
#include "foundation/Message.h"
#include "foundation/MessageCtrl.h"
#include "foundation/Placeholder.h"
#include "foundation/ProcessStarter.h"
#include "foundation/RecyclerFile.h"
#include "gameplay/BonusSpawner.h"
#include "gameplay/LevelGenerator.h"
#include "host/AppUtils.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/TextResources.h"
#include "platform/net/NetSettings.h"
#include "storage/BundleManager.h"
#include "storage/ChromaPackWorker.h"
#include "storage/GameData.h"
#include "storage/RecordFile.h"
#include "storage/RecordFileFamilies.h"
#include "storage/StorageHooks.h"
#include "storage/TextureManager.h"
#include "tasks/AsyncTaskScheduler.h"
#include "tasks/DateTimeManager.h"
#include "tasks/FileDownloadTask.h"
#include "tasks/TextDownloader.h"
#include "ui/MainMenu.h"
#include "ui/UnLockCtrl.h"

// Component singletons (GameManager::instance and the like) are weak handles that read
// as null once their engine is gone, so they need no reset here.
void ProcessServices::ResetAll() {
    // The game.
    GameMain::IsMoneyUser = false;
    // The values assigned here repeat the starting values of the statics, so the two must change
    // together. They are not uniformly zero: this id goes back to -1, while the host flag and
    // screen density below go back to 0.
    UnLockCtrl::lastUnlockItemID = -1;
    MainMenu::isShowWarning = false;
    TiliCtrl::s_ShowTiliChange = nullptr;
    AppUtils::sHasHost = 0;
    AppUtils::sScreenDensity = 0;
    // Both page fields return to -1, but the show time after them returns to 0.
    LuckyDrawMenu::sDeafultPage = -1;
    LuckyDrawMenu::sFirstShow = -1;
    LuckyDrawMenu::lastShowTime = 0;
    LuckyDrawCtrl::ResetStatics();
    LevelGenerator::s_LevelplayFormType = 0;
    BonusSpawner::s_TakeUnlockedItem = nullptr;
    AdCtrl::m_isInited = false;
    // The cool-down goes back to its named default and the last show time to -1, so neither the
    // pacing nor the last ad of one engine carries over to the next.
    AdsControllerInGame::cdTime = AdsControllerInGame::kDefaultCdTime;
    AdsControllerInGame::lastAdsShowTime = -1;
    AdsHelper::SDK_KEY.clear();
    AdsHelper::BANNER_UNIT = AdsHelper::kTestBannerUnit;
    AdsHelper::INTERSTITIAL_UNIT = AdsHelper::kTestInterstitialUnit;
    AdsHelper::REWARDED_UNIT = AdsHelper::kTestRewardedUnit;
    PropCtrl::ResetStatics();
    FeatureSettings::ResetStatics();
    GrantQueue::ResetStatics();
    LDDataCtrl::ResetStatics();
    LDGetRewardPanel::ResetStatics();
    JsonDataMgr::ResetStatics();
    DataMgr::ResetStatics();
    // These two initialization flags are cleared along with AdCtrl's above; one left true would
    // tell the next engine that a setup done for the previous one still holds.
    CompanySDKInterfaces::Statistics::s_IsInit = false;
    CompanySDKInterfacesBonanza::Android::DidInit = false;
    GlobalConfig::PRO_KEY.clear();
    GlobalConfig::ACCESS_KEY.clear();
    GlobalConfig::BONANZA_KEY.clear();
    GlobalConfig::BONANZA_SECRET.clear();

    // The maker's general library.
    storage::BundleManager::ResetStatics();
    storage::ChromaPackWorker::ResetStatics();
    storage::RecordFileFamilies::ResetAll();
    storage::GameData::ResetStatics();
    storage::TextureManager::sDbg = false;
    storage::StorageHooks::Reset();
    tasks::DateTimeManager::ResetStatics();
    tasks::FileDownloadTask::ResetStatics();
    tasks::TextDownloader::sDbg = false;
    tasks::TextDownloader::sUseOldWWW = false;
    tasks::AsyncTaskScheduler::ResetStatics();
    RecyclerFile::ResetStatics();
    foundation::Placeholder::ResetStatics();
    DebugHelper::ResetStatics();
    MessageCtrl::s_PlayButtonClick = nullptr;
    Message::sPool.Reset();
    // The one flag in this function that goes back to true; setting it to false like its
    // neighbours would change what a second engine starts with.
    foundation::ProcessStarter::sLogCommands = true;
    EventDispatcher<>::ResetStatics();
    EventRemover::ResetStatics();
    Log::LOG_ENABLED = false;

    // The engine.
    engine::NetSettings::SetExtraCaFile({});
    engine::NetSettings::ResetLocalNames();
    engine::TamperResistantClock::SetTrustedUtcSource(nullptr);
    engine::DeviceClock::UseSystemClock();
    engine::TextResources::ResetStatics();
    engine::Application::ResetStatics();
    engine::Console::ResetStatics();
}
