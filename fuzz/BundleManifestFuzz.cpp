// Bundle manifests arrive with downloaded bundles: any text must parse without failing,
// give asset paths that are whole lines of its asset list, and never give assets when
// its MD5 line disagrees with the file's MD5. The first line also serves as a shipped
// manifest's asset name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/TextAsset.h"
#include "storage/AssetArray.h"
#include "storage/BundleManifestLoader.h"

using storage::BundleManifestLoader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Console::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    bool unmatched = true;
    const auto files = BundleManifestLoader::ParseManifest("fuzz", text, "", unmatched);
    if (unmatched) std::abort();  // nothing to disagree with
    for (const std::string& file : files) {
        if (file.find('\n') != std::string::npos) std::abort();
        if (text.find("\n- " + file) == std::string::npos) std::abort();
    }

    const auto checked = BundleManifestLoader::ParseManifest("fuzz", text, std::string(32, '0'), unmatched);
    if (unmatched ? !checked.empty() : checked != files) std::abort();

    const auto kept = BundleManifestLoader::FilterFiles(files, ".*", "");
    if (kept != files || BundleManifestLoader::GetFileNames(kept).size() != files.size()) std::abort();

    storage::AssetArray array(
        {std::shared_ptr<engine::Object>(std::make_shared<engine::TextAsset>(text.substr(0, text.find('\n')), text))});
    const auto items = BundleManifestLoader::LoadBundleManifests(&array);
    if (items.size() != 1 || items[0]->files != files) std::abort();
    BundleManifestLoader::FilterFiles(items, "\\.(jpg|png)$", "");
    return 0;
}
