#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/net/StateStream.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

class PawnAnimations;
class PawnFallExtrapolation;
class PawnFootsteps;
class PawnInterestManagement;
class PawnInterpolation;
class PawnMovement;
class RoomTimer;

// The pawn's state stream: the owner writes one compact record per send, every other client reads it
// into the pawn's flags, its fall extrapolation and its playback.
//
// The record, in order: position x, y, z (16-bit hundredths), yaw (16-bit tenths of a degree), pitch
// (16-bit hundredths of a degree), a flag byte, and while falling the predicted landing height (16-bit
// hundredths, -32768 when the owner found no ground below). Positions are cut toward zero and saturate
// at +-327.67, so every level must lie inside that box.
class PawnSync final : public PawnComponent, public engine::net::IStreamObserver {
public:
    static constexpr std::uint8_t kClimbingUpFlag = 1;
    static constexpr std::uint8_t kFallingFlag = 2;
    static constexpr std::uint8_t kSnipingFlag = 4;
    static constexpr std::uint8_t kJumpingFlag = 8;
    static constexpr std::uint8_t kKnownFlags = 15;
    static constexpr float kPositionScale = 100.f;
    static constexpr float kYawScale = 10.f;
    static constexpr float kPitchScale = 100.f;
    // The landing height that stands for none; real heights never pack to it.
    static constexpr std::int16_t kNoHeight = std::numeric_limits<std::int16_t>::min();

    // One record's content, as the owner states it.
    struct Record {
        engine::Vector3 position;
        float yaw = 0.f;
        float pitch = 0.f;
        std::uint8_t flags = 0;
        std::optional<float> landingY;   // written only with the falling flag; none: no ground below
    };

    // Appends the record's values to a stream being written.
    static void Write(engine::net::StateStream& stream, const Record& record);
    // The record in a received stream, or none when its values are not exactly a record's.
    static std::optional<Record> Read(engine::net::StateStream& stream);

    // The sync component of the first attached pawn with that owner, or nullptr.
    static PawnSync* FindPawnByOwner(int ownerId);

    // Received records that were not a record's shape, and records that did not come from the owner.
    static int MalformedRecords() { return *sMalformedRecords; }
    static int ForeignRecords() { return *sForeignRecords; }

    void OnStateStream(engine::net::StateStream& stream, const engine::net::StreamInfo& info) override;

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Awake() override;

private:
    void WriteState(engine::net::StateStream& stream);
    void ReadState(engine::net::StateStream& stream, const engine::net::StreamInfo& info);
    static RoomTimer* FindRoomTimer();

    double mLastTimestamp = std::numeric_limits<double>::lowest();
    engine::Handle<PawnMovement> mMovement;
    engine::Handle<PawnInterestManagement> mInterestManagement;
    engine::Handle<PawnFootsteps> mFootsteps;
    engine::Handle<PawnAnimations> mAnimations;
    engine::Handle<PawnInterpolation> mInterpolation;
    engine::Handle<PawnFallExtrapolation> mFallExtrapolation;

    static inline engine::PerClient<std::vector<engine::Handle<PawnSync>>> sPawns;
    static inline engine::PerClient<engine::Handle<RoomTimer>> sRoomTimer;
    static inline engine::PerClient<int> sMalformedRecords{0};
    static inline engine::PerClient<int> sForeignRecords{0};
};

}  // namespace torvex
