#pragma once
// Makes the messages of Message::sPool and empties the object and text of one that
// comes back, so the pool keeps nothing alive on a message's behalf.
#include <memory>

#include "foundation/IPoolableManager.h"

class Message;

class MessagePoolManager : public IPoolableManager<Message> {
public:
    std::shared_ptr<Message> NewInstance() override;
    void OnAcquired(Message& element) override;
    void OnReleased(Message& element) override;
};
