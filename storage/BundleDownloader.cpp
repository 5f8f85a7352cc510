/*
 * Keeps a single process-wide download function in a function-local static, created on first use,
 * and passes requests to it; with none bound, Download reports the error through done before it
 * returns.
 */
#include "storage/BundleDownloader.h"

namespace storage {

BundleDownloader::Function& BundleDownloader::Bound() {
    static Function bound;
    return bound;
}

void BundleDownloader::Bind(Function download) { Bound() = std::move(download); }

void BundleDownloader::Reset() { Bound() = nullptr; }

bool BundleDownloader::IsBound() { return static_cast<bool>(Bound()); }

void BundleDownloader::Download(const Request& request, Completion done) {
    if (!Bound()) {
        if (done) done("BundleDownloader: no downloader is bound; cannot download " + request.url);
        return;
    }
    Bound()(request, std::move(done));
}

}  // namespace storage
