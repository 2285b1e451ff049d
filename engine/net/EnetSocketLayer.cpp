#include "engine/net/EnetSocketLayer.h"

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::net {

namespace {
// Sockets are found by descriptor; a batched socket beyond this many is served one datagram a call.
constexpr int kMaxSockets = 4096;
// Datagrams per system call. ENet reads at most 256 datagrams per service call; a pass's sends to one
// host's peers come in the hundreds.
constexpr int kDatagrams = 64;
// No ENet datagram is larger: anything that is was not sent by an ENet peer and is dropped.
constexpr std::size_t kDatagramBytes = ENET_PROTOCOL_MAXIMUM_MTU;

sockaddr_in ToSystem(const ENetAddress& a) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_port = htons(a.port);
    s.sin_addr.s_addr = a.host;   // ENet keeps the host in network order and the port in host order
    return s;
}

ENetAddress FromSystem(const sockaddr_in& s) {
    ENetAddress a{};
    a.host = s.sin_addr.s_addr;
    a.port = ntohs(s.sin_port);
    return a;
}

std::size_t TotalBytes(const ENetBuffer* buffers, std::size_t count) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += buffers[i].dataLength;
    return total;
}

// Copies `size` bytes of `from` over the caller's buffers; false when they hold less.
bool Scatter(const std::uint8_t* from, std::size_t size, ENetBuffer* buffers, std::size_t count) {
    if (TotalBytes(buffers, count) < size) return false;
    for (std::size_t i = 0; i < count && size > 0; ++i) {
        const std::size_t part = std::min(size, buffers[i].dataLength);
        std::memcpy(buffers[i].data, from, part);
        from += part;
        size -= part;
    }
    return true;
}

// One datagram's message header over the caller's buffers (at most as many as ENet ever passes).
struct SystemMessage {
    std::array<iovec, ENET_BUFFER_MAXIMUM> parts{};
    sockaddr_in address{};
    msghdr header{};

    bool Over(const ENetBuffer* buffers, std::size_t count) {
        if (count > parts.size()) return false;
        for (std::size_t i = 0; i < count; ++i) parts[i] = iovec{buffers[i].data, buffers[i].dataLength};
        header.msg_iov = parts.data();
        header.msg_iovlen = count;
        return true;
    }
    void Addressed() {
        header.msg_name = &address;
        header.msg_namelen = sizeof address;
    }
};

