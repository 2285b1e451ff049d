#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PropertyValue.h"
#include "engine/net/RemoteCalls.h"
#include "engine/net/RpcTarget.h"
#include "engine/net/StateStream.h"

namespace engine::net {

// A networked object's identity on every client of a room: view id, owner, instantiation data, the
// components its state stream observes, and remote calls by name.
//
// View ids: objects placed in a scene carry a fixed id 1-999 (set `sceneViewId` in the scene builder);
// objects made by Network::Instantiate get owner id x 1000 + n. Room-owned objects (owner 0) are
// controlled by the master client.
class NetworkView final : public Behaviour {
public:
    int sceneViewId = 0;                              // scene builders: 1-999, set before the object wakes
    std::uint8_t group = 0;                           // interest group of the next state-stream send
    StreamMode synchronization = StreamMode::Unreliable;

    int viewId() const { return viewId_; }
    int ownerId() const { return ownerId_; }          // 0: owned by the room
    int creatorId() const { return creatorId_; }
    bool isRoomObject() const { return ownerId_ == 0; }
    bool isMine() const;
    const PropertyArray& instantiationData() const { return instantiationData_; }

    // Components the state stream writes and reads, in this order.
    void AddObserved(IStreamObserver& observer);
    void RemoveObserved(IStreamObserver& observer);
    std::vector<IStreamObserver*> observed() const;

    // Sends a remote call to the handlers registered under `name` (see RemoteCalls). False when the call
    // cannot go: not in a room, no handler of that name for this object, or arguments of other types.
    template <class... A>
    bool Rpc(std::string_view name, RpcTarget target, A&&... args) {
        return RpcWithArguments(name, target, PropertyArray{ToCallArgument(std::forward<A>(args))...});
    }
    bool RpcWithArguments(std::string_view name, RpcTarget target, PropertyArray args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class NetworkSession;
    struct Observed {
        Handle<Object> life;
        IStreamObserver* observer = nullptr;
    };

    int viewId_ = 0;
    int ownerId_ = 0;
    int creatorId_ = 0;
    PropertyArray instantiationData_;
    std::vector<Observed> observed_;
    PropertyArray lastSent_;    // the OnChange modes compare against it
    bool registered_ = false;
};

// A component of an instantiated object that wants to know when the room service made it; called on
// every client once the view has its identity, after the object woke.
class INetworkInstantiated {
public:
    virtual ~INetworkInstantiated() = default;
    virtual void OnNetworkInstantiate(NetworkView& view) = 0;
};

}  // namespace engine::net
