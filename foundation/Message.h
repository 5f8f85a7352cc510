#pragma once
// A small value object passed between parts of the game: a code, two numbers, any
// object and a text. Messages made with the field overloads of Obtain come from a pool
// ("MessagePool", at most 50 waiting) and go back with Recycle; a message read from
// JSON is an ordinary object that Recycle leaves alone.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/IPoolable.h"
#include "foundation/ObjectPool.h"

class Message : public IPoolable<Message>, public std::enable_shared_from_this<Message> {
public:
    static constexpr std::string_view POOL_NAME = "MessagePool";
    static constexpr int POOL_LIMIT = 50;

    int32_t what = 0;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    std::any obj;
    std::string extra;

    static ObjectPool<Message> sPool;

    // A pooled message with these fields, in use until Recycle.
    static std::shared_ptr<Message> Obtain(int32_t what, int32_t arg1, int32_t arg2, std::any obj);
    static std::shared_ptr<Message> Obtain(int32_t what, std::any obj);
    // A new message (not pooled) from JSON text with the fields "what", "arg1", "arg2"
    // and "extra"; missing fields keep their defaults. Throws std::invalid_argument for
    // text that is no such object.
    static std::shared_ptr<Message> Obtain(std::string_view msgString);

    // Gives a pooled message in use back to the pool; anything else is left alone, so
    // a second Recycle of the same message does nothing. what, arg1 and arg2 keep their
    // values until the message is obtained again.
    void Recycle();
    // Between Obtain from the pool and Recycle.
    bool IsInUse() const { return mInUse; }

    void SetNextPoolable(std::shared_ptr<Message> element) override { next = std::move(element); }
    std::shared_ptr<Message> GetNextPoolable() const override { return next; }

private:
    std::shared_ptr<Message> next;
    // The in-use mark. A flag, not a link to itself: a message that holds itself would
    // never be freed when its users drop it without recycling.
    bool mInUse = false;
};
