#pragma once
// Process-wide publish/subscribe bus keyed by event name. EventDispatcher<> carries
// handlers without argument, EventDispatcher<T> handlers of one T and
// EventDispatcher<T1, T2> handlers of two; each argument type or pair has its own table.
//
// Handlers run in the order they were added. While a trigger runs (at once or later):
//  - a handler added in the meantime is not called by that trigger;
//  - a handler removed in the meantime (by Remove, by its owner's destruction or by
//    Clear) is not called after its removal, although the trigger began before it.
//    Its owner may already be gone, so calling it would reach a dead object.
// A handler that throws stops the rest of that trigger; the error reaches the caller.
// Main thread only.
//
// Later triggers (TriggerDelayed) go through the poster that the task scheduler
// installs with SetDelayedPoster. Until one is installed they wait in a queue that
// FlushLater() runs; a negative delay always runs at once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/EventRemover.h"

template <typename... Args>
class EventDispatcher {
    static_assert(sizeof...(Args) <= 2, "an event carries at most two arguments");
    static_assert((!std::is_reference_v<Args> && ...), "arguments are passed by const reference");
    static constexpr bool kNoArgs = sizeof...(Args) == 0;

public:
    static constexpr std::string_view EVENT_DISPATCHER_CLEAR = "event_dispatcher_clear";

    // A handler: a callable with an identity. Two handlers are equal when they have the
    // same target and the same method. A free function is its own method; a callable
    // object's method is its type, so one lambda expression bound to one target is the
    // same handler however often it is made. A Func made from a null function or
    // target is empty, and Add ignores it.
    class Func {
    public:
        template <typename R, typename... P>
        requires std::is_invocable_v<R (*)(P...), const Args&...> Func(R (*function)(P...))
            : mType(typeid(R(*)(P...))) {
            static_assert(sizeof(function) <= sizeof(mMethod));
            if (function == nullptr) return;
            mCall = function;
            std::memcpy(mMethod.data(), &function, sizeof(function));
        }

        template <typename T, typename C, typename M>
        requires std::is_member_function_pointer_v<M C::*> && std::is_invocable_v<M C::*, T*, const Args&...> Func(
            T* target, M C::*method)
            : mTarget(target), mType(typeid(M C::*)) {
            static_assert(sizeof(method) <= sizeof(mMethod));
            if (target == nullptr || method == nullptr) return;
            mCall = [target, method](const Args&... args) { std::invoke(method, target, args...); };
            std::memcpy(mMethod.data(), &method, sizeof(method));
        }

        template <typename F>
        requires(!std::is_pointer_v<std::decay_t<F>> && !std::is_member_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, Func> && std::is_invocable_v<std::decay_t<F>&, const Args&...>)
            Func(const void* target, F&& callable)
            : mCall(std::forward<F>(callable)), mTarget(target), mType(typeid(std::decay_t<F>)) {}

        explicit operator bool() const { return static_cast<bool>(mCall); }
        void operator()(const Args&... args) const { mCall(args...); }
        bool operator==(const Func& other) const {
            return mTarget == other.mTarget && mType == other.mType && mMethod == other.mMethod;
        }

    private:
        std::function<void(const Args&...)> mCall;
        const void* mTarget = nullptr;
        std::type_index mType = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> mMethod{};
    };

    using Poster = std::function<void(std::function<void()> action, float delaySeconds)>;

    // Appends `func` to the event's chain (making the entry when missing). With an
    // owner `go`, attaches a remover to it that removes this occurrence's handler when
    // the owner is destroyed (EventRemover::OwnerDestroyed).
    static void Add(std::string_view eventName, const void* go, Func func) {
        if (!func) return;
        Table& table = InitDict();
        auto entry = table.find(eventName);
        if (entry == table.end()) entry = table.emplace(std::string(eventName), Chain{}).first;
        entry->second.push_back(std::make_shared<Handler>(Handler{func}));
        if (go != nullptr) {
            EventRemover::Add(go, std::string(eventName),
                              [name = std::string(eventName), func = std::move(func)] { Remove(name, func); });
        }
    }
    static void Add(std::string_view eventName, Func func) { Add(eventName, nullptr, std::move(func)); }

