/*
 * Splits pawns into two roles at attach: the local player's own pawn keeps its Update running,
 * while the others are switched off and listed in sOtherPawns. The local pawn's Measure walks that
 * list, writes mIsObserved into each live entry and sends the network layer only the groups that
 * changed since the previous measurement. The sending side is separate: two counters alternate
 * state records and shot messages between the zone group and group 0.
 */
#include "game/character/pawn/PawnInterestManagement.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"

namespace torvex {

using engine::net::Network;

namespace {

bool Contains(const std::vector<std::uint8_t>& ids, std::uint8_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The non-zero ids of `from` that `other` lacks.
void Difference(const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& other, std::vector<std::uint8_t>& out) {
    out.clear();
    for (std::uint8_t id : from)
        if (id != 0 && !Contains(other, id)) out.push_back(id);
}

std::optional<std::vector<std::uint8_t>> NoneWhenEmpty(const std::vector<std::uint8_t>& ids) {
    if (ids.empty()) return std::nullopt;
    return ids;
}

}  // namespace

std::uint8_t PawnInterestManagement::ZoneId() const {
    // Owner 0 gets zone 1 and owner 248 gets zone 249; a missing view or a negative owner id falls
    // back to 0.
    if (!View || View->ownerId < 0 || View->ownerId > kHighestZonedOwnerId) return 0;
    return static_cast<std::uint8_t>(View->ownerId + 1);
}

std::uint8_t PawnInterestManagement::NextGroup(std::int32_t& counter) {
    const std::int32_t value = counter;
    // Wraps from the largest to 0 (even), rather than overflowing.
    counter = value == std::numeric_limits<std::int32_t>::max() ? 0 : value + 1;
    // Counter values 0, 1, 2 give zone, 0, zone, so the first message of a fresh counter goes to
    // the zone group.
    return value % 2 == 0 ? ZoneId() : 0;
}

void PawnInterestManagement::SetupViewGroup() {
    const std::uint8_t group = NextGroup(mCounter);
    if (View)
        if (engine::net::NetworkView* view = View->view.get()) view->group = group;
}

void PawnInterestManagement::OnAttached() {
    if (Network::offlineMode()) return;
    const bool localPlayersOwn = View && View->isMine && !View->isBot;
    SetEnabled(localPlayersOwn);
    if (!localPlayersOwn) {
        sOtherPawns->emplace_back(this);
        return;
    }
    Network::LeaveAllInterestGroups();
    // Must be emptied along with the subscriptions: a group still remembered here would not count
    // as entered and would stay unsubscribed.
    mLastActiveCells.clear();
}

void PawnInterestManagement::OnDetached() {
    auto& others = *sOtherPawns;
    // Handles whose pawn is already gone are swept out in the same pass.
    std::erase_if(others, [this](const engine::Handle<PawnInterestManagement>& h) { return !h || h.get() == this; });
}

void PawnInterestManagement::Update() {
    if (Network::offlineMode()) return;
    const float now = engine::Time::time();
    if (!(now - mLastTime > kMeasureInterval)) return;
    mLastTime = now;
    Measure();
}

void PawnInterestManagement::Measure() {
    const engine::Vector3 here = transform().position();
    mActiveCells.clear();
    for (const auto& handle : *sOtherPawns) {
        PawnInterestManagement* other = handle.get();
        if (!other) continue;
        other->mIsObserved = (other->transform().position() - here).sqrMagnitude() < kObservedSqrDistance;
        if (other->mIsObserved) mActiveCells.push_back(other->ZoneId());
    }
    if (mActiveCells == mLastActiveCells) return;
    // With {3, 5} before and {5, 9} now, 9 is entered and 3 is left.
    Difference(mActiveCells, mLastActiveCells, mEnteredGroups);
    Difference(mLastActiveCells, mActiveCells, mLeftGroups);
    mLastActiveCells = mActiveCells;
    Network::SetInterestGroups(NoneWhenEmpty(mLeftGroups), NoneWhenEmpty(mEnteredGroups));
}

}  // namespace torvex
