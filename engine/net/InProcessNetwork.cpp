/*
 * Both ends share one Hub and call it directly: a send stamps an event with a due time and a due
 * tick and queues it, and the other end's Poll takes it out later. Events toward a client wait in
 * its link's own queue. A link's id, handed out by Connect, is also the peer number the server
 * sees. Connecting and closing travel through the same queues as messages, so they keep their
 * place among them, while the closing end's side of the link shuts at once. Payload buffers
 * circulate between sender, queue and polling caller.
 */
#include "engine/net/InProcessNetwork.h"

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/ClientState.h"

namespace engine::net {

namespace {
struct Packet {
    TransportEvent event;
    double dueTime = 0.0;
    std::uint64_t dueTick = 0;
};

// A buffer handed back when this many are already spare stays with its owner and is freed with it.
constexpr std::size_t kMaxSpareBuffers = 4096;
}  // namespace

// The ends hold this through a shared_ptr, so it outlives the InProcessNetwork while an end is
// still around. Nothing here locks: Advance and the ends belong on one thread.
struct InProcessNetwork::Hub {
    struct Link {
        std::deque<Packet> toClient;
        bool clientOpen = true;   // the client end still sends and receives
        bool serverOpen = true;   // the server end still sends and receives
    };
    struct ServerBound {
        int link = 0;
        Packet packet;
    };

    explicit Hub(std::uint64_t seed) : random(seed) {}

    bool serverExists = false;
    double now = 0.0;
    std::uint64_t tick = 0;
    double delaySeconds = 0.0;
    // With one tick, a packet sent in tick 5 is due in tick 6 at the earliest; with 0 ticks and no
    // delay in seconds it can be polled at once.
    int delayTicks = 1;
    double loss = 0.0;
    std::mt19937_64 random;
    std::uniform_real_distribution<double> unit{0.0, 1.0};
    std::unordered_map<int, Link> links;
    // Every connection's packets toward the server in one queue, in the order sent, so that the server
    // takes each packet in constant time however many connections there are. A packet is never due before
    // one sent ahead of it (a shorter delay set later waits for what is already on its way).
    std::deque<ServerBound> toServer;
    double lastServerDueTime = 0.0;
    std::uint64_t lastServerDueTick = 0;
    // Byte buffers of delivered packets, reused by later sends so that steady traffic does not allocate.
    std::vector<std::vector<std::uint8_t>> spare;
    // Ids start at 1 and are not reused, so 0 can stand for no link in the client, and late
    // packets of a closed link cannot reach a newer one.
    int nextLink = 1;
    std::uint64_t sent = 0;
    std::uint64_t lost = 0;

    // Connects and disconnects count as sent but are never lost. The generator is drawn from only
    // for unreliable messages while loss is above zero, so other traffic does not shift the
    // sequence a seed gives. Draws lie in [0, 1), so a loss of 1 drops every unreliable message.
    bool Lose(const TransportEvent& event) {
        ++sent;
        if (event.kind == TransportEvent::Kind::Received && event.channel == Channel::Unreliable && loss > 0.0 &&
            unit(random) < loss) {
            ++lost;
            return true;
        }
        return false;
    }
    Packet Stamp(TransportEvent event) const {
        return Packet{std::move(event), now + delaySeconds, tick + static_cast<std::uint64_t>(delayTicks)};
    }
    // Due times may fall along this queue after the delay is shortened; the order still holds
    // because the client's Poll looks at the front only.
    void PushToClient(Link& link, TransportEvent event) {
        if (Lose(event)) return Recycle(event.bytes);
        link.toClient.push_back(Stamp(std::move(event)));
    }
    void PushToServer(int linkId, TransportEvent event) {
        if (Lose(event)) return Recycle(event.bytes);
        Packet packet = Stamp(std::move(event));
        // A packet sent at 1.0 with delay 0.5 is due at 1.5; one sent at 1.1 after the delay drops
        // to 0.1 would be due at 1.2 and is raised to 1.5. The server's Poll relies on this to
        // stop at the first packet that is not due.
        packet.dueTime = lastServerDueTime = std::max(lastServerDueTime, packet.dueTime);
        packet.dueTick = lastServerDueTick = std::max(lastServerDueTick, packet.dueTick);
        toServer.push_back(ServerBound{linkId, std::move(packet)});
    }
    // The tolerance absorbs rounding in the summed clock: ten steps of 0.1 add up to slightly less
    // than 1.0.
    bool Due(const Packet& packet) const { return packet.dueTick <= tick && packet.dueTime <= now + 1e-9; }

