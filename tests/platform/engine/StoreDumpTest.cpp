/*
 * Fills key-value stores through their typed setters and checks the JSON made of them, both as a
 * value and as text.
 */
#include "platform/engine/StoreDump.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "StoreTestFolder.h"

using engine::KeyValueStore;

TEST_F(StoreTest, DumpShowsEveryKeyWithItsJsonType) {
    KeyValueStore store(file_);
    store.SetInt("level", 12);
    store.SetInt("lowest", std::numeric_limits<int32_t>::min());
    // Plainly widened to double, 0.1f would be 0.100000001..., which differs from the expected
    // 0.1, so the dump must write the short decimal form.
    store.SetFloat("volume", 0.1f);
    // JSON has no NaN, hence the null.
    store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
    store.SetString("name", "h\xC3\xA9llo");
    store.SetString("digits", "42");

    const auto expected = nlohmann::json::parse(R"({
        "level": 12, "lowest": -2147483648, "volume": 0.1, "broken": null,
        "name": "h\u00e9llo", "digits": "42"})");
    EXPECT_EQ(engine::DumpStore(store), expected);
    EXPECT_EQ(nlohmann::json::parse(engine::DumpStoreText(store)), expected);
    EXPECT_EQ(engine::DumpStore(KeyValueStore(folder_ / "empty.sqlite")).dump(), "{}");
}

TEST_F(StoreTest, DumpTextReplacesBytesThatAreNotUtf8) {
    KeyValueStore store(file_);
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    store.SetString("raw",
                    "a\xFF"
                    "b");
    // The three bytes are U+FFFD, the replacement character.
    EXPECT_EQ(engine::DumpStoreText(store, -1),
              "{\"raw\":\"a\xEF\xBF\xBD"
              "b\"}");
}
