#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// One distinct address per member function, used as the handler's identity. A variable, unlike a
// function, can never be merged with another by the linker.
template <auto Method>
inline constexpr char kMethodKey = 0;
}  // namespace detail

// The one event type of the engine and the game.
//
// A handler is identified by (receiver, member function): adding it twice makes it run twice, Remove
// takes away the most recently added occurrence, and a raise calls the subscribers present when it
// started, in the order they were added. Handlers of engine objects that have been destroyed are skipped,
// so a forgotten unsubscription can never call into a dead object.
template <class... Args>
class Event {
public:
    template <auto Method, class C>
    void Add(C* receiver) {
        Subscriber s;
        s.receiver = receiver;
        s.key = &detail::kMethodKey<Method>;
        s.call = [](const Subscriber& sub, Args... args) {
            (static_cast<C*>(const_cast<void*>(sub.receiver))->*Method)(args...);
        };
        if constexpr (std::is_base_of_v<Object, C>) s.life = static_cast<const Object*>(receiver)->life();
        Append(std::move(s));
    }

    template <auto Method, class C>
    void Remove(C* receiver) {
        RemoveLast(receiver, &detail::kMethodKey<Method>);
    }

    // Free functions and lambdas subscribe under a key of the caller's choosing.
    void Add(const void* key, std::function<void(Args...)> handler) {
        Subscriber s;
        s.receiver = key;
        s.key = nullptr;
        s.function = std::make_shared<std::function<void(Args...)>>(std::move(handler));
        s.call = [](const Subscriber& sub, Args... args) { (*sub.function)(args...); };
        Append(std::move(s));
    }
    void Remove(const void* key) { RemoveLast(key, nullptr); }

    void Raise(Args... args) const {
        if (!subscribers_ || subscribers_->empty()) return;
        auto snapshot = subscribers_;   // later changes build a new list and leave this one alone
        for (const Subscriber& s : *snapshot) {
            if (s.life && !s.life->object) continue;
            s.call(s, args...);
        }
    }

    bool HasSubscribers() const { return subscribers_ && !subscribers_->empty(); }
    std::size_t SubscriberCount() const { return subscribers_ ? subscribers_->size() : 0; }
    void Clear() { subscribers_.reset(); }

private:
    struct Subscriber {
        const void* receiver = nullptr;
        const void* key = nullptr;
        void (*call)(const Subscriber&, Args...) = nullptr;
        std::shared_ptr<std::function<void(Args...)>> function;
        std::shared_ptr<ObjectLife> life;
    };
    using List = std::vector<Subscriber>;

    void Append(Subscriber s) {
        auto next = std::make_shared<List>();
        if (subscribers_) {
            next->reserve(subscribers_->size() + 1);
            for (const Subscriber& old : *subscribers_)
                if (!old.life || old.life->object) next->push_back(old);   // drop the dead on the way
        }
        next->push_back(std::move(s));
        subscribers_ = std::move(next);
    }

    void RemoveLast(const void* receiver, const void* key) {
        if (!subscribers_) return;
        auto it = std::find_if(subscribers_->rbegin(), subscribers_->rend(), [&](const Subscriber& s) {
            return s.receiver == receiver && s.key == key;
        });
        if (it == subscribers_->rend()) return;
        auto next = std::make_shared<List>(*subscribers_);
        next->erase(next->begin() + (std::distance(it, subscribers_->rend()) - 1));
        subscribers_ = std::move(next);
    }

    std::shared_ptr<const List> subscribers_;
};

}  // namespace engine
