/*
 * Checks MD5 against one table of known digests, as hex text and as raw bytes through the one-shot
 * calls, and then in pieces through a single reused object. The incremental test takes its
 * expected values from two rows of the same table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"

namespace {

struct Md5Case {
    std::string message;
    std::string hex;
};

// The test suite of RFC 1321, appendix A.5.
const std::vector<Md5Case> kRfc1321Suite = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Test, Rfc1321SuiteAsHexText) {
    for (const auto& c : kRfc1321Suite) {
        EXPECT_EQ(crypto::Md5::HexHash(c.message), c.hex) << '"' << c.message << '"';
    }
}

TEST(Md5Test, RawDigestIsTheSixteenBytesOfTheHexText) {
    for (const auto& c : kRfc1321Suite) {
        const auto digest = crypto::Md5::Hash(c.message);
        // The digest is copied into a vector so that it can be compared with the decoded text,
        // whose 32 hex digits give 16 bytes.
        EXPECT_EQ(std::vector<uint8_t>(digest.begin(), digest.end()), crypto::Hex::Decode(c.hex));
    }
}

TEST(Md5Test, PiecewiseUpdatesGiveTheDigestOfTheWholeAndFinishStartsAfresh) {
    crypto::Md5 md5;
    md5.Update(std::string_view("message "));
    md5.Update(std::string_view("digest"));
    EXPECT_EQ(crypto::Hex::Encode(md5.Finish()), "f96b697d7cb7938d525a2f31aaf161d0");
    // Nothing is reset by hand here, so bytes kept from the first message would change this
    // digest.
    md5.Update(std::string_view("abc"));
    EXPECT_EQ(crypto::Hex::Encode(md5.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