    // Fills `event` from `bytes` in a buffer that an earlier delivery left behind.
    TransportEvent Received(int peer, Channel channel, std::span<const std::uint8_t> bytes) {
        TransportEvent e;
        e.kind = TransportEvent::Kind::Received;
        e.peer = peer;
        e.channel = channel;
        if (!spare.empty()) {
            e.bytes = std::move(spare.back());
            spare.pop_back();
        }
        e.bytes.assign(bytes.begin(), bytes.end());
        return e;
    }
    // Moves a delivered packet into the caller's event; the caller's old buffer is kept for reuse.
    void Deliver(Packet& packet, TransportEvent& out) {
        out.kind = packet.event.kind;
        out.peer = packet.event.peer;
        out.channel = packet.event.channel;
        out.cause = packet.event.cause;
        // The packet stays in its queue, now holding the caller's old buffer, until the caller of
        // Deliver pops it.
        std::swap(out.bytes, packet.event.bytes);
        Recycle(packet.event.bytes);
    }
    void Recycle(std::vector<std::uint8_t>& bytes) {
        if (bytes.capacity() == 0 || spare.size() >= kMaxSpareBuffers) return;
        bytes.clear();
        spare.push_back(std::move(bytes));
    }
};

namespace {

class InProcessClient final : public ClientTransport {
public:
    explicit InProcessClient(std::shared_ptr<InProcessNetwork::Hub> hub) : hub_(std::move(hub)) {}
    ~InProcessClient() override { Disconnect(); }

    // Host and port are ignored. The result is true even without a server: the failure arrives
    // through Poll as a Disconnected event, after the usual delay.
    bool Connect(const std::string&, std::uint16_t) override {
        Disconnect();
        link_ = hub_->nextLink++;
        auto& link = hub_->links[link_];
        if (!hub_->serverExists) {
            link.serverOpen = false;
            TransportEvent failed;
            failed.kind = TransportEvent::Kind::Disconnected;
            failed.cause = DisconnectCause::ConnectFailed;
            hub_->PushToClient(link, std::move(failed));
            return true;
        }
        TransportEvent hello;
        hello.kind = TransportEvent::Kind::Connected;
        hello.peer = link_;
        hub_->PushToServer(link_, std::move(hello));
        return true;
    }

    void Send(std::span<const std::uint8_t> bytes, Channel channel) override {
        auto* link = Find();
        // Sending stops as soon as the server closes the link, even if its Disconnected event has
        // not been polled here yet.
        if (!link || !link->clientOpen || !link->serverOpen) return;
        hub_->PushToServer(link_, hub_->Received(link_, channel, bytes));
    }

    bool Poll(TransportEvent& event) override {
        auto* link = Find();
        if (!link || link->toClient.empty() || !hub_->Due(link->toClient.front())) return false;
        hub_->Deliver(link->toClient.front(), event);
        // Pop before Forget, which erases the link that owns this queue.
        link->toClient.pop_front();
        if (event.kind == TransportEvent::Kind::Disconnected) Forget();
        return true;
    }

    void Flush() override {}

    void Disconnect() override {
        auto* link = Find();
        if (!link) return;
        if (link->serverOpen) {
            TransportEvent bye;
            bye.kind = TransportEvent::Kind::Disconnected;
            bye.peer = link_;
            bye.cause = DisconnectCause::ClientDisconnect;
            hub_->PushToServer(link_, std::move(bye));
            // The entry stays in the map, because the server's Poll must still find the link to
            // deliver what was sent and then the goodbye.
            link->clientOpen = false;
            link_ = 0;
        } else {
            Forget();
        }
    }

private:
    InProcessNetwork::Hub::Link* Find() {
        auto it = hub_->links.find(link_);
        return it == hub_->links.end() ? nullptr : &it->second;
    }
    void Forget() {
        hub_->links.erase(link_);
        link_ = 0;
    }

