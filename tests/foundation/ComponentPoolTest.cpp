/*
 * Checks a pool that clones a template object and hands out the wanted component of each clone.
 * Acquire takes a free component when there is one and otherwise makes a numbered copy; Recycle
 * deactivates the object and puts the component back, and ClearPool destroys what is free. The
 * template must outlive the pool's need for new copies, because it is checked again when one is
 * made.
 */
#include "foundation/ComponentPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/EngineFixture.h"

namespace {

// The component that the pool's users work with; its value is copied from the template.
struct Coin : engine::Component {
    int value = 0;
    // Counting the calls lets a test see that a copy woke exactly once.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class ComponentPoolTest : public testsupport::EngineTest {
protected:
    ComponentPoolTest() {
        coinTemplate.SetActive(false);  // a template never wakes itself
        coinTemplate.AddComponent<Coin>().value = 5;
    }
    // These member initializers run before the constructor body, so the template exists by the
    // time the body sets it up.
    engine::GameObject& coinTemplate = engine.CreateObject("Coin");
    engine::GameObject& container = engine.CreateObject("Coins");
};

TEST_F(ComponentPoolTest, CopiesAreNamedByNumberUnderTheContainerAndActive) {
    ComponentPool<Coin> pool(&coinTemplate);
    std::vector<Coin*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(&pool.Acquire(&container.transform()));

    const std::vector<std::string> expected{"00", "01", "02"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& copy = coins[i]->gameObject();
        EXPECT_EQ(copy.name, expected[i]);
        EXPECT_EQ(copy.transform().parent(), &container.transform());
        EXPECT_TRUE(copy.activeSelf());
        EXPECT_EQ(coins[i]->value, 5);
        // The template is inactive, so a copy wakes when the pool activates it.
        EXPECT_EQ(coins[i]->awakes, 1);
    }
    EXPECT_FALSE(coinTemplate.activeSelf()) << "the template stays as it is";
    EXPECT_EQ(engine.Find("00"), &coins[0]->gameObject());
}

TEST_F(ComponentPoolTest, RecycledComponentsComeBackAndDoubleRecyclesAreRefused) {
    ComponentPool<Coin> pool(&coinTemplate);
    Coin& first = pool.Acquire(&container.transform());
    Coin& second = pool.Acquire(&container.transform());

    // The second argument chooses the strict check. Non-strict refuses an object that is inactive,
    // and strict refuses a component that is already among the free ones.
    EXPECT_TRUE(pool.Recycle(first, false));
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(pool.Recycle(first, false)) << "non-strict: its object is already inactive";
    EXPECT_FALSE(pool.Recycle(first, true)) << "strict: it is already in the pool";
    EXPECT_EQ(pool.FreeCount(), 1u);

    // Strict checks membership, not activity: an inactive component outside the pool is taken.
    second.gameObject().SetActive(false);
    EXPECT_FALSE(pool.Recycle(second, false));
    EXPECT_TRUE(pool.Recycle(second, true));

    // The component recycled last comes back first: the free list held first and then second.
    EXPECT_EQ(&pool.Acquire(&container.transform()), &second);
    EXPECT_EQ(&pool.Acquire(&container.transform()), &first);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(pool.Acquire(nullptr).gameObject().name, "02") << "numbers are not reused";
}

TEST_F(ComponentPoolTest, ClearPoolDestroysTheFreeCopiesOnly) {
    ComponentPool<Coin> pool(&coinTemplate);
    Coin& kept = pool.Acquire(&container.transform());
    Coin& freed = pool.Acquire(&container.transform());
    pool.Recycle(freed, true);
    pool.ClearPool();
    StepFrames(1);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(engine.FindIncludingInactive("01"), nullptr);
    EXPECT_EQ(engine.Find("00"), &kept.gameObject());
    // Clearing the pool does not restart the numbering. Copies 00 and 01 were made before, so the
    // next one is 02.
    EXPECT_EQ(pool.Acquire(&container.transform()).gameObject().name, "02");
}

TEST_F(ComponentPoolTest, NameFormats) {
    ComponentPool<Coin> padded(&coinTemplate, "coin_{0:D3}");
    EXPECT_EQ(padded.Acquire(nullptr).gameObject().name, "coin_000");
    // Doubled braces stand for literal ones, so this format is an opening brace, the number and a
    // closing brace.
    ComponentPool<Coin> plain(&coinTemplate, "{{{0}}}");
    EXPECT_EQ(plain.Acquire(nullptr).gameObject().name, "{0}");
    ComponentPool<Coin> fallback(&coinTemplate, "");
    EXPECT_EQ(fallback.nameFormat(), "{0:D2}");

    // These are, in order, an index other than 0, a specifier other than D, an unclosed brace, a
    // lone closing brace and stray characters after the digits.
    for (const char* bad : {"{1}", "{0:X2}", "coin {0", "coin }", "{0:D2x}"}) {
        EXPECT_THROW(ComponentPool<Coin>(&coinTemplate, bad), std::invalid_argument) << bad;
    }
}

TEST_F(ComponentPoolTest, AMissingTemplateIsAnError) {
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        ComponentPool<Coin> pool(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("the template is null"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ComponentPool<Coin>{&container}, std::invalid_argument) << "a template without the component";

    ComponentPool<Coin> pool(&coinTemplate);
    engine.Destroy(coinTemplate);
    StepFrames(1);
    // The constructor accepted this template, so the error comes from the check made while
    // acquiring.
    EXPECT_THROW(pool.Acquire(nullptr), std::invalid_argument);
}

}  // namespace
