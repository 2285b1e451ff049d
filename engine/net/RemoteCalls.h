#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyValue.h"
#include "engine/net/CallInfo.h"

namespace engine::net {

namespace detail {
template <class T>
struct WireTypeOf {
    using type = T;
};
template <class T>
    requires std::is_enum_v<T>
struct WireTypeOf<T> {
    using type = std::underlying_type_t<T>;
};

template <class T, std::size_t I = 0>
constexpr int StorageIndexOf() {
    using S = PropertyValue::Storage;
    if constexpr (I == std::variant_size_v<S>) return -1;
    else if constexpr (std::is_same_v<std::variant_alternative_t<I, S>, T>) return static_cast<int>(I);
    else return StorageIndexOf<T, I + 1>();
}

inline constexpr int kAnyType = 255;   // a PropertyValue parameter takes any value

template <class P>
constexpr int ParameterType() {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, PropertyValue>) return kAnyType;
    else {
        constexpr int index = StorageIndexOf<typename WireTypeOf<D>::type>();
        static_assert(index >= 0, "a remote-call parameter must be a type a PropertyValue holds (or an enum of one)");
        return index;
    }
}

template <class P>
std::decay_t<P> FromValue(const PropertyValue& v) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, PropertyValue>) return v;
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(*v.get_if<std::underlying_type_t<D>>());
    else return *v.get_if<D>();
}

template <class M>
struct MethodTraits;
template <class C, class... P>
struct MethodTraits<void (C::*)(P...)> {
    using Class = C;
    using Params = std::tuple<P...>;
    static constexpr bool kTakesInfo = sizeof...(P) > 0 &&
        std::is_same_v<std::decay_t<std::tuple_element_t<sizeof...(P) - (sizeof...(P) > 0 ? 1 : 0), std::tuple<P..., void>>>, CallInfo>;
};
}  // namespace detail

// A value of a remote-call argument: enumerations travel as their underlying integer.
template <class T>
PropertyValue ToCallArgument(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_enum_v<D>) return PropertyValue(static_cast<std::underlying_type_t<D>>(value));
    else return PropertyValue(std::forward<T>(value));
}

// The process-wide table of remote-call handlers, filled before the first engine starts:
//
//   RemoteCalls::Register<&Pickup::RpcTryTake>("RpcTryTake");
//
// A call by name on a network object runs the handler on every component of that class on the object.
// The parameter types are the call's signature: a call whose arguments do not match exactly is refused
// by the sender and dropped by the receiver. One name may serve several classes with different
// signatures.
class RemoteCalls {
public:
    struct Handler {
        std::string name;
        std::vector<int> parameterTypes;   // PropertyValue storage indices, kAnyType for PropertyValue
        // Calls the handler on every matching component of `object`; returns how many ran.
        std::function<int(GameObject& object, const PropertyArray& args, const CallInfo& info)> invoke;
        std::function<bool(const GameObject& object)> appliesTo;
    };

    template <auto Method>
    static void Register(std::string name) {
        using Traits = detail::MethodTraits<decltype(Method)>;
        using C = typename Traits::Class;
        Handler h;
        h.name = std::move(name);
        AddTypes<typename Traits::Params, Traits::kTakesInfo>(h.parameterTypes,
            std::make_index_sequence<std::tuple_size_v<typename Traits::Params> - (Traits::kTakesInfo ? 1 : 0)>{});
        h.appliesTo = [](const GameObject& object) { return object.GetComponent<C>() != nullptr; };
        h.invoke = [](GameObject& object, const PropertyArray& args, const CallInfo& info) {
            int ran = 0;
            for (C* c : object.GetComponents<C>()) {
                Call<Method, C, typename Traits::Params, Traits::kTakesInfo>(*c, args, info,
                    std::make_index_sequence<std::tuple_size_v<typename Traits::Params> - (Traits::kTakesInfo ? 1 : 0)>{});
                ++ran;
            }
            return ran;
        };
        Add(std::move(h));
    }

    // The handler of `name` for `object` whose signature the arguments match, or nullptr.
    static const Handler* Find(std::string_view name, const GameObject& object, const PropertyArray& args);
    static bool IsRegistered(std::string_view name);
    static bool Matches(const Handler& handler, const PropertyArray& args);

private:
    static void Add(Handler handler);

    template <class Params, bool TakesInfo, std::size_t... I>
    static void AddTypes(std::vector<int>& out, std::index_sequence<I...>) {
        (out.push_back(detail::ParameterType<std::tuple_element_t<I, Params>>()), ...);
    }
    template <auto Method, class C, class Params, bool TakesInfo, std::size_t... I>
    static void Call(C& c, const PropertyArray& args, const CallInfo& info, std::index_sequence<I...>) {
        if constexpr (TakesInfo) (c.*Method)(detail::FromValue<std::tuple_element_t<I, Params>>(args[I])..., info);
        else (c.*Method)(detail::FromValue<std::tuple_element_t<I, Params>>(args[I])...);
    }
};

}  // namespace engine::net