// One datagram, one system call: an unbatched socket, as ENet's own calls do it (a full socket buffer
// is a lost datagram, 0; other failures -1).
int SendNow(int socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count) {
    SystemMessage m;
    if (!m.Over(buffers, count)) return -1;
    if (address) {
        m.address = ToSystem(*address);
        m.Addressed();
    }
    const ssize_t sent = sendmsg(socket, &m.header, MSG_NOSIGNAL);
    if (sent < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
    return static_cast<int>(sent);
}

int ReceiveNow(int socket, ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
    SystemMessage m;
    if (!m.Over(buffers, count)) return -1;
    m.Addressed();
    msghdr& header = m.header;
    const sockaddr_in& from = m.address;
    const ssize_t got = recvmsg(socket, &header, MSG_NOSIGNAL);
    if (got < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
    if (header.msg_flags & MSG_TRUNC) return -1;
    if (address) *address = FromSystem(from);
    return static_cast<int>(got);
}

// A batched socket's queued sends and the datagrams read ahead of ENet. About half a megabyte, made once
// per host.
struct Queue {
    struct Slot {
        std::array<std::uint8_t, kDatagramBytes> bytes;
        sockaddr_in address;
        iovec part;
    };
    std::array<Slot, kDatagrams> out, in;
    std::array<mmsghdr, kDatagrams> outHeaders, inHeaders;
    int outCount = 0;
    int inCount = 0, inNext = 0;

    Queue() {
        for (int i = 0; i < kDatagrams; ++i) {
            Prepare(out[i], outHeaders[i]);
            Prepare(in[i], inHeaders[i]);
        }
    }

    static void Prepare(Slot& slot, mmsghdr& header) {
        header = mmsghdr{};
        slot.part = iovec{slot.bytes.data(), slot.bytes.size()};
        header.msg_hdr.msg_name = &slot.address;
        header.msg_hdr.msg_namelen = sizeof slot.address;
        header.msg_hdr.msg_iov = &slot.part;
        header.msg_hdr.msg_iovlen = 1;
    }

    void Flush(int socket) {
        for (int sent = 0; sent < outCount;) {
            const int n = sendmmsg(socket, &outHeaders[static_cast<std::size_t>(sent)], static_cast<unsigned>(outCount - sent), MSG_NOSIGNAL);
            if (n > 0) sent += n;
            else if (n < 0 && errno == EINTR) continue;
            else ++sent;   // the first of the rest failed (a full socket buffer): lost, as the network may lose it
        }
        outCount = 0;
    }

    int Add(int socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count) {
        const std::size_t size = TotalBytes(buffers, count);
        if (size > kDatagramBytes || !address) {   // not an ENet datagram to a peer: after what is queued, alone
            Flush(socket);
            return SendNow(socket, address, buffers, count);
        }
        if (outCount == kDatagrams) Flush(socket);
        const auto i = static_cast<std::size_t>(outCount++);
        Slot& slot = out[i];
        std::uint8_t* to = slot.bytes.data();
        for (std::size_t b = 0; b < count; ++b) {
            std::memcpy(to, buffers[b].data, buffers[b].dataLength);
            to += buffers[b].dataLength;
        }
        slot.address = ToSystem(*address);
        slot.part.iov_len = size;
        outHeaders[i].msg_hdr.msg_namelen = sizeof slot.address;
        return static_cast<int>(size);
    }

    int Take(int socket, ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
        for (;;) {
            if (inNext == inCount) {
                inNext = inCount = 0;
                for (auto& h : inHeaders) {
                    h.msg_hdr.msg_namelen = sizeof(sockaddr_in);
                    h.msg_hdr.msg_flags = 0;
                }
                const int n = recvmmsg(socket, inHeaders.data(), kDatagrams, MSG_DONTWAIT, nullptr);
                if (n < 0) return errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR ? 0 : -1;
                if (n == 0) return 0;
                inCount = n;
            }
            const auto i = static_cast<std::size_t>(inNext++);
            const mmsghdr& header = inHeaders[i];
            if (header.msg_hdr.msg_flags & MSG_TRUNC) continue;   // larger than any ENet datagram
            if (!Scatter(in[i].bytes.data(), header.msg_len, buffers, count)) continue;
            if (address) *address = FromSystem(in[i].address);
            return static_cast<int>(header.msg_len);
        }
    }
};

std::array<std::atomic<Queue*>, kMaxSockets> gQueues{};

Queue* Find(int socket) {
    if (socket < 0 || socket >= kMaxSockets) return nullptr;
    return gQueues[static_cast<std::size_t>(socket)].load(std::memory_order_acquire);
}
}  // namespace

void EnetSocketLayer::Batch(int socket) {
    if (socket < 0 || socket >= kMaxSockets) return;
    delete gQueues[static_cast<std::size_t>(socket)].exchange(new Queue, std::memory_order_acq_rel);
}

void EnetSocketLayer::Unbatch(int socket) {
    if (socket < 0 || socket >= kMaxSockets) return;
    Queue* queue = gQueues[static_cast<std::size_t>(socket)].exchange(nullptr, std::memory_order_acq_rel);
    if (queue) queue->Flush(socket);
    delete queue;
}

void EnetSocketLayer::Send(int socket) {
    if (Queue* queue = Find(socket)) queue->Flush(socket);
}

bool EnetSocketLayer::Pending(int socket) {
    const Queue* queue = Find(socket);
    return queue && queue->inNext < queue->inCount;
}

}  // namespace engine::net

// ENet's own socket calls, replaced (see the header).
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t count) {
    using namespace engine::net;
    if (Queue* queue = Find(socket)) return queue->Add(socket, address, buffers, count);
    return SendNow(socket, address, buffers, count);
}

extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t count) {
    using namespace engine::net;
    if (Queue* queue = Find(socket)) return queue->Take(socket, address, buffers, count);
    return ReceiveNow(socket, address, buffers, count);
}
