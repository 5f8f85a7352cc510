/*
 * Runs GameData over an in-memory store, so that a test can plant a value without GameData
 * noticing and inspect exactly what was written. The fixture binds its store to the one shared
 * instance before a test and unbinds it afterwards. The tests fix the stored form of each kind of
 * value, the defaults for absent or unreadable ones, and the point at which cached JSON reaches
 * the store.
 */
#include "storage/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <variant>

using storage::GameData;
using ::testing::HasSubstr;

namespace {

// The key-value store in memory, typed like the engine's: a value read as another
// type gives the default.
class MemoryStore : public storage::GameDataStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    // Open to the tests, which read and change it directly to get round GameData and its cache.
    std::map<std::string, Value> values;
    int saves = 0;

    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::string GetString(const std::string& key, const std::string& d) const override { return Get(key, d); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    int32_t GetInt(const std::string& key, int32_t d) const override { return Get(key, d); }
    void SetInt(const std::string& key, int32_t value) override { values[key] = value; }
    float GetFloat(const std::string& key, float d) const override { return Get(key, d); }
    void SetFloat(const std::string& key, float value) override { values[key] = value; }
    void Save() override { ++saves; }

private:
    // V is deduced from the default, so a call with a float default finds only a stored float.
    // Checking the held type first matters because std::get throws on a mismatch.
    template <typename V>
    V Get(const std::string& key, V fallback) const {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<V>(it->second)) return fallback;
        return std::get<V>(it->second);
    }
};

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { data.Bind(&store); }
    // The shared instance outlives the fixture, so it would otherwise keep a pointer to a
    // destroyed store.
    void TearDown() override { data.Bind(nullptr); }
    MemoryStore store;
    GameData& data = GameData::Instance();
};

}  // namespace

TEST_F(GameDataTest, BooleansAreStoredAsOneAndZero) {
    EXPECT_TRUE(data.GetBool("sound", true));
    data.SetBool("sound", false);
    // std::get throws if the value was stored as another type, so this checks the type as well as
    // the number.
    EXPECT_EQ(std::get<int32_t>(store.values["sound"]), 0);
    EXPECT_FALSE(data.GetBool("sound", true));
    store.values["sound"] = 7;
    EXPECT_TRUE(data.GetBool("sound"));
}

TEST_F(GameDataTest, MaxIntAndAddIntStartFromZero) {
    // An absent key counts as 0. As -5 is not larger, the result is 0 and nothing is written,
    // which the next line confirms.
    EXPECT_EQ(data.MaxInt("best", -5), 0);
    EXPECT_FALSE(store.HasKey("best"));
    EXPECT_EQ(data.MaxInt("best", 12), 12);
    EXPECT_EQ(data.MaxInt("best", 3), 12);
    EXPECT_EQ(data.AddInt("coins", 5), 5);
    EXPECT_EQ(data.AddInt("coins", -2), 3);
    EXPECT_EQ(data.GetInt("coins"), 3);
}

TEST_F(GameDataTest, LongsAreDecimalTextAndBadTextGivesTheDefault) {
    data.SetLong("time", 638000000000000000);
    // The number does not fit the store's 32-bit integers, hence the text form.
    EXPECT_EQ(std::get<std::string>(store.values["time"]), "638000000000000000");
    EXPECT_EQ(data.GetLong("time"), 638000000000000000);
    // The whole text has to be a number: the leading 12 is not used.
    store.values["time"] = std::string("12abc");
    EXPECT_EQ(data.GetLong("time"), 0);
    EXPECT_EQ(data.GetLong("time", -1), -1);
    EXPECT_EQ(data.GetLong("missing", 9), 9);
}

TEST_F(GameDataTest, ArraysAreParsedOnceAndSavedWhenAnElementChanges) {
    EXPECT_TRUE(data.GetArray("flags").empty());
    store.values["levels"] = std::string(R"({ "value" : [1, 2.5, true, "x"] })");
    EXPECT_EQ(data.GetIntInArray("levels", 0), 1);
    EXPECT_EQ(data.GetFloatInArray("levels", 1), 2.5f);
    EXPECT_TRUE(data.GetBoolInArray("levels", 2));
    EXPECT_EQ(data.GetStringInArray("levels", 3), "x");

    store.values["levels"] = std::string(R"({ "value" : [] })");  // the cache is what counts now
    // Element 0 is already 1 in the cache, so no save follows. A save would have replaced the
    // planted empty array with the four cached elements.
    data.SetIntInArray("levels", 0, 1);
    EXPECT_EQ(std::get<std::string>(store.values["levels"]), R"({ "value" : [] })");  // unchanged: not saved
    data.SetStringInArray("levels", 3, "y");
    // One changed element writes the whole array back from the cache, in compact form.
    EXPECT_EQ(std::get<std::string>(store.values["levels"]), R"({"value":[1,2.5,true,"y"]})");

    // Index 4 is past the four elements; index 3 exists but holds text, which is not converted to
    // an integer.
    EXPECT_THAT([&] { data.GetIntInArray("levels", 4); }, ::testing::Throws<std::runtime_error>());
    EXPECT_THAT([&] { data.GetIntInArray("levels", 3); }, ::testing::Throws<std::runtime_error>());
}

TEST_F(GameDataTest, JsonObjectsAndBadStoredText) {
    // GetJson hands out a reference into the cache, so the edit stays in memory until SaveJson is
    // called.
    data.GetJson("profile")["name"] = "ann";
    EXPECT_FALSE(store.HasKey("profile"));
    data.SaveJson("profile");
    EXPECT_EQ(std::get<std::string>(store.values["profile"]), R"({"name":"ann"})");
    data.SaveJson("never-read");
    EXPECT_FALSE(store.HasKey("never-read"));
    EXPECT_EQ(GameData::GetSubJsonInArray(nlohmann::json::parse(R"({"a":[4,5]})"), "a", 1), 5);

    store.values["broken"] = std::string("{ not json");
    try {
        data.GetJson("broken");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("GameData key \"broken\" holds text that is not JSON"));
    }
    // Writing the key anew replaces the cached value.
    data.SetString("profile", R"({"name":"bo"})");
    // The cache held "ann" for this key before SetString.
    EXPECT_EQ(data.GetJson("profile")["name"], "bo");
}

TEST(GameDataUnboundTest, UseWithoutAStoreFails) {
    // This is a plain TEST, so no fixture has bound a store.
    EXPECT_THROW(GameData::GetInstance().GetInt("x"), std::logic_error);
}
