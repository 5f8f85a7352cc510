/*
 * Checks conversion between JSON text and C++ values in both directions, the exceptions raised for
 * unusable text, and the building of a lookup table from an array of objects. Arrays come in two
 * forms, bare or wrapped in an object, and each form has its own reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/JsonHelper.h"
#include "foundation/JsonUtil.h"

namespace {

using foundation::JsonHelper;
using foundation::JsonUtil;

struct Item {
    int what = 0;
    int arg1 = 0;
    std::string extra;
    friend bool operator==(const Item&, const Item&) = default;
};
// Generates the conversions that the JSON library finds by argument lookup, so it has to stand in
// the namespace of Item. Fields absent from the text take their values from a default Item.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Item, what, arg1, extra)

TEST(JsonHelperTest, ArraysTravelInAWrapperObject) {
    const std::vector<Item> items = {{1, 2, "x"}, {3, 4, ""}};
    const std::string wrapped = JsonHelper::GetJsonFromArraySimple(items);
    // The library keeps object keys sorted, so arg1 comes before what although the struct declares
    // them the other way round.
    EXPECT_EQ(wrapped, R"({"array":[{"arg1":2,"extra":"x","what":1},{"arg1":4,"extra":"","what":3}]})");
    EXPECT_EQ(JsonHelper::GetArrayFromJsonSimple<Item>(wrapped), items);
    EXPECT_EQ(JsonHelper::GetArrayFromJson<Item>(R"([{"what":1,"arg1":2,"extra":"x"},{"what":3,"arg1":4}])"), items);
    EXPECT_EQ(JsonHelper::GetArrayFromJson<int>("[5, 6]"), (std::vector<int>{5, 6}));
    // A wrapper without its array, or a bare null, counts as an empty list and not as an error.
    EXPECT_TRUE(JsonHelper::GetArrayFromJsonSimple<int>("{}").empty());
    EXPECT_TRUE(JsonHelper::GetArrayFromJson<int>("null").empty());
}

TEST(JsonHelperTest, ObjectsMapWithDefaultsForMissingFields) {
    EXPECT_EQ(JsonHelper::GetObjectFromJson<Item>(R"({"what":7,"extra":"hi","unknown":true})"), (Item{7, 0, "hi"}));
    EXPECT_EQ(JsonHelper::GetJsonFromObject(Item{1, 2, "e"}), R"({"arg1":2,"extra":"e","what":1})");
}

TEST(JsonHelperTest, UnreadableJsonIsAnErrorNamingTheOperation) {
    try {
        JsonHelper::GetArrayFromJson<int>("[1, 2");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("JsonHelper.GetArrayFromJson"), std::string::npos) << e.what();
    }
    // The two forms are not interchangeable: each reader rejects the other's input.
    EXPECT_THROW(JsonHelper::GetArrayFromJson<int>(R"({"array":[1]})"), std::invalid_argument);
    EXPECT_THROW(JsonHelper::GetArrayFromJsonSimple<int>("[1]"), std::invalid_argument);
    EXPECT_THROW(JsonHelper::GetObjectFromJson<Item>(R"({"what":"seven"})"), std::invalid_argument);
}

TEST(JsonUtilTest, ConvertToDictionaryKeysElementsByAFieldsText) {
    const auto array = nlohmann::json::parse(R"([
        {"id": 5, "name": "first"},
        {"id": "b", "name": "second"},
        {"id": "", "name": "no key"},
        {"name": "missing key"},
        7,
        {"id": 5, "name": "replaces first"}
    ])");
    const auto byId = JsonUtil::ConvertToDictionary(array);
    // Six elements give two entries. The number 5 becomes the key "5", the last element replaces
    // the first, and the elements with an empty key, no key or no fields are skipped.
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.at("5")["name"], "replaces first");
    EXPECT_EQ(byId.at("b")["name"], "second");
    const auto byName = JsonUtil::ConvertToDictionary(array, "name");
    // All five objects have different names, so just the plain 7 is left out.
    EXPECT_EQ(byName.size(), 5u);
    EXPECT_THROW(JsonUtil::ConvertToDictionary(nlohmann::json::object()), std::invalid_argument);
}

}  // namespace
