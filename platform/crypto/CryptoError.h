#pragma once
// The one error type of the crypto layer: bad keys, damaged or foreign encoded text,
// padding that does not check out. The message names the operation and the fault.
#include <stdexcept>
#include <string>

namespace crypto {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace crypto