    // Removes the last occurrence of `func` from the event's chain; the entry stays,
    // possibly empty. Nothing happens when the event or the handler is missing.
    static void Remove(std::string_view eventName, const Func& func) {
        if (!sEventDict) return;
        auto entry = sEventDict->find(eventName);
        if (entry == sEventDict->end()) return;
        Chain& chain = entry->second;
        for (std::size_t i = chain.size(); i-- > 0;) {
            if (chain[i]->func == func) {
                chain[i]->removed = true;
                chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Calls every handler of the event's chain as it stands now, in order of adding.
    static void Trigger(std::string_view eventName, const Args&... args) {
        Chain chain;
        if (!Snapshot(eventName, chain)) return;
        Run(chain, args...);
    }

    // Captures the event's chain and the arguments now and calls them after `delay`
    // seconds: 0 = next frame, negative = at once.
    static void TriggerDelayed(std::string_view eventName, const Args&... args, float delay) {
        Chain chain;
        if (!Snapshot(eventName, chain)) return;
        EventDispatcher<>::PostDelayed([chain = std::move(chain), ... captured = args] { Run(chain, captured...); },
                                       delay);
    }

    // The number of handlers in the event's chain; 0 also when it has no entry.
    static std::size_t HandlerCount(std::string_view eventName) {
        if (!sEventDict) return 0;
        auto entry = sEventDict->find(eventName);
        return entry == sEventDict->end() ? 0 : entry->second.size();
    }
    // Whether the event has an entry in the table (possibly an empty chain).
    static bool HasEntry(std::string_view eventName) {
        return sEventDict && sEventDict->find(eventName) != sEventDict->end();
    }
    // Whether this family's table exists: made by the first Add, dropped by Clear.
    static bool HasTable() { return sEventDict != nullptr; }

    static void AddOnClear(const void* go, Func func) requires kNoArgs {
        Add(EVENT_DISPATCHER_CLEAR, go, std::move(func));
    }
    static void RemoveOnClear(const Func& func) requires kNoArgs { Remove(EVENT_DISPATCHER_CLEAR, func); }

    // Raises "event_dispatcher_clear" (which also empties every argument family used
    // since the last clear), then removes every entry of the no-argument table.
    static void Clear() requires kNoArgs {
        Trigger(EVENT_DISPATCHER_CLEAR);
        DropTable();
    }

    // Forgets every handler of every family, the delayed poster and the later triggers,
    // without calling anything: for the next engine in this process.
    static void ResetStatics() requires kNoArgs {
        for (void (*drop)() : sFamilyDrops) drop();
        sFamilyDrops.clear();
        DropTable();
        sPoster = nullptr;
        sLater.clear();
    }

    // Installed by the task scheduler: posts an action to run after a delay (0 = next
    // frame). Later triggers queued before it was installed are handed over at once.
    static void SetDelayedPoster(Poster poster) requires kNoArgs {
        sPoster = std::move(poster);
        if (!sPoster) return;
        auto waiting = std::move(sLater);
        sLater.clear();
        for (auto& [action, delay] : waiting) sPoster(std::move(action), delay);
    }

    // Without a poster: runs the later triggers queued so far, in the order they were
    // posted, whatever their delay; ones posted while this runs wait for the next call.
    // Returns how many ran.
    static std::size_t FlushLater() requires kNoArgs {
        auto due = std::move(sLater);
        sLater.clear();
        for (std::size_t i = 0; i < due.size(); ++i) {
            try {
                due[i].first();
            } catch (...) {
                // The rest keep their turn ahead of anything posted meanwhile.
                sLater.insert(sLater.begin(), std::make_move_iterator(due.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                              std::make_move_iterator(due.end()));
                throw;
            }
        }
        return due.size();
    }

private:
    template <typename...>
    friend class EventDispatcher;

    struct Handler {
        Func func;
        bool removed = false;
    };
    using Chain = std::vector<std::shared_ptr<Handler>>;
    using Table = std::map<std::string, Chain, std::less<>>;

    static Table& InitDict() {
        if (!sEventDict) {
            sEventDict = std::make_unique<Table>();
            if constexpr (!kNoArgs) {
                EventDispatcher<>::AddOnClear(nullptr, typename EventDispatcher<>::Func(&DropTable));
                auto& drops = EventDispatcher<>::sFamilyDrops;
                if (std::find(drops.begin(), drops.end(), &DropTable) == drops.end()) drops.push_back(&DropTable);
            }
        }
        return *sEventDict;
    }

    static void DropTable() {
        std::unique_ptr<Table> table = std::move(sEventDict);
        if (!table) return;
        for (auto& [name, chain] : *table) {
            for (auto& handler : chain) handler->removed = true;
        }
    }

    static bool Snapshot(std::string_view eventName, Chain& chain) {
        if (!sEventDict) return false;
        auto entry = sEventDict->find(eventName);
        if (entry == sEventDict->end() || entry->second.empty()) return false;
        chain = entry->second;
        return true;
    }

    static void Run(const Chain& chain, const Args&... args) {
        for (const auto& handler : chain) {
            if (!handler->removed) handler->func(args...);
        }
    }

    static void PostDelayed(std::function<void()> action, float delay) {
        if (delay < 0) {
            action();
        } else if (sPoster) {
            sPoster(std::move(action), delay);
        } else {
            sLater.emplace_back(std::move(action), delay);
        }
    }

    static inline std::unique_ptr<Table> sEventDict;
    static inline Poster sPoster;
    static inline std::vector<std::pair<std::function<void()>, float>> sLater;
    // The argument families that made a table (kept by the no-argument family).
    static inline std::vector<void (*)()> sFamilyDrops;
};
