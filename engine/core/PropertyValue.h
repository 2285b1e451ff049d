#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::net {

class PropertyValue;
using PropertyArray = std::vector<PropertyValue>;
using PropertyMap = std::map<std::string, PropertyValue, std::less<>>;
using ByteArray = std::vector<std::uint8_t>;

// A typed value of a room or player property, a remote-call argument or an event payload element.
// Null (the default) deletes a property key. The order of the alternatives is part of the wire format
// (engine/net encodes the index): append new types at the end.
class PropertyValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::int32_t,
                                 std::int64_t, float, double, std::string, ByteArray, Vector3, Quaternion,
                                 PropertyArray, PropertyMap>;

    PropertyValue() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&> &&
                                                !std::is_same_v<std::decay_t<T>, PropertyValue>>>
    PropertyValue(T&& value) : storage_(std::forward<T>(value)) {}
    PropertyValue(const char* text) : storage_(std::string(text)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(storage_); }
    template <class T>
    const T* get_if() const { return std::get_if<T>(&storage_); }
    template <class T>
    T* get_if() { return std::get_if<T>(&storage_); }

    // Any integer type widened, or nothing; floats do not count.
    std::optional<std::int64_t> AsInteger() const {
        return std::visit([](const auto& v) -> std::optional<std::int64_t> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) return static_cast<std::int64_t>(v);
            else return std::nullopt;
        }, storage_);
    }

    const Storage& storage() const { return storage_; }
    bool operator==(const PropertyValue& other) const { return storage_ == other.storage_; }

private:
    Storage storage_;
};

}  // namespace engine::net
