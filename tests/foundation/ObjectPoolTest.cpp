/*
 * Checks ObjectPool with a small Token type, then Message, which is pooled through the static
 * Message::sPool. Free objects are chained through their own next link, so the last one released
 * is the first handed out again. The pool asks its manager for a new object only when the chain is
 * empty. The exact counts in the Message tests need an sPool that nothing in the process has used
 * before.
 */
#include "foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "foundation/Message.h"

namespace {

// A pooled object whose manager can be told to make none.
struct Token : IPoolable<Token> {
    // Numbers the tokens from 1 in the order they were made, so that the journal can tell them
    // apart.
    int serial = 0;
    std::shared_ptr<Token> link;
    void SetNextPoolable(std::shared_ptr<Token> element) override { link = std::move(element); }
    std::shared_ptr<Token> GetNextPoolable() const override { return link; }
};

struct TokenManager : IPoolableManager<Token> {
    // Only a reference is kept, so the journal must outlive the manager and the pool that owns it.
    explicit TokenManager(std::vector<std::string>& journal) : journal(journal) {}
    std::shared_ptr<Token> NewInstance() override {
        if (!canMake) return nullptr;
        auto token = std::make_shared<Token>();
        token->serial = ++made;
        return token;
    }
    void OnAcquired(Token& token) override { journal.push_back("acquired " + std::to_string(token.serial)); }
    void OnReleased(Token& token) override { journal.push_back("released " + std::to_string(token.serial)); }
    std::vector<std::string>& journal;
    bool canMake = true;
    int made = 0;
};

TEST(ObjectPoolTest, ReusesReleasedObjectsLastInFirstOutAndCountsEverything) {
    std::vector<std::string> journal;
    auto owned = std::make_unique<TokenManager>(journal);
    // Taken before the move below. It stays valid, because moving the unique_ptr changes the owner
    // and not the address, and the pool outlives its last use.
    TokenManager& manager = *owned;
    ObjectPool<Token> pool("Tokens", std::move(owned), 0);

    auto a = pool.Acquire();
    auto b = pool.Acquire();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.poolCount(), 2);
    // Releasing a and then b leaves the chain b, a, so b comes out first.
    EXPECT_EQ(pool.Acquire(), b);
    EXPECT_EQ(pool.Acquire(), a);
    EXPECT_EQ(a->link, nullptr) << "an acquired object carries no link";
    EXPECT_EQ(journal, (std::vector<std::string>{"acquired 1", "acquired 2", "released 1", "released 2", "acquired 2",
                                                 "acquired 1"}));

    // The chain is empty after the two acquisitions above, so the next Acquire has to ask the
    // manager.
    manager.canMake = false;
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_EQ(pool.newCount(), 3) << "a failed make is counted as a new one";
    EXPECT_EQ(pool.acquireCount(), 4) << "but not as an acquisition";

    ConsoleRecorder console;
    pool.Log();
    EXPECT_EQ(console.Texts(),
              std::vector<std::string>{"ObjectPool[Tokens] | newCount=3 poolCount=0 | acquireCount=4 releaseCount=2"});
}

TEST(ObjectPoolTest, NeedsAManager) { EXPECT_THROW(ObjectPool<Token>("Tokens", nullptr, 0), std::invalid_argument); }

TEST(MessageTest, ThePoolKeepsAtMostFiftyFreeMessages) {
    EXPECT_EQ(Message::sPool.name(), "MessagePool");
    std::vector<std::shared_ptr<Message>> inUse;
    // The vector keeps the 51 messages in use together, so that releasing them goes one past the
    // limit of fifty.
    for (int i = 0; i < 51; ++i) inUse.push_back(Message::Obtain(i, 0, 0, {}));
    for (auto& message : inUse) message->Recycle();
    EXPECT_EQ(Message::sPool.poolCount(), 50);
    EXPECT_EQ(Message::sPool.releaseCount(), 51) << "the 51st is counted and let go";
    // The message that was let go is not linked into the chain, so it holds no other message
    // alive.
    EXPECT_EQ(inUse.back()->GetNextPoolable(), nullptr);

    const int madeBefore = Message::sPool.newCount();
    // The messages are not recycled here, so the loop drains the pool and the last round has to
    // make one.
    for (int i = 0; i < 51; ++i) Message::Obtain(i, 0, 0, {});
    EXPECT_EQ(Message::sPool.newCount(), madeBefore + 1) << "fifty come from the pool, one is new";
}

TEST(MessageTest, ASecondRecycleIsIgnoredAndTheObjectAndTextAreLetGo) {
    auto payload = std::make_shared<int>(7);
    auto message = Message::Obtain(3, 4, 5, payload);
    message->extra = "note";
    EXPECT_TRUE(message->IsInUse());
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(message->obj), payload);

    message->Recycle();
    message->Recycle();
    // A second entry would put the message in the chain twice, and two callers could then be given
    // the same object.
    EXPECT_EQ(Message::sPool.releaseCount(), 1);
    EXPECT_EQ(Message::sPool.poolCount(), 1);
    EXPECT_FALSE(message->obj.has_value());
    EXPECT_EQ(payload.use_count(), 1) << "the pool keeps nothing alive for a recycled message";
    EXPECT_EQ(message->extra, "");
    EXPECT_EQ(message->what, 3) << "the numbers stay until the message is obtained again";
    EXPECT_EQ(message->arg2, 5);

    auto again = Message::Obtain(9, std::string("object"));
    EXPECT_EQ(again, message);
    EXPECT_EQ(again->what, 9);
    // Was 4 before recycling: this overload takes no numbers and has to reset the old ones.
    EXPECT_EQ(again->arg1, 0);
    EXPECT_EQ(std::any_cast<std::string>(again->obj), "object");
}

TEST(MessageTest, AMessageReadFromJsonIsNotPooled) {
    auto message = Message::Obtain(R"({"what": 12, "arg1": -3, "extra": "You need more keys"})");
    EXPECT_EQ(message->what, 12);
    EXPECT_EQ(message->arg1, -3);
    EXPECT_EQ(message->arg2, 0);
    EXPECT_EQ(message->extra, "You need more keys");
    // Recycle acts only on a message in use, so the call below changes neither the pool nor the
    // message.
    EXPECT_FALSE(message->IsInUse());
    message->Recycle();
    EXPECT_EQ(Message::sPool.releaseCount(), 0);
    EXPECT_EQ(Message::sPool.poolCount(), 0);
    EXPECT_EQ(message->extra, "You need more keys");

    EXPECT_THROW(Message::Obtain("{\"what\": "), std::invalid_argument);
    EXPECT_THROW(Message::Obtain(R"({"what": "twelve"})"), std::invalid_argument);
}

}  // namespace
