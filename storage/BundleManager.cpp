/*
 * Keeps opened asset bundles in a table keyed by name and turns each load request into a table
 * hit, a file load or a download followed by a file load. File loads, immediate or through a
 * scheduler task, put their result into the table with AddBundleItem, and Deliver then counts the
 * caller's use and runs its callback. Giving back uses goes the other way: UnloadBundle queues a
 * name whose count has reached 0, and a posted CleanUp closes it. Downloads have a table of their
 * own, keyed by save path, that collects the callers waiting for each file. Deferred work finds
 * the manager again through Instance() instead of holding a pointer to it.
 */
#include "storage/BundleManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/FileUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "tasks/AsyncTaskScheduler.h"
#include "tasks/CoroutineTask.h"
#include "tasks/FileDownloadTask.h"

namespace storage {

namespace fs = std::filesystem;

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Stamps a release and is compared again in CleanUp, so both must read the same counter. Without
// an engine it stays at 0.
uint64_t CurrentFrame() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->frameCount() : 0;
}

// The UTF-16 code units of UTF-8 text; a broken sequence counts as U+FFFD.
std::u16string ToUtf16(const std::string& text) {
    std::u16string units;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. 0 marks a byte that cannot start a
        // sequence: a stray continuation byte, or 0xF8 and above.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length check keeps the loop below from reading past the end when the text stops in
        // the middle of a sequence.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 2) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length, to refuse overlong forms:
        // C0 80 decodes to 0, below 0x80. The test on valid has to come first, since length may be
        // 0 for a bad lead byte. Surrogate values and anything above 0x10FFFF are refused too.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            units.push_back(static_cast<char16_t>(kReplacement));
            // Only one byte is skipped, so decoding picks up again at the next possible lead byte.
            // E2 82 followed by "A" gives two replacement units and then the "A".
            ++i;
            continue;
        }
        // Code points beyond 16 bits become a surrogate pair, and the hash counts both units.
        // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(length);
    }
    return units;
}
}  // namespace

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files. Holding a pointer lets ResetStatics empty it and Instance() fill it again.
std::unique_ptr<BundleManager>& TheManager() {
    static std::unique_ptr<BundleManager> manager;
    return manager;
}
}  // namespace

BundleManager& BundleManager::Instance() {
    auto& manager = TheManager();
    // The constructor is private, which rules out std::make_unique. There is no lock, so calls
    // must stay on the main thread.
    if (!manager) manager.reset(new BundleManager());
    return *manager;
}

void BundleManager::ResetStatics() { TheManager().reset(); }

BundleManager::BundleManager()
    : mLocalPath((engine::Application::streamingAssetsPath() / TargetDirAndroid).string()),
      mDownloadPath((engine::Application::persistentDataPath() / TargetDirAndroid).string()),
      mBundleFileType(BundleFileTypeAndroid) {}

// --- names and paths -------------------------------------------------------------------

std::string BundleManager::CheckBundleName(const std::string& name) {
    return engine::AssetBundle::CheckAssetName(name, "bundle name");
}

std::string BundleManager::RemoveBundleType(const std::string& name) {
    // The ".bundle" base begins every platform's file type, so one search cuts them all:
    // "ui.bundleaz" becomes "ui".
    const size_t found = name.find(BundleFileTypeBase);
    return found == std::string::npos ? name : name.substr(0, found);
}

