/*
 * Exercises calls from C++ into classes that are themselves defined in C++ under Java names. The
 * fixture registers a counter class in the process-wide registry, and the tests reach it by name
 * through handles, so that overload choice, conversion of results and error texts are checked
 * together. Failures don't throw to the caller: they write a console error and return the type's
 * default, which is why the tests compare captured log lines as well as values. What a test
 * registers has to be taken out again before the next one runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaRegistry.h"

using namespace java;

namespace {

// Console errors written while the test runs.
class ErrorLog {
public:
    ErrorLog() {
        id_ = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            if (message.type == engine::LogType::Error) lines.push_back(message.text);
        });
    }
    // The subscription holds a pointer to this object, so it must end before the object does.
    ~ErrorLog() { engine::Console::Unsubscribe(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    static constexpr const char* kClass = "com.example.Counter";

    JavaBridgeTest() {
        auto& statics = counter->statics();
        statics.Define<void(int32_t)>("add", [this](int32_t n) { total += n; });
        // Shares its name with the definition above; the argument list tells the two apart.
        statics.Define<void(int32_t, int64_t)>("add", [this](int32_t n, int64_t times) { total += n * times; });
        statics.Define<int64_t()>("total", [this] { return total; });
        statics.Define<std::string(std::string, bool)>(
            "label", [](std::string name, bool loud) { return loud ? name + "!" : name; });
        statics.Define<int32_t(std::vector<int32_t>)>("sum", [](std::vector<int32_t> values) {
            int32_t sum = 0;
            for (int32_t value : values) sum += value;
            return sum;
        });
        statics.Define<int32_t()>("broken", []() -> int32_t { throw std::runtime_error("disk full"); });
        counter->DefineField<int32_t>("LIMIT", [] { return 99; });
    }
    // The registered functions capture the fixture, so the class must leave the registry before
    // the fixture is gone.
    ~JavaBridgeTest() override { JavaRegistry::Instance().Remove(counter); }

    // Initialised before the constructor's body runs, which is what lets the body define methods
    // on it.
    std::shared_ptr<JavaClassDef> counter = JavaRegistry::Instance().Define(kClass);
    int64_t total = 0;
};

TEST_F(JavaBridgeTest, StaticCallsResolveOverloadsByArgumentTypes) {
    JavaClass handle(kClass);
    handle.CallStatic("add", 5);
    // The explicit 64-bit value selects the (int, long) overload and adds 2 * 3 to the 5 from the
    // call before, giving 11.
    handle.CallStatic("add", 2, int64_t{3});
    EXPECT_EQ(handle.CallStaticLong("total"), 11);
    EXPECT_EQ(handle.CallStatic<std::string>("label", "go", true), "go!");
    EXPECT_EQ(handle.CallStaticInt("sum", std::vector<int32_t>{724, 1}), 725);
    EXPECT_EQ(handle.GetStatic<int32_t>("LIMIT"), 99);
}

TEST_F(JavaBridgeTest, FailedCallsAreLoggedAndGiveTheTypesDefault) {
    ErrorLog errors;
    JavaClass missing("com.example.Missing");
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.CallStaticInt("count"), 0);
    EXPECT_EQ(missing.CallStaticString("name"), "");

    JavaClass handle(kClass);
    EXPECT_EQ(handle.CallStaticBool("nothing"), false);     // no such method
    EXPECT_EQ(handle.CallStaticLong("add", "five"), 0);     // no overload for a String
    EXPECT_EQ(handle.CallStaticInt("total"), 0);            // declared long, asked as int
    EXPECT_EQ(handle.CallStaticInt("broken"), 0);           // the Java side throws
    EXPECT_EQ(handle.GetStatic<std::string>("LIMIT"), "");  // field of another type
    // A call refused for its argument types must not have run any overload.
    EXPECT_EQ(total, 0);

    // The whole log is compared, so order and number count: a missing class is reported once when
    // the handle is made and again at each call on it.
    const std::vector<std::string> expected = {
        "Java: class not found: com.example.Missing",
        "Java: class not found: com.example.Missing (calling count())",
        "Java: class not found: com.example.Missing (calling name())",
        "Java: no method com.example.Counter.nothing()",
        "Java: no method com.example.Counter.add(String); the class has add(int), add(int, long)",
        "Java: com.example.Counter.total() returns long, not int",
        "Java: exception in com.example.Counter.broken(): disk full",
        "Java: static field com.example.Counter.LIMIT is int, not String",
    };
    EXPECT_EQ(errors.lines, expected);
}

TEST_F(JavaBridgeTest, HostActivityComesFromThePlayerClassField) {
    auto instance = std::make_shared<JavaInstance>("com.example.Activity");
    instance->methods().Define<float()>("getScreenDensity", [] { return 2.5f; });
    JavaRegistry::Instance().SetCurrentActivity(JavaObject(instance));

    JavaObject activity = JavaClass::CurrentActivity();
    EXPECT_EQ(activity.className(), "com.example.Activity");
    EXPECT_FLOAT_EQ(activity.CallFloat("getScreenDensity"), 2.5f);

    // The registry outlives the test, so the activity is cleared here; the empty state is then
    // used for the null checks.
    JavaRegistry::Instance().SetCurrentActivity({});
    ErrorLog errors;
    EXPECT_TRUE(JavaClass::CurrentActivity().isNull());
    EXPECT_FLOAT_EQ(JavaClass::CurrentActivity().CallFloat("getScreenDensity"), 0.0f);
    // One line for two lookups and a call: asking for an absent activity is silent, calling a
    // method on it is not.
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Java: call of getScreenDensity() on a null object"});
}

}  // namespace
