#pragma once
// A bundle's description as callers fill it in: where it comes from, where to download
// it and the MD5 its file must have.
#include <cstdint>
#include <string>

namespace storage {

enum class BundleResourceLocation { Remote = 1, Local = 2 };

struct BundleResourceBase {
    std::string name;
    std::string url;  // download address
    std::string md5;  // expected MD5 of the bundle file, 32 lower-case hex digits, or empty
    BundleResourceLocation location = BundleResourceLocation::Local;
    int32_t version = 0;  // informational
};

}  // namespace storage
