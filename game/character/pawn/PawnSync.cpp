/*
 * Packs the owner's pawn state into a network stream and applies received records on the other
 * clients. OnStateStream picks the direction: WriteState fills a Record for Write, while ReadState
 * drops records from other senders, lets Read validate the rest, updates flags and fall data from
 * newer records, and passes the pose to the interpolation once the round runs. Attached pawns
 * register in a per-client list, which FindPawnByOwner searches.
 */
#include "game/character/pawn/PawnSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/Network.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnFallExtrapolation.h"
#include "game/character/pawn/PawnFootsteps.h"
#include "game/character/pawn/PawnInterestManagement.h"
#include "game/character/pawn/PawnInterpolation.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/match/NetUtils.h"
#include "game/match/RoomTimer.h"

namespace torvex {

using engine::net::PropertyValue;
using engine::net::StateStream;

namespace {

// Takes one value off the stream even when its type is wrong, so a caller that gets none must give
// up the whole record.
std::optional<std::int16_t> ReadShort(StateStream& stream) {
    const PropertyValue value = stream.ReceiveNext();
    if (const auto* v = value.get_if<std::int16_t>()) return *v;
    return std::nullopt;
}

// A real height that would pack to the sentinel is moved one step up, so it still reads as a height.
std::int16_t PackHeight(std::optional<float> y) {
    if (!y) return PawnSync::kNoHeight;
    return std::max<std::int16_t>(NetUtils::FloatToShort(*y, PawnSync::kPositionScale), PawnSync::kNoHeight + 1);
}

}  // namespace

// The order of the sends is the wire format: Read takes the values back by position, so both must
// change together.
void PawnSync::Write(StateStream& stream, const Record& record) {
    stream.SendNext(NetUtils::FloatToShort(record.position.x, kPositionScale));
    stream.SendNext(NetUtils::FloatToShort(record.position.y, kPositionScale));
    stream.SendNext(NetUtils::FloatToShort(record.position.z, kPositionScale));
    stream.SendNext(NetUtils::FloatToShort(record.yaw, kYawScale));
    stream.SendNext(NetUtils::FloatToShort(record.pitch, kPitchScale));
    // Read refuses a record with any bit outside kKnownFlags, so stray bits are cut off here.
    const std::uint8_t flags = record.flags & kKnownFlags;
    stream.SendNext(flags);
    if (flags & kFallingFlag) stream.SendNext(PackHeight(record.landingY));
}

std::optional<PawnSync::Record> PawnSync::Read(StateStream& stream) {
    // Tested before the first ReceiveNext, so the six reads that follow always have a value to
    // take.
    if (stream.count() != 6 && stream.count() != 7) return std::nullopt;
    std::int16_t packed[5];
    for (std::int16_t& value : packed) {
        const auto v = ReadShort(stream);
        if (!v) return std::nullopt;
        value = *v;
    }
    const PropertyValue flagValue = stream.ReceiveNext();
    const auto* flags = flagValue.get_if<std::uint8_t>();
    if (!flags || (*flags & ~kKnownFlags) != 0) return std::nullopt;
    const bool falling = (*flags & kFallingFlag) != 0;
    // The flag byte decides the exact length, and count() is still the total after six reads:
    // flags 2 (falling) need 7 values, flags 8 (jumping) need 6.
    if (stream.count() != (falling ? 7u : 6u)) return std::nullopt;

    Record record;
    record.position = engine::Vector3(NetUtils::ShortToFloat(packed[0], kPositionScale), NetUtils::ShortToFloat(packed[1], kPositionScale),
                                      NetUtils::ShortToFloat(packed[2], kPositionScale));
    record.yaw = NetUtils::ShortToFloat(packed[3], kYawScale);
    record.pitch = NetUtils::ShortToFloat(packed[4], kPitchScale);
    record.flags = *flags;
    if (falling) {
        const auto landing = ReadShort(stream);
        if (!landing) return std::nullopt;
        // The sentinel leaves landingY empty, which tells "falling with no ground below" from a
        // real height; a packed 1250 reads as 12.5.
        if (*landing != kNoHeight) record.landingY = NetUtils::ShortToFloat(*landing, kPositionScale);
    }
    return record;
}

PawnSync* PawnSync::FindPawnByOwner(int ownerId) {
    for (const auto& pawn : *sPawns)
        if (PawnSync* sync = pawn.get(); sync && sync->View && sync->View->ownerId == ownerId) return sync;
    return nullptr;
}

RoomTimer* PawnSync::FindRoomTimer() {
    // The search runs only while the cached handle is empty. A failed search leaves it empty, so
    // the next call tries again.
    if (!sRoomTimer->get()) *sRoomTimer = engine::Handle<RoomTimer>(engine::Object::FindObjectOfType<RoomTimer>());
    return sRoomTimer->get();
}

// Every later use tests its handle, so a pawn that lacks one of these components only skips that
// part of the sync.
void PawnSync::Awake() {
    mMovement = GetComponent<PawnMovement>();
    mInterestManagement = GetComponent<PawnInterestManagement>();
    mFootsteps = GetComponent<PawnFootsteps>();
    mAnimations = GetComponent<PawnAnimations>();
    mInterpolation = GetComponent<PawnInterpolation>();
    mFallExtrapolation = GetComponent<PawnFallExtrapolation>();
}

void PawnSync::OnAttached() {
    // Lower than any send time, so the first record after attaching is applied even if an earlier
    // attachment had seen later timestamps.
    mLastTimestamp = std::numeric_limits<double>::lowest();
    sPawns->emplace_back(this);
}

void PawnSync::OnDetached() {
    // Handles whose pawn is already gone are swept out along with this one.
    std::erase_if(*sPawns, [this](const engine::Handle<PawnSync>& h) { return !h || h.get() == this; });
}

void PawnSync::OnStateStream(StateStream& stream, const engine::net::StreamInfo& info) {
    // ReadState dereferences View without a test of its own and relies on this check.
    if (!isActiveAndEnabled() || engine::net::Network::time() == 0.0 || !View) return;
    if (stream.isWriting())
        WriteState(stream);
    else
        ReadState(stream, info);
}

void PawnSync::WriteState(StateStream& stream) {
    const PawnMovement* movement = mMovement.get();
    // Without a movement component nothing is appended, not even a partial record.
    if (!movement) return;
    if (PawnInterestManagement* interest = mInterestManagement.get()) interest->SetupViewGroup();
    Record record;
    record.position = movement->Position();
    record.yaw = transform().eulerAngles().y;
    record.pitch = movement->Pitch();
    // Only Up travels; any other climbing state arrives as NotClimbing.
    if (movement->ClimbingState() == ClimbState::Up) record.flags |= kClimbingUpFlag;
    if (movement->Falling()) record.flags |= kFallingFlag;
    if (*LocalPlayerState::IsSniping) record.flags |= kSnipingFlag;
    if (movement->IsJumping) record.flags |= kJumpingFlag;
    // Set whether or not the pawn falls; Write sends it only with the falling flag.
    record.landingY = movement->PredictedFallY();
    Write(stream, record);
}

void PawnSync::ReadState(StateStream& stream, const engine::net::StreamInfo& info) {
    // The service checks who may stream a view; the pawn listens to its owner only all the same.
    if (info.sender != View->ownerId) {
        ++*sForeignRecords;
        return;
    }
    // Decoded after the sender check, so a misshapen record from someone else counts as foreign,
    // not as malformed.
    const std::optional<Record> record = Read(stream);
    if (!record) {
        ++*sMalformedRecords;
        return;
    }
    const bool falling = (record->flags & kFallingFlag) != 0;
    const bool jumping = (record->flags & kJumpingFlag) != 0;
    const double timestamp = static_cast<double>(info.sentTimeMs) / 1000.0;
    // Strictly newer only: after a record sent at 5200 ms (5.2), one from 5100 ms or a repeat of
    // 5200 ms leaves flags and fall data alone, yet its pose still goes on to the interpolation
    // below.
    if (timestamp > mLastTimestamp) {
        if (PawnFootsteps* footsteps = mFootsteps.get()) footsteps->IsRemoteFalling = falling;
        const ClimbState climbing = (record->flags & kClimbingUpFlag) ? ClimbState::Up : ClimbState::NotClimbing;
        if (PawnAnimations* animations = mAnimations.get()) {
            animations->SetJumping(jumping);
            animations->SetClimbing(climbing);
            animations->IsSniping = (record->flags & kSnipingFlag) != 0;
        }
        if (PawnMovement* movement = mMovement.get()) movement->SetClimbing(climbing);
        if (PawnFallExtrapolation* fall = mFallExtrapolation.get()) {
            // predictedY is empty unless the owner is falling with ground below. confirmedFutureY
            // is the height just received, while currentY is where this client has the pawn now.
            fall->predictedY = record->landingY;
            fall->confirmedFutureY = record->position.y;
            fall->currentY = transform().position().y;
            fall->falling = falling;
        }
        mLastTimestamp = timestamp;
    }

    // Before the round runs remote pawns keep their spawn pose.
    const RoomTimer* timer = FindRoomTimer();
    // Flags and fall data above are already applied by now; only the pose waits for the round.
    if (!timer || !RoomTimer::IsRunning()) return;
    const float t = timer->TimestampToTimeSinceStart(timestamp);
    // A record sent before the round started has a negative round time and is not played back.
    if (t < 0.f) return;
    if (PawnInterpolation* interpolation = mInterpolation.get())
        interpolation->AddState(t, record->position, record->yaw, record->pitch, jumping);
}

}  // namespace torvex
