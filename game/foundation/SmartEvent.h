#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace torvex {

// An event that does not keep its listeners' targets alive: a listener whose target is gone (a
// destroyed engine object, or a shared object nobody owns any more) is dropped at the next Fire.
class SmartEvent {
public:
    class WeakListener {
    public:
        virtual ~WeakListener() = default;
        // Calls the operation and returns true, or returns false when the target is gone.
        virtual bool Fire() = 0;
    };

    template <class T>
    class WeakListenerOf final : public WeakListener {
    public:
        // Engine objects are followed through a Handle, everything else through a weak_ptr.
        using Reference = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Handle<T>, std::weak_ptr<T>>;

        WeakListenerOf(Reference target, std::function<void(T&)> functor)
            : mTargetWeakReference(std::move(target)), mFunctor(std::move(functor)) {}

        bool Fire() override {
            if constexpr (std::is_base_of_v<engine::Object, T>) {
                T* target = mTargetWeakReference.get();
                if (!target) return false;
                mFunctor(*target);
            } else {
                std::shared_ptr<T> target = mTargetWeakReference.lock();
                if (!target) return false;
                mFunctor(*target);
            }
            return true;
        }

    private:
        Reference mTargetWeakReference;
        std::function<void(T&)> mFunctor;
    };

    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    void AddWeakListener(T& target, std::function<void(T&)> functor) {
        mListeners.push_back(std::make_shared<WeakListenerOf<T>>(engine::Handle<T>(target), std::move(functor)));
    }

    template <class T>
        requires(!std::is_base_of_v<engine::Object, T>)
    void AddWeakListener(const std::shared_ptr<T>& target, std::function<void(T&)> functor) {
        mListeners.push_back(std::make_shared<WeakListenerOf<T>>(std::weak_ptr<T>(target), std::move(functor)));
    }

    // Visits the listeners from the last to the first. A listener added during Fire is first called
    // by the next Fire.
    void Fire() {
        for (auto i = mListeners.size(); i-- > 0;) {
            if (i >= mListeners.size()) continue;   // a nested Fire dropped listeners
            std::shared_ptr<WeakListener> listener = mListeners[i];   // kept alive while it runs
            if (listener->Fire()) continue;
            auto it = std::find(mListeners.begin(), mListeners.end(), listener);
            if (it != mListeners.end()) mListeners.erase(it);
        }
    }

    std::size_t ListenerCount() const { return mListeners.size(); }

private:
    std::vector<std::shared_ptr<WeakListener>> mListeners;
};

}  // namespace torvex
