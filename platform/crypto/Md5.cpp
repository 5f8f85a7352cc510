/*
 * Computes MD5 digests incrementally or in one call, and passes the raw digest through Hex where
 * text is wanted.
 */
#include "platform/crypto/Md5.h"

#include "platform/crypto/Hex.h"

namespace crypto {

// The context must be initialised before the first Update; later messages rely on the reset done
// by Finish.
Md5::Md5() { md5_init(&mContext); }

void Md5::Update(std::span<const uint8_t> bytes) { md5_update(&mContext, bytes.size(), bytes.data()); }

void Md5::Update(std::string_view text) {
    md5_update(&mContext, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
}

Md5::Digest Md5::Finish() {
    Digest digest;
    // Writing the digest also reinitialises the nettle context, so a second Finish without an
    // Update returns the digest of empty input.
    md5_digest(&mContext, digest.size(), digest.data());
    return digest;
}

Md5::Digest Md5::Hash(std::span<const uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

Md5::Digest Md5::Hash(std::string_view text) {
    Md5 md5;
    md5.Update(text);
    return md5.Finish();
}

std::string Md5::HexHash(std::span<const uint8_t> bytes) { return Hex::Encode(Hash(bytes)); }

std::string Md5::HexHash(std::string_view text) { return Hex::Encode(Hash(text)); }

}  // namespace crypto
