#pragma once
// The outcome of one AsyncHttpRequest: the HTTP status code (-1 without an answer) and
// the body as text.
#include <cstdint>
#include <functional>
#include <string>

namespace tasks {

class RequestResult {
public:
    static constexpr int32_t STATUS_SUCCESS = 200;

    RequestResult() = default;  // the failure result: no text, code -1
    RequestResult(std::string data, int32_t statusCode) : data(std::move(data)), statusCode(statusCode) {}

    std::string data;
    int32_t statusCode = -1;

    bool IsSuccess() const { return statusCode == STATUS_SUCCESS; }
};

// Called on the main thread with the request's result.
using OnRequestCallBack = std::function<void(const RequestResult& result)>;

}  // namespace tasks
