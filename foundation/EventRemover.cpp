/*
 * Keeps removal actions in one process-wide map keyed by owner address, which Add fills in order,
 * OwnerDestroyed drains and AttachedTo copies out.
 */
#include "foundation/EventRemover.h"

#include <utility>

std::unordered_map<const void*, std::vector<EventRemover>>& EventRemover::Removers() {
    static std::unordered_map<const void*, std::vector<EventRemover>> removers;
    return removers;
}

void EventRemover::Add(const void* go, std::string eventName, std::function<void()> func) {
    // An empty std::function would throw std::bad_function_call when OwnerDestroyed invokes it, so
    // it is turned away here.
    if (go == nullptr || !func) return;
    Removers()[go].push_back(EventRemover{std::move(eventName), std::move(func)});
}

void EventRemover::OwnerDestroyed(const void* go) {
    auto found = Removers().find(go);
    if (found == Removers().end()) return;
    // Taken out first: an action may add or remove handlers, and with them removers.
    std::vector<EventRemover> removers = std::move(found->second);
    Removers().erase(found);
    for (auto& remover : removers) {
        auto action = std::move(remover.func);
        action();
    }
}

std::vector<EventRemover> EventRemover::AttachedTo(const void* go) {
    auto found = Removers().find(go);
    if (found == Removers().end()) return {};
    return found->second;
}
