#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an engine object. It reads as null as soon as the object is destroyed, so it is
// the only safe way to keep a reference across frames or in a static.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Reset(object); }
    Handle(T& object) { Reset(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity, not liveness: two handles to one destroyed object are still equal.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(Identity()) == static_cast<const void*>(other.Identity());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool Is(const T* object) const { return get() == object && object != nullptr; }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        life_.reset();
        if (!object) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>)
            base = object;
        else
            base = dynamic_cast<const Object*>(object);
        if (base && !base->destroyed()) life_ = base->life();
        else ptr_ = nullptr;
    }

private:
    template <class U>
    friend class Handle;
    const ObjectLife* Identity() const { return life_.get(); }

    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
