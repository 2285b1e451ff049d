// Two clients meet over ENet in a room of a running torvex-server: one creates the room, the other joins
// it at random, sees the creator's property write and receives its event. Exit 0 on success.
//
//   e2e_two_enet_clients PORT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/Network.h"

using namespace engine;
using namespace engine::net;

// Runs two engines in one process on one thread, stepping both in turn while a four-stage switch
// moves the meeting forward. The static Network calls act on whichever engine Engine::Scope has
// made current, so each one sits inside a scope for a or b. A stage waits for its condition,
// issues the next request and hands over to the following stage. Exit code 2 means a wrong
// argument count, 1 that ten seconds passed first.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
    Engine a, b;
    int eventsAtB = 0;
    for (Engine* e : {&a, &b}) {
        Engine::Scope scope(*e);
        Network::settings().port = port;
        Network::Connect("e2e");
    }
    {
        Engine::Scope scope(b);
        // Added before either engine is stepped, so no event can arrive unheard. Sender 1 is the
        // number expected of the room's creator; other codes and senders are not counted.
        Network::EventReceived().Add(&eventsAtB, [&](std::uint8_t code, const PropertyValue&, int sender) {
            if (code == 9 && sender == 1) ++eventsAtB;
        });
    }
    enum class Step { Connecting, Creating, Joining, Writing } step = Step::Connecting;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        a.Step(0.01f);
        b.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The scope lives until fn has returned, so the result is computed while e is still the
        // current engine.
        auto on = [](Engine& e, auto fn) {
            Engine::Scope scope(e);
            return fn();
        };
        switch (step) {
            case Step::Connecting:
                // Both must be in the lobby first, because b's join is sent as soon as a is in its
                // room.
                if (on(a, [] { return Network::insideLobby(); }) && on(b, [] { return Network::insideLobby(); })) {
                    on(a, [] {
                        RoomOptions options;
                        options.customProperties = {{"gm", true}};
                        // The property is listed for the lobby as well as set on the room, since
                        // b's random join asks for gm.
                        options.lobbyProperties = {"gm"};
                        return Network::CreateRoom("", options);
                    });
                    step = Step::Creating;
                }
                break;
            case Step::Creating:
                if (on(a, [] { return Network::inRoom(); })) {
                    on(b, [] { return Network::JoinRandomRoom({{"gm", true}}); });
                    step = Step::Joining;
                }
                break;
            case Step::Joining:
                // Waits for both views of the join: a must already count two players, or the event
                // could go out before b is there to receive it.
                if (on(b, [] { return Network::inRoom(); }) && on(a, [] { return Network::players().size() == 2; })) {
                    on(a, [] {
                        Network::SetRoomProperties({{"lv", std::uint8_t{4}}});
                        return Network::RaiseEvent(9, PropertyArray{std::int32_t{1001}});
                    });
                    step = Step::Writing;
                }
                break;
            case Step::Writing:
                // The count must be exactly one: an event delivered twice leaves it at 2 and the
                // run times out.
                if (eventsAtB == 1 && on(b, [] { return Network::FindRoomProperty("lv") != nullptr && Network::time() > 1.0; })) {
                    std::puts("two clients met over ENet");
                    return 0;
                }
                break;
        }
    }
    // The number is the stage's position in the enum, so 2 means b's join never completed on both
    // sides.
    std::fprintf(stderr, "timed out at step %d\n", static_cast<int>(step));
    return 1;
}
