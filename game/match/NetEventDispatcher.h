#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/PropertyValue.h"
#include "game/match/NetEvent.h"

namespace torvex {

// Routes every raised event of the room service to the one pawn it concerns, by the view id in element 0
// of its content. The match holds exactly one.
//
// The content comes from another client: an event whose content is not an array led by a 32-bit view id
// is dropped and counted. An event for a view id nobody registered is dropped silently (a pawn this
// client does not know yet, or any longer).
class NetEventDispatcher final : public engine::Behaviour {
public:
    class INetEventListener {
    public:
        virtual ~INetEventListener() = default;
        virtual int ViewId() const = 0;
        // `data` is the whole content, the view id included.
        virtual void OnNetEvent(int senderId, NetEvent evt, const engine::net::PropertyArray& data) = 0;
    };

    // Replaces a listener registered earlier under the same view id.
    void RegisterListener(INetEventListener& listener);
    // Removes whichever listener is registered under the listener's view id.
    void UnregisterListener(const INetEventListener& listener);

    // The service's handler of raised events.
    void OnNetEvent(std::uint8_t eventCode, const engine::net::PropertyValue& content, int senderId);

    // Events dropped because their content was not an array led by a 32-bit view id.
    int MalformedDropped() const { return mMalformedDropped; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        INetEventListener* listener = nullptr;
        // A listener that is an engine object is skipped once destroyed, even if it never unregistered.
        engine::Handle<engine::Object> life;
        bool isObject = false;
    };

    std::unordered_map<int, Entry> mListenersByViewId;
    int mMalformedDropped = 0;
};

}  // namespace torvex
