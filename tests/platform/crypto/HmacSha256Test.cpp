/*
 * Checks HMAC-SHA256 against published vectors, once through the single call and once through the
 * object that takes a message in pieces. Both tests read the same table, and the second picks its
 * row by index, so the order of the rows matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/HmacSha256.h"

namespace {

// Builds the vectors made of one repeated byte. The 131-byte keys exceed SHA-256's 64-byte block,
// so HMAC must hash them before use.
std::vector<uint8_t> Repeat(uint8_t byte, size_t count) { return std::vector<uint8_t>(count, byte); }

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The name is the RFC's case number, not the index: index 1 holds case "2" and index 4 holds case
// "6".
struct HmacCase {
    const char* name;
    std::vector<uint8_t> key;
    std::vector<uint8_t> data;
    std::string mac;
};

// RFC 4231 test cases 1 to 4, 6 and 7 (case 5 tests truncated output, which we never use).
const std::vector<HmacCase> kRfc4231 = {
    {"1", Repeat(0x0b, 20), Bytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
    {"2", Bytes("Jefe"), Bytes("what do ya want for nothing?"),
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {"3", Repeat(0xaa, 20), Repeat(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
    {"4", crypto::Hex::Decode("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
     "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
    {"6", Repeat(0xaa, 131), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    {"7", Repeat(0xaa, 131),
     Bytes("This is a test using a larger than block-size key and a larger than block-size data. "
           "The key needs to be hashed before being used by the HMAC algorithm."),
     "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
};

TEST(HmacSha256Test, Rfc4231Cases) {
    for (const auto& c : kRfc4231) {
        EXPECT_EQ(crypto::Hex::Encode(crypto::HmacSha256::Mac(c.key, c.data)), c.mac) << "case " << c.name;
    }
}

TEST(HmacSha256Test, OneKeySignsMessageAfterMessage) {
    crypto::HmacSha256 mac(std::string_view("Jefe"));
    mac.Update(std::string_view("what do ya want "));
    mac.Update(std::string_view("for nothing?"));
    // Two updates must give the MAC of the joined message, wherever it was split.
    EXPECT_EQ(crypto::Hex::Encode(mac.Finish()), kRfc4231[1].mac);
    // Finish has to leave the object ready for a new message under the same key; leftover state
    // would change this second MAC.
    mac.Update(std::string_view("what do ya want for nothing?"));
    EXPECT_EQ(crypto::Hex::Encode(mac.Finish()), kRfc4231[1].mac);
}

}  // namespace
