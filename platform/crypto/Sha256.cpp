/*
 * Computes SHA-256 digests over data fed in pieces, as raw bytes or as hexadecimal text.
 */
#include "platform/crypto/Sha256.h"

#include "platform/crypto/Hex.h"

namespace crypto {

Sha256::Sha256() { sha256_init(&context_); }

void Sha256::Update(std::span<const uint8_t> bytes) { sha256_update(&context_, bytes.size(), bytes.data()); }

void Sha256::Update(std::string_view text) {
    sha256_update(&context_, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
}

Sha256::Digest Sha256::Finish() {
    Digest digest;
    sha256_digest(&context_, digest.size(), digest.data());
    return digest;
}

// This goes through Finish, so it ends the current message too: call one or the other, since the
// second would hash empty input.
std::string Sha256::FinishHex() { return Hex::Encode(Finish()); }

std::string Sha256::HexHash(std::string_view text) {
    Sha256 sha;
    sha.Update(text);
    return sha.FinishHex();
}

}  // namespace crypto
