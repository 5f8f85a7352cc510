/*
 * Creates pooled messages and clears obj and extra on release; the numbers stay, since
 * Message::Obtain overwrites them.
 */
#include "foundation/MessagePoolManager.h"

#include "foundation/Message.h"

std::shared_ptr<Message> MessagePoolManager::NewInstance() { return std::make_shared<Message>(); }

void MessagePoolManager::OnAcquired(Message&) {}

void MessagePoolManager::OnReleased(Message& element) {
    element.obj.reset();
    element.extra.clear();
}
