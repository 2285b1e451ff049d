#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/PropertyValue.h"

namespace engine::net {

class NetworkView;

// One record of a network object's state stream. The owner writes values in order; every other client
// reads them back in the same order. Reading past the end gives null values.
class StateStream {
public:
    StateStream(bool writing, PropertyArray& values) : writing_(writing), values_(values) {}

    bool isWriting() const { return writing_; }
    bool isReading() const { return !writing_; }
    void SendNext(PropertyValue value) { values_.push_back(std::move(value)); }
    PropertyValue ReceiveNext() { return read_ < values_.size() ? values_[read_++] : PropertyValue{}; }
    std::size_t count() const { return values_.size(); }

private:
    bool writing_;
    PropertyArray& values_;
    std::size_t read_ = 0;
};

struct StreamInfo {
    int sender = 0;
    double sentTime = 0.0;          // the writer's network clock at the send, seconds (millisecond steps)
    std::uint32_t sentTimeMs = 0;   // the same in milliseconds, as it travels
    NetworkView* view = nullptr;
};

// A component that a network object's state stream observes: called for each send on the owner's
// client (write) and for each record received on the others (read).
class IStreamObserver {
public:
    virtual ~IStreamObserver() = default;
    virtual void OnStateStream(StateStream& stream, const StreamInfo& info) = 0;
};

// When the owner's stream sends. OnChange modes send only when the written values differ from the last
// record sent; a send without any value written sends nothing in every mode.
enum class StreamMode : std::uint8_t { Off, Reliable, ReliableOnChange, Unreliable, UnreliableOnChange };

}  // namespace engine::net
