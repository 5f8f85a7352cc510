/*
 * Checks SHA-256 hex digests of known inputs, then that an object fed "a" and "bc" agrees with the
 * one-shot call and hashes as empty once it has been finished.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Sha256.h"

namespace {

TEST(Sha256Test, KnownDigestsAndPiecewiseUpdates) {
    // FIPS 180-2 examples.
    EXPECT_EQ(crypto::Sha256::HexHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(crypto::Sha256::HexHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    crypto::Sha256 sha;
    sha.Update("a");
    sha.Update(std::string_view("bc"));
    EXPECT_EQ(sha.FinishHex(), crypto::Sha256::HexHash("abc"));
    EXPECT_EQ(sha.FinishHex(), crypto::Sha256::HexHash(""));  // Finish starts afresh
}

}  // namespace