// The result must match the filler the packer wrote, or the archive is opened at the wrong byte.
// For "[x]AB.bundleaz" the type and the tag go and "ab" is left: 97 * 131 % 61 = 19, then (98 *
// 131 + 19) % 61 = 47, plus 32 gives 79. Results lie between 32 and 92.
int BundleManager::CalBundleOffset(const std::string& name) {
    std::string base = RemoveBundleType(name);
    if (base.rfind(EXTRA_NAME_TAG_BEGIN, 0) == 0) {
        const size_t end = base.find(EXTRA_NAME_TAG_END);
        // A "[" without a closing "]" is not a tag and stays part of the hashed name.
        if (end != std::string::npos) base.erase(0, end + 1);
    }
    // Letters are lower-cased in the ASCII range, as the packer does.
    std::transform(base.begin(), base.end(), base.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    uint32_t accumulator = 0;
    // Hashes UTF-16 units, not bytes, so a non-ASCII letter counts once, or twice as a surrogate
    // pair. The largest product, 65535 * 131, fits well within 32 bits. The running value is not
    // multiplied, so the order of the characters does not change the result.
    for (char16_t unit : ToUtf16(base)) accumulator = (unit * kOffsetMultiplier + accumulator) % kOffsetModulus;
    return static_cast<int>(accumulator) + kOffsetMinimum;
}

std::string BundleManager::GetBundlePathInternal(const std::string& name, BundleResourceLocation location) const {
    if (const std::string refused = CheckBundleName(name); !refused.empty()) {
        engine::Console::Error("BundleManager: " + refused);
        return {};
    }
    std::string fileName = name;
    // A name that already contains ".bundle" is used as it stands, while "ui" becomes
    // "ui.bundleaz". This affects only the path: the bundle table is keyed by the name as the
    // caller spelled it, so loading and unloading must use the same spelling.
    if (fileName.find(BundleFileTypeBase) == std::string::npos) fileName += mBundleFileType;
    switch (location) {
        case BundleResourceLocation::Remote:
            return (fs::path(mDownloadPath) / fileName).string();
        case BundleResourceLocation::Local:
            return (fs::path(mLocalPath) / fileName).string();
    }
    return {};
}

std::string BundleManager::GetBundlePath(const std::string& name, const BundleResourceBase* res) {
    return Instance().GetBundlePathInternal(name, res ? res->location : BundleResourceLocation::Local);
}

std::string BundleManager::GetLocalBundlePath(const std::string& name) {
    return Instance().GetBundlePathInternal(name, BundleResourceLocation::Local);
}

std::string BundleManager::GetRemoteBundlePath(const std::string& name) {
    return Instance().GetBundlePathInternal(name, BundleResourceLocation::Remote);
}

// An entry can exist without a bundle, while a load is pending or after one failed, so callers
// have to test the bundle as well as the pointer. The pointer is good only until the entry is
// erased.
const BundleManager::BundleItem* BundleManager::FindItem(const std::string& name) const {
    auto found = mBundleItems.find(name);
    return found == mBundleItems.end() ? nullptr : &found->second;
}

// --- loading ---------------------------------------------------------------------------

BundleManager::Bundle BundleManager::LoadBundle(const std::string& name, const BundleResourceBase* res,
                                                BundleCallback callback, int downloadTimeoutSeconds) {
    return Instance().Load(name, res, std::move(callback), downloadTimeoutSeconds, false);
}

BundleManager::Bundle BundleManager::LoadBundleAsync(const std::string& name, const BundleResourceBase* res,
                                                     BundleCallback callback, int downloadTimeoutSeconds) {
    return Instance().Load(name, res, std::move(callback), downloadTimeoutSeconds, true);
}

BundleManager::Bundle BundleManager::Load(const std::string& name, const BundleResourceBase* res,
                                          BundleCallback callback, int downloadTimeoutSeconds, bool async) {
    // Reports a failure through both the callback and the return value. It refers to the callback
    // parameter, so it may be used only before that parameter is moved from.
    auto fail = [&callback] {
        if (callback) callback(nullptr);
        return Bundle{};
    };
    if (const std::string refused = CheckBundleName(name); !refused.empty()) {
        engine::Console::Error("BundleManager: cannot load bundle, " + refused);
        return fail();
    }
    const BundleResourceLocation location = res ? res->location : BundleResourceLocation::Local;
    // An entry without a bundle does not count as loaded and falls through to a new load. On a hit
    // the callback runs before this call returns, for asynchronous requests too.
    if (auto found = mBundleItems.find(name); found != mBundleItems.end() && found->second.bundle) {
        return Deliver(name, callback);
    }
    const std::string path = GetBundlePathInternal(name, location);
    if (path.empty()) {
        engine::Console::Error("BundleManager: bundle \"" + name + "\" has no location to load from");
        return fail();
    }
    if (location == BundleResourceLocation::Local) {
        return LoadFile(name, path, async, std::move(callback));
    }

    std::error_code error;
    // Only a remote location gets this far, and a null res means local, so res can be dereferenced
    // from here on. A file already on disk is checked only when res carries an MD5; otherwise it
    // is loaded as found.
    if (fs::exists(path, error) && !res->md5.empty()) {
        const std::string md5 = foundation::FileUtils::GetFileMD5(path);
        if (md5 != res->md5) {
            engine::Console::Warning("BundleManager: " + path + " has MD5 " + md5 + ", expected " + res->md5 +
                                     "; deleted for a new download");
            fs::remove(path, error);
        }
    }
    if (fs::exists(path, error)) return LoadFile(name, path, true, std::move(callback));
    // The download goes to the path of the name being loaded.
    BundleResourceBase download = *res;
    // DownloadBundle derives its save path from the resource's name. Setting it to the requested
    // name makes that path equal the one captured for LoadFile below.
    download.name = name;
    DownloadBundle(
        download, nullptr,
        [name, path, callback = std::move(callback)](bool success) {
            if (success) {
                Instance().LoadFile(name, path, true, callback);
            } else if (callback) {
                callback(nullptr);
            }
        },
        downloadTimeoutSeconds);
    return nullptr;
}

BundleManager::Bundle BundleManager::LoadFile(const std::string& name, const std::string& path, bool async,
                                              BundleCallback callback) {
    // Creates the table entry before any bundle exists; the entry stays even when the load fails.
    mBundleItems[name].loadStarted = true;
    const uint64_t offset =
        std::string_view(BundleEncryption).empty() ? 0 : static_cast<uint64_t>(CalBundleOffset(name));
    if (!async) {
        Bundle bundle = engine::AssetBundle::LoadFromFile(path, offset);
        AddBundleItem(name, bundle);
        return Deliver(name, callback);
    }
    if (!tasks::AsyncTaskScheduler::sInstance()) {
        engine::Console::Error("BundleManager: no task scheduler runs to load bundle \"" + name + "\"");
        if (callback) callback(nullptr);
        return nullptr;
    }
    // Simultaneous loads of one name share the first one's run; each caller's action
    // still takes its own use of the result, as each caller gives one back.
    auto task = std::make_shared<tasks::CoroutineTask>(
        LoadTaskPrefix + name, LoadFileRoutine(name, path, offset),
        [name, callback = std::move(callback)](bool) { Instance().Deliver(name, callback); });
    task->SetTaskName("LoadBundleAsync");
    task->StartCoroutine();
    return nullptr;
}

// The strings are taken by value because the coroutine outlives its caller's variables; references
// would dangle after the first suspension.
engine::Routine BundleManager::LoadFileRoutine(std::string name, std::string path, uint64_t offset) {
    // The engine's asynchronous load completes on a later frame.
    co_await engine::NextFrame();
    BundleManager& manager = Instance();
    // Another load of this name may have filled the entry during the wait; opening the file again
    // would only produce a second bundle to discard.
    if (const BundleItem* item = manager.FindItem(name); item && item->bundle) co_return;
    Bundle bundle = engine::AssetBundle::LoadFromFile(path, offset);
    manager.AddBundleItem(name, bundle);
}

// The first bundle stored for a name wins, because callers may already hold it. A failed load
// stores none, which leaves the entry open for a later attempt.
void BundleManager::AddBundleItem(const std::string& name, Bundle& bundle) {
    BundleItem& item = mBundleItems[name];
    if (!item.bundle) {
        item.bundle = bundle;
    } else if (bundle && bundle != item.bundle) {
        bundle->Unload(true);
    }
    bundle = item.bundle;
}

BundleManager::Bundle BundleManager::Deliver(const std::string& name, const BundleCallback& callback) {
    Bundle bundle;
    if (auto found = mBundleItems.find(name); found != mBundleItems.end() && found->second.bundle) {
        // The use is counted before the callback runs, so a callback that gives the bundle back at
        // once finds a count to lower. The local copy keeps the bundle object alive even if the
        // callback changes the table.
        ++found->second.retainCount;
        bundle = found->second.bundle;
    }
    if (callback) callback(bundle);
    return bundle;
}

// --- unloading -------------------------------------------------------------------------

void BundleManager::UnloadBundle(const std::string& name, bool unloadAllLoadedObject) {
    BundleManager& manager = Instance();
    auto found = manager.mBundleItems.find(name);
    if (found == manager.mBundleItems.end()) return;
    BundleItem& item = found->second;
    // With two uses the first call lowers the count to 1 and returns; the second reaches 0 and
    // queues the name. Unknown names are ignored.
    if (item.retainCount > 0) --item.retainCount;
    if (item.retainCount > 0) return;
    item.releasedInFrame = CurrentFrame();
    // The flag given with the latest release at count 0 decides how the bundle is unloaded; flags
    // passed while other uses remained are dropped.
    item.unloadAllLoadedObject = unloadAllLoadedObject;
    if (std::find(manager.mBundlesToRemove.begin(), manager.mBundlesToRemove.end(), name) ==
        manager.mBundlesToRemove.end()) {
        manager.mBundlesToRemove.push_back(name);
    }
    manager.ScheduleCleanup();
}

void BundleManager::ScheduleCleanup() {
    // At most one cleanup is posted at a time; it handles every name queued by the time it runs.
    if (mCleanupScheduled) return;
    if (!tasks::AsyncTaskScheduler::sInstance()) {
        // No frames will run any more: unload at once.
        CleanUp(true);
        return;
    }
    mCleanupScheduled = true;
    tasks::AsyncTaskScheduler::PostDelayed([] { Instance().CleanUp(false); }, 0);
}

void BundleManager::CleanUp(bool now) {
    // Cleared first so that the ScheduleCleanup call at the end can post another run.
    mCleanupScheduled = false;
    const uint64_t frame = CurrentFrame();
    std::vector<std::string> later;
    // The list is moved out before the loop, so a name queued while a bundle unloads lands in the
    // member list and does not disturb the iteration.
    std::vector<std::string> names = std::move(mBundlesToRemove);
    mBundlesToRemove.clear();
    for (const std::string& name : names) {
        auto found = mBundleItems.find(name);
        // A name loaded again since its release stays in the queue until this run, where its
        // positive count drops it.
        if (found == mBundleItems.end() || found->second.retainCount > 0) continue;
        // Given back earlier in this very frame: its frame of grace is still to come.
        if (!now && found->second.releasedInFrame >= frame) {
            later.push_back(name);
            continue;
        }
        Bundle bundle = std::move(found->second.bundle);
        const bool unloadAll = found->second.unloadAllLoadedObject;
        // The bundle and its flag are taken out first because erasing destroys the entry.
        // Unloading comes last, so the table never offers a bundle that is being closed.
        mBundleItems.erase(found);
        if (bundle) bundle->Unload(unloadAll);
    }
    mBundlesToRemove.insert(mBundlesToRemove.end(), later.begin(), later.end());
    if (!mBundlesToRemove.empty()) ScheduleCleanup();
}

// --- downloads -------------------------------------------------------------------------

void BundleManager::DownloadBundle(const BundleResourceBase& res, std::function<void(float)> actionProgressChange,
                                   std::function<void(bool)> actionComplete, int downloadTimeoutSeconds) {
    if (res.url.empty()) {
        engine::Console::Warning("BundleManager: bundle \"" + res.name + "\" has no download url");
        if (actionComplete) actionComplete(false);
        return;
    }
    const std::string path = GetBundlePathInternal(res.name, res.location);
    if (path.empty()) {
        if (actionComplete) actionComplete(false);
        return;
    }
    // Two downloads into one file would write over each other: a second caller waits
    // for the first one's outcome.
    auto [waiting, first] = mDownloads.try_emplace(path);
    // An empty completion is stored as well and skipped later. A caller that joins contributes
    // only its completion: its progress callback, timeout and MD5 are not used.
    waiting->second.push_back(std::move(actionComplete));
    if (!first) return;

    if (!tasks::AsyncTaskScheduler::sInstance()) {
        engine::Console::Error("BundleManager: no task scheduler runs to download " + res.url);
        // Ending through FinishDownload also removes the entry just made; if it stayed, later
        // requests for this path would join a download that never started.
        FinishDownload(path, false);
        return;
    }
    // A bundle name may contain folders, so the file's own parent folder is created, not just the
    // download root.
    foundation::FileUtils::MakePath(fs::path(path).parent_path().string());
    auto task = std::make_shared<tasks::FileDownloadTask>(
        res.url, path, std::move(actionProgressChange),
        [path, url = res.url, md5 = res.md5](std::optional<std::string> error, bool isDuplicatedTask) {
            bool success = !error.has_value();
            if (!success) engine::Console::Warning("BundleManager: download of " + url + " failed: " + *error);
            // A duplicate rode along with another download, which checked the file.
            if (success && !isDuplicatedTask && !md5.empty()) {
                const std::string fileMd5 = foundation::FileUtils::GetFileMD5(path);
                if (fileMd5 != md5) {
                    engine::Console::Warning("BundleManager: downloaded " + path + " has MD5 " + fileMd5 +
                                             ", expected " + md5 + "; deleted");
                    std::error_code ignored;
                    fs::remove(path, ignored);
                    success = false;
                }
            }
            Instance().FinishDownload(path, success);
        });
    task->timeout = downloadTimeoutSeconds;
    task->StartDownload(true);
}

void BundleManager::FinishDownload(const std::string& path, bool success) {
    auto found = mDownloads.find(path);
    // No entry means nobody is waiting, for example when the manager was reset while the download
    // ran.
    if (found == mDownloads.end()) return;
    std::vector<std::function<void(bool)>> completions = std::move(found->second);
    // The entry goes before the completions run, so one that asks for the same path again starts a
    // new download instead of joining the finished one.
    mDownloads.erase(found);
    for (const auto& complete : completions) {
        if (complete) complete(success);
    }
}

// --- diagnostics -------------------------------------------------------------------------

void BundleManager::LogBundle(const Bundle& bundle) {
    std::string text = "bundle=" + (bundle ? bundle->name() : std::string());
    if (bundle) {
        text += " [" + bundle->ComputeHash() + "]";
        const std::vector<std::string>& names = bundle->GetAllAssetNames();
        for (size_t i = 0; i < names.size(); ++i) text += "\ni=" + std::to_string(i) + "\t" + names[i];
    }
    text += "\n";
    engine::Console::Log(text);
}

}  // namespace storage
