#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/MessageBatch.h"

namespace engine::net {

// The messages owed to one connection on one channel, packed into MessageBatch packets of about one
// datagram. `emit(std::span<const std::uint8_t>)` hands a finished packet to the network; packets are
// emitted in the order of their messages, so a channel's order is kept. A batch of one message goes out
// as the bare message. The buffer is kept between batches, so steady traffic does not allocate.
class OutgoingBatch {
public:
    bool empty() const { return count_ == 0; }

    template <class Emit>
    void Add(std::span<const std::uint8_t> message, Emit&& emit) {
        const std::size_t framed = MessageBatch::FramedSize(message.size());
        if (count_ > 0 && batch_.size() + framed > MessageBatch::kTargetBytes) Finish(emit);
        if (1 + framed > MessageBatch::kTargetBytes) {   // too big to share a datagram: it travels alone
            emit(message);
            return;
        }
        MessageBatch::Append(batch_, message);
        if (++count_ == 1) single_ = message.size();
    }

    template <class Emit>
    void Finish(Emit&& emit) {
        if (count_ == 1) emit(std::span<const std::uint8_t>(batch_).last(single_));
        else if (count_ > 1) emit(std::span<const std::uint8_t>(batch_));
        Clear();
    }

    // Forgets what was added and not yet emitted.
    void Clear() {
        batch_.clear();
        count_ = 0;
    }

private:
    std::vector<std::uint8_t> batch_;
    std::size_t count_ = 0;
    std::size_t single_ = 0;   // the size of the first message, sent bare when it stays alone
};

}  // namespace engine::net
