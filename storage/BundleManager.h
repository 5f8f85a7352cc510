#pragma once
// Loads asset bundles by name, from the bundles shipped with the app (local) or from
// bundles downloaded into the persistent data folder (remote), downloading and checking
// a remote bundle first when needed. Loaded bundles are held with a use count: every
// callback that receives a bundle holds one use, which one UnloadBundle gives back -
// also when several callers share one asynchronous load. A bundle whose last use is
// given back is unloaded one frame later, unless it was loaded again in the meantime.
// Main thread only; asynchronous loads and downloads complete through the task
// scheduler's routines.
//
// Bundle files start with a name-dependent number of filler bytes (CalBundleOffset),
// then the zip archive. A bundle name is a path inside the bundle folders; one that
// could lead out of them (absolute, with a ".." part, a backslash or a NUL) is refused
// with an error on the console, and its callback gets none.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Routine.h"
#include "storage/BundleResourceBase.h"

namespace storage {

class BundleManager {
public:
    static constexpr const char* BundleEncryption = "z";  // non-empty: bundle files carry filler
    static constexpr const char* BundleFileTypeBase = ".bundle";
    static constexpr const char* BundleFileTypeAndroid = ".bundleaz";
    static constexpr const char* BundleFileTypeIOS = ".bundleiz";
    static constexpr const char* BundleFileTypeMacOS = ".bundlemz";
    static constexpr const char* BundleFileTypeWin = ".bundlewz";
    static constexpr const char* TargetNameAndroid = "Android";
    static constexpr const char* TargetNameIOS = "iOS";
    static constexpr const char* TargetNameMacOS = "MacOS";
    static constexpr const char* TargetNameWin = "Win";
    static constexpr const char* TargetDirAndroid = "Bundles_Android";
    static constexpr const char* TargetDirIOS = "Bundles_iOS";
    static constexpr const char* TargetDirMacOS = "Bundles_MacOS";
    static constexpr const char* TargetDirWin = "Bundles_Win";
    static constexpr const char* EXTRA_NAME_TAG_BEGIN = "[";
    static constexpr const char* EXTRA_NAME_TAG_END = "]";
    // Key prefix of the scheduler task that loads a bundle asynchronously.
    static constexpr const char* LoadTaskPrefix = "LoadBundleAsync://";
    // The filler-length hash; the packer that writes bundle files uses the same values.
    static constexpr uint32_t kOffsetMultiplier = 131;
    static constexpr uint32_t kOffsetModulus = 61;
    static constexpr int kOffsetMinimum = 32;

    using Bundle = std::shared_ptr<engine::AssetBundle>;
    using BundleCallback = std::function<void(const Bundle& bundle)>;

    struct BundleItem {
        Bundle bundle;
        int32_t retainCount = 0;
        bool loadStarted = false;
        // Set when the last use was given back: the frame it happened in, and how the
        // bundle is to be unloaded.
        uint64_t releasedInFrame = 0;
        bool unloadAllLoadedObject = false;
    };

    // The one manager, made on first use. Its folders are fixed then: the shipped data
    // folder and the persistent data folder (Application), each + "Bundles_Android".
    static BundleManager& Instance();
    // Drops the manager and its bundles; the next Instance() reads the folders again.
    static void ResetStatics();

    // The path for res's location (local when res is none); empty for a refused name.
    static std::string GetBundlePath(const std::string& name, const BundleResourceBase* res);
    static std::string GetLocalBundlePath(const std::string& name);
    static std::string GetRemoteBundlePath(const std::string& name);

    // Gives the bundle when it is available at once (already loaded, or local and loaded
    // synchronously), else none; callback(bundle) is called in every case, with none on
    // failure. Remote bundles always load asynchronously.
    static Bundle LoadBundle(const std::string& name, const BundleResourceBase* res, BundleCallback callback,
                             int downloadTimeoutSeconds = 0);
    // As LoadBundle, but a bundle not yet loaded always loads asynchronously.
    static Bundle LoadBundleAsync(const std::string& name, const BundleResourceBase* res, BundleCallback callback,
                                  int downloadTimeoutSeconds = 0);
    // Gives back one use (never below 0); see the class note for when it unloads.
    static void UnloadBundle(const std::string& name, bool unloadAllLoadedObject);

    // "bundle=" + name, then " [" + hash + "]" and "\ni=" + index + "\t" + asset for
    // every asset, then a line feed, on the console.
    static void LogBundle(const Bundle& bundle);
    static std::string GetCurrentPlatformTargetName() { return TargetNameAndroid; }
    // The filler length of a bundle file: a hash of the name without its file type and
    // any leading "[tag]", lower-cased.
    static int CalBundleOffset(const std::string& name);
    // name cut before its first ".bundle", or unchanged.
    static std::string RemoveBundleType(const std::string& name);
    // Why a bundle name is refused, or empty text.
    static std::string CheckBundleName(const std::string& name);

    // Downloads res's bundle to its path (a FileDownloadTask, replacing any file there)
    // and checks its MD5 when res has one; a file with another MD5 is deleted.
    // actionComplete(success). A download asked for while one to the same path runs
    // joins it and gets its outcome.
    void DownloadBundle(const BundleResourceBase& res, std::function<void(float)> actionProgressChange,
                        std::function<void(bool)> actionComplete, int downloadTimeoutSeconds);

    // The table entry for a name, or none (diagnostics and tests).
    const BundleItem* FindItem(const std::string& name) const;
    const std::string& localPath() const { return mLocalPath; }
    const std::string& downloadPath() const { return mDownloadPath; }

private:
    BundleManager();

    Bundle Load(const std::string& name, const BundleResourceBase* res, BundleCallback callback,
                int downloadTimeoutSeconds, bool async);
    Bundle LoadFile(const std::string& name, const std::string& path, bool async, BundleCallback callback);
    static engine::Routine LoadFileRoutine(std::string name, std::string path, uint64_t offset);
    // Takes a newly opened bundle into the table (no use is counted here); a second
    // bundle for a name that has one is unloaded, and `bundle` becomes the entry's.
    void AddBundleItem(const std::string& name, Bundle& bundle);
    // Hands the entry's bundle to one caller, counting its use, or none.
    Bundle Deliver(const std::string& name, const BundleCallback& callback);
    std::string GetBundlePathInternal(const std::string& name, BundleResourceLocation location) const;
    void ScheduleCleanup();
    void CleanUp(bool now);
    void FinishDownload(const std::string& path, bool success);

    std::map<std::string, BundleItem> mBundleItems;
    std::vector<std::string> mBundlesToRemove;
    bool mCleanupScheduled = false;
    // Save path -> completions of the callers waiting for the download running there.
    std::map<std::string, std::vector<std::function<void(bool)>>> mDownloads;
    std::string mLocalPath;
    std::string mDownloadPath;
    std::string mBundleFileType;
};

}  // namespace storage
