#pragma once
// Removal actions of event handlers tied to an owner object: when the owner goes away,
// each action runs once, so its handlers stop being called. Owners are named by their
// address; whoever destroys an owner calls OwnerDestroyed(owner) (scene objects do it
// when they are destroyed).
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class EventRemover {
public:
    std::string m_EventName;     // the event the handler was added to, for inspection
    std::function<void()> func;  // the removal action

    // Attaches a remover to `go`; nothing when `go` is null.
    static void Add(const void* go, std::string eventName, std::function<void()> func);
    // Runs every remover attached to `go` once, in the order they were attached, and
    // forgets them. An owner with no removers is ignored.
    static void OwnerDestroyed(const void* go);
    // The removers attached to `go` and not yet run.
    static std::vector<EventRemover> AttachedTo(const void* go);
    // Forgets every remover without running it.
    static void ResetStatics() { Removers().clear(); }

private:
    static std::unordered_map<const void*, std::vector<EventRemover>>& Removers();
};
