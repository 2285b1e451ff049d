#include "engine/net/InProcessNetwork.h"

#include <deque>
#include <map>
#include <random>

#include "engine/net/ClientState.h"

namespace engine::net {

namespace {
struct Packet {
    TransportEvent event;
    double dueTime = 0.0;
    std::uint64_t dueTick = 0;
};
}  // namespace

struct InProcessNetwork::Hub {
    struct Link {
        std::deque<Packet> toServer;
        std::deque<Packet> toClient;
        bool clientOpen = true;   // the client end still sends and receives
        bool serverOpen = true;   // the server end still sends and receives
    };

    explicit Hub(std::uint64_t seed) : random(seed) {}

    bool serverExists = false;
    double now = 0.0;
    std::uint64_t tick = 0;
    double delaySeconds = 0.0;
    int delayTicks = 1;
    double loss = 0.0;
    std::mt19937_64 random;
    std::uniform_real_distribution<double> unit{0.0, 1.0};
    std::map<int, Link> links;
    int nextLink = 1;
    std::uint64_t sent = 0;
    std::uint64_t lost = 0;

    void Push(std::deque<Packet>& queue, TransportEvent event) {
        ++sent;
        if (event.kind == TransportEvent::Kind::Received && event.channel == Channel::Unreliable && loss > 0.0 &&
            unit(random) < loss) {
            ++lost;
            return;
        }
        queue.push_back(Packet{std::move(event), now + delaySeconds, tick + static_cast<std::uint64_t>(delayTicks)});
    }
    bool Due(const std::deque<Packet>& queue) const {
        return !queue.empty() && queue.front().dueTick <= tick && queue.front().dueTime <= now + 1e-9;
    }
};

namespace {

class InProcessClient final : public ClientTransport {
public:
    explicit InProcessClient(std::shared_ptr<InProcessNetwork::Hub> hub) : hub_(std::move(hub)) {}
    ~InProcessClient() override { Disconnect(); }

    bool Connect(const std::string&, std::uint16_t) override {
        Disconnect();
        link_ = hub_->nextLink++;
        auto& link = hub_->links[link_];
        if (!hub_->serverExists) {
            link.serverOpen = false;
            TransportEvent failed;
            failed.kind = TransportEvent::Kind::Disconnected;
            failed.cause = DisconnectCause::ConnectFailed;
            hub_->Push(link.toClient, std::move(failed));
            return true;
        }
        TransportEvent hello;
        hello.kind = TransportEvent::Kind::Connected;
        hello.peer = link_;
        hub_->Push(link.toServer, std::move(hello));
        return true;
    }

    void Send(std::span<const std::uint8_t> bytes, Channel channel) override {
        auto* link = Find();
        if (!link || !link->clientOpen || !link->serverOpen) return;
        TransportEvent e;
        e.kind = TransportEvent::Kind::Received;
        e.peer = link_;
        e.channel = channel;
        e.bytes.assign(bytes.begin(), bytes.end());
        hub_->Push(link->toServer, std::move(e));
    }

    bool Poll(TransportEvent& event) override {
        auto* link = Find();
        if (!link || !hub_->Due(link->toClient)) return false;
        event = std::move(link->toClient.front().event);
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
            hub_->Push(link->toServer, std::move(bye));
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
        for (auto& [id, link] : hub_->links)
            if (link.serverOpen) DisconnectLink(id, link, DisconnectCause::ServerDisconnect);
    }

    bool Poll(TransportEvent& event) override {
        for (auto it = hub_->links.begin(); it != hub_->links.end();) {
            auto& link = it->second;
            if (link.serverOpen && hub_->Due(link.toServer)) {
                event = std::move(link.toServer.front().event);
                link.toServer.pop_front();
                if (event.kind == TransportEvent::Kind::Connected) {
                    TransportEvent accepted;
                    accepted.kind = TransportEvent::Kind::Connected;
                    hub_->Push(link.toClient, std::move(accepted));
                } else if (event.kind == TransportEvent::Kind::Disconnected) {
                    link.serverOpen = false;
                    if (!link.clientOpen) it = hub_->links.erase(it);
                }
                return true;
            }
            ++it;
        }
        return false;
    }

    void Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) override {
        auto it = hub_->links.find(peer);
        if (it == hub_->links.end() || !it->second.serverOpen || !it->second.clientOpen) return;
        TransportEvent e;
        e.kind = TransportEvent::Kind::Received;
        e.channel = channel;
        e.bytes.assign(bytes.begin(), bytes.end());
        hub_->Push(it->second.toClient, std::move(e));
    }

    void Flush() override {}

    void Disconnect(int peer, int cause) override {
        auto it = hub_->links.find(peer);
        if (it == hub_->links.end() || !it->second.serverOpen) return;
        DisconnectLink(peer, it->second, cause);
    }

private:
    void DisconnectLink(int, InProcessNetwork::Hub::Link& link, int cause) {
        link.serverOpen = false;
        link.toServer.clear();
        TransportEvent bye;
        bye.kind = TransportEvent::Kind::Disconnected;
        bye.cause = cause;
        hub_->Push(link.toClient, std::move(bye));
    }

    std::shared_ptr<InProcessNetwork::Hub> hub_;
};

}  // namespace

InProcessNetwork::InProcessNetwork(std::uint64_t seed) : hub_(std::make_shared<Hub>(seed)) {}
InProcessNetwork::~InProcessNetwork() = default;

std::unique_ptr<ServerTransport> InProcessNetwork::CreateServer() { return std::make_unique<InProcessServer>(hub_); }
std::unique_ptr<ClientTransport> InProcessNetwork::CreateClient() { return std::make_unique<InProcessClient>(hub_); }

void InProcessNetwork::Advance(double seconds) {
    hub_->now += seconds;
    ++hub_->tick;
}
void InProcessNetwork::SetDelay(double seconds) { hub_->delaySeconds = seconds < 0.0 ? 0.0 : seconds; }
void InProcessNetwork::SetDelayTicks(int ticks) { hub_->delayTicks = ticks < 0 ? 0 : ticks; }
void InProcessNetwork::SetUnreliableLoss(double probability) { hub_->loss = probability; }
std::uint64_t InProcessNetwork::packetsSent() const { return hub_->sent; }
std::uint64_t InProcessNetwork::packetsLost() const { return hub_->lost; }

}  // namespace engine::net
