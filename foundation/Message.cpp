/*
 * Supplies messages by two routes that Recycle tells apart by mInUse. The field overloads take one
 * from sPool and set the mark, while the JSON overload reads the fields into a plain struct,
 * copies them to a fresh object and leaves the mark unset.
 */
#include "foundation/Message.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonHelper.h"
#include "foundation/MessagePoolManager.h"

namespace {
// The fields a message carries in JSON.
struct MessageFields {
    int32_t what = 0;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    std::string extra;
};

// Read only: absent fields keep their defaults.
void from_json(const nlohmann::json& json, MessageFields& fields) {
    // The default covers a missing key only; a field present with the wrong type makes nlohmann
    // throw.
    fields.what = json.value("what", fields.what);
    fields.arg1 = json.value("arg1", fields.arg1);
    fields.arg2 = json.value("arg2", fields.arg2);
    fields.extra = json.value("extra", fields.extra);
}
}  // namespace

ObjectPool<Message> Message::sPool{std::string(POOL_NAME), std::make_unique<MessagePoolManager>(), POOL_LIMIT};

std::shared_ptr<Message> Message::Obtain(int32_t what, int32_t arg1, int32_t arg2, std::any obj) {
    std::shared_ptr<Message> message = sPool.Acquire();
    message->mInUse = true;
    message->what = what;
    message->arg1 = arg1;
    message->arg2 = arg2;
    message->obj = std::move(obj);
    return message;
}

std::shared_ptr<Message> Message::Obtain(int32_t what, std::any obj) { return Obtain(what, 0, 0, std::move(obj)); }

std::shared_ptr<Message> Message::Obtain(std::string_view msgString) {
    const auto fields = foundation::JsonHelper::GetObjectFromJson<MessageFields>(msgString);
    auto message = std::make_shared<Message>();
    message->what = fields.what;
    message->arg1 = fields.arg1;
    message->arg2 = fields.arg2;
    message->extra = fields.extra;
    return message;
}

void Message::Recycle() {
    if (!mInUse) return;
    // Cleared before the release, so a repeated call stops above instead of linking the message
    // into the free list twice.
    mInUse = false;
    sPool.Release(shared_from_this());
}
