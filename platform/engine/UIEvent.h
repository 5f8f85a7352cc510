#pragma once
// A list of listeners that a widget calls when something happens to it (a click, a
// value change). Listeners are removed by the id AddListener gave; a listener added or
// removed while the event runs takes effect from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    bool RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first != id) continue;
            listeners_.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;  // a listener may change the list
        for (const auto& [id, listener] : snapshot) {
            if (listener) listener(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
