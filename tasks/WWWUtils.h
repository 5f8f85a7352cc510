#pragma once
// Helpers for the legacy loader's answers.
#include <string>

#include "platform/net/LegacyWebLoader.h"

namespace tasks {

class WWWUtils {
public:
    // The HTTP status code of the loader's "STATUS" header ("HTTP/1.1 404 Not Found"
    // gives 404); -1 when there are no headers or the status cannot be read.
    static int GetResponseCode(const engine::LegacyWebLoader& loader);
    static int GetResponseCode(const engine::WebTransfer::Headers& headers, const std::string& url);
};

}  // namespace tasks
