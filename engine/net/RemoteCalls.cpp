/*
 * Keeps the handlers in registration order and picks one by linear search on name, argument types
 * and object.
 */
#include "engine/net/RemoteCalls.h"

namespace engine::net {
namespace {
std::vector<RemoteCalls::Handler>& Table() {
    static std::vector<RemoteCalls::Handler> table;
    return table;
}
}  // namespace

void RemoteCalls::Add(Handler handler) { Table().push_back(std::move(handler)); }

bool RemoteCalls::IsRegistered(std::string_view name) {
    for (const Handler& h : Table())
        if (h.name == name) return true;
    return false;
}

bool RemoteCalls::Matches(const Handler& handler, const PropertyArray& args) {
    if (handler.parameterTypes.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types compare by exact storage index with no conversion, so an int argument does not fit
        // a float parameter.
        const int type = handler.parameterTypes[i];
        if (type != detail::kAnyType && static_cast<int>(args[i].storage().index()) != type) return false;
    }
    return true;
}

const RemoteCalls::Handler* RemoteCalls::Find(std::string_view name, const GameObject& object, const PropertyArray& args) {
    for (const Handler& h : Table())
        if (h.name == name && Matches(h, args) && h.appliesTo(object)) return &h;
    return nullptr;
}

}  // namespace engine::net
