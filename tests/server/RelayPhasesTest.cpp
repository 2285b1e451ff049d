/*
 * Covers how rooms are spread over the phases of one relay period and how a phase becomes a room's
 * clock. Take hands out a phase, Give returns it, and ClockOrigin turns it into a createdAt from
 * which NextRelayTick lands on that phase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "server/RelayPhases.h"
#include "server/ServerRoom.h"

using engine::net::server::RelayPhases;
using engine::net::server::ServerRoom;

namespace {
constexpr double kTicks = 12.0;
constexpr double kPeriod = 1.0 / kTicks;

// How far `t` lies after the last whole period, in phases (0 up to kPhases).
double PhaseOf(double t) {
    // At twelve ticks a second, t = 0.125 is one and a half periods, so half a period is left and
    // the result is half of kPhases.
    const double inPeriod = t - std::floor(t / kPeriod) * kPeriod;
    return inPeriod / kPeriod * RelayPhases::kPhases;
}
}  // namespace

TEST(RelayPhases, RoomsSpreadOverThePhasesAndAClosedRoomsPhaseIsTakenAgain) {
    RelayPhases phases(kTicks);
    std::vector<int> taken;
    for (int i = 0; i < 2 * RelayPhases::kPhases; ++i) taken.push_back(phases.Take());
    for (int p = 0; p < RelayPhases::kPhases; ++p) EXPECT_EQ(phases.rooms(p), 2) << "phase " << p;
    phases.Give(taken[5]);
    EXPECT_EQ(phases.Take(), taken[5]) << "the one phase with a room fewer";
    phases.Give(-1);
    phases.Give(RelayPhases::kPhases);   // not a phase: nothing changes
    for (int p = 0; p < RelayPhases::kPhases; ++p) EXPECT_EQ(phases.rooms(p), 2) << "phase " << p;
}

TEST(RelayPhases, ARoomsClockPutsEveryRelayTickOnItsPhase) {
    const RelayPhases phases(kTicks);
    const struct {
        int phase;
        double now;
    } cases[] = {{0, 0.0}, {0, 10.0}, {7, 3.21}, {12, 100.004}, {23, 0.0001}, {23, 5000.0 + kPeriod * 0.999}};
    for (const auto& c : cases) {
        ServerRoom room;
        room.createdAt = phases.ClockOrigin(c.phase, c.now);
        EXPECT_LE(room.createdAt, c.now) << c.phase << " at " << c.now;
        EXPECT_GT(room.createdAt, c.now - kPeriod) << "its clock reads less than a tick past 1 when it is made";
        double tick = c.now;
        for (int i = 0; i < 3; ++i) {
            tick = room.NextRelayTick(tick, kTicks);
            const double offset = PhaseOf(tick) - c.phase;
            // Phases form a circle: a tick that rounding puts just before phase 0 reads as nearly
            // kPhases, so the shorter way round is the real error.
            EXPECT_NEAR(std::min(std::abs(offset), RelayPhases::kPhases - std::abs(offset)), 0.0, 1e-6)
                << "phase " << c.phase << " at " << c.now << ", tick " << i;
        }
    }
}