    std::shared_ptr<InProcessNetwork::Hub> hub_;
    int link_ = 0;
};

class InProcessServer final : public ServerTransport {
public:
    explicit InProcessServer(std::shared_ptr<InProcessNetwork::Hub> hub) : hub_(std::move(hub)) {
        hub_->serverExists = true;
    }
    ~InProcessServer() override {
        hub_->serverExists = false;
        // DisconnectLink only marks the link and queues an event, so the map does not change while
        // it is walked.
        for (auto& [id, link] : hub_->links)
            if (link.serverOpen) DisconnectLink(link, DisconnectCause::ServerDisconnect);
    }

    bool Poll(TransportEvent& event) override {
        auto& queue = hub_->toServer;
        while (!queue.empty()) {
            auto it = hub_->links.find(queue.front().link);
            if (it == hub_->links.end() || !it->second.serverOpen) {   // sent before the server closed the link
                hub_->Recycle(queue.front().packet.event.bytes);
                queue.pop_front();
                continue;
            }
            // The closed-link test comes first, so packets nobody will take do not hold up other
            // links until they fall due.
            if (!hub_->Due(queue.front().packet)) return false;
            hub_->Deliver(queue.front().packet, event);
            queue.pop_front();
            auto& link = it->second;
            if (event.kind == TransportEvent::Kind::Connected) {
                TransportEvent accepted;
                accepted.kind = TransportEvent::Kind::Connected;
                // The acceptance is delayed in its turn: with one tick each way, a connect in tick
                // 0 is polled here in tick 1 and by the client in tick 2.
                hub_->PushToClient(link, std::move(accepted));
            } else if (event.kind == TransportEvent::Kind::Disconnected) {
                link.serverOpen = false;
                if (!link.clientOpen) hub_->links.erase(it);
            }
            return true;
        }
        return false;
    }

    void Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) override {
        auto it = hub_->links.find(peer);
        if (it == hub_->links.end() || !it->second.serverOpen || !it->second.clientOpen) return;
        hub_->PushToClient(it->second, hub_->Received(0, channel, bytes));
    }

    void Flush() override {}

    void Disconnect(int peer, int cause) override {
        auto it = hub_->links.find(peer);
        if (it == hub_->links.end() || !it->second.serverOpen) return;
        DisconnectLink(it->second, cause);
    }

private:
    // What the link still had on its way to the server is dropped when the server's Poll reaches it.
    void DisconnectLink(InProcessNetwork::Hub::Link& link, int cause) {
        // Send refuses this link from here on, so the Disconnected event is the last one in the
        // client's queue.
        link.serverOpen = false;
        TransportEvent bye;
        bye.kind = TransportEvent::Kind::Disconnected;
        bye.cause = cause;
        hub_->PushToClient(link, std::move(bye));
    }

    std::shared_ptr<InProcessNetwork::Hub> hub_;
};

}  // namespace

InProcessNetwork::InProcessNetwork(std::uint64_t seed) : hub_(std::make_shared<Hub>(seed)) {}
InProcessNetwork::~InProcessNetwork() = default;

std::unique_ptr<ServerTransport> InProcessNetwork::CreateServer() { return std::make_unique<InProcessServer>(hub_); }
std::unique_ptr<ClientTransport> InProcessNetwork::CreateClient() { return std::make_unique<InProcessClient>(hub_); }

// A step of 0 seconds still counts as a tick. With a delay of 0.05 and one tick, a packet sent at
// 0 is due after the third step of 0.02.
void InProcessNetwork::Advance(double seconds) {
    hub_->now += seconds;
    ++hub_->tick;
}
// Packets already queued keep the due time they were stamped with.
void InProcessNetwork::SetDelay(double seconds) { hub_->delaySeconds = seconds < 0.0 ? 0.0 : seconds; }
void InProcessNetwork::SetDelayTicks(int ticks) { hub_->delayTicks = ticks < 0 ? 0 : ticks; }
void InProcessNetwork::SetUnreliableLoss(double probability) { hub_->loss = probability; }
std::uint64_t InProcessNetwork::packetsSent() const { return hub_->sent; }
std::uint64_t InProcessNetwork::packetsLost() const { return hub_->lost; }

}  // namespace engine::net
