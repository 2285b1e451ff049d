#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "game/foundation/LevelDescriptor.h"

namespace torvex {

// Puts the client into a room and says which map scene to load. Online it joins any open room of this
// game at random, and when there is none it creates one for 12 players with the next map of a shuffled
// rotation; every later joiner loads the map the creator wrote into "lv". Offline it creates the local
// room and picks a map at random.
//
// The rotation is drawn once per run of the client from the level descriptors and continues from one
// match to the next. With no descriptor left for this build the matchmaker refuses to wake (a broken
// install, named in the error) rather than fail at the first room.
class RoomJoiner final : public engine::Behaviour {
public:
    static constexpr const char* GameModePropertyName = "gm";
    static constexpr const char* LevelPropertyName = "lv";
    static constexpr std::uint8_t AllowedPlayers = 12;
    static constexpr float kJoinTimeout = 15.f;   // seconds of game time

    // True when the last attempt is over, whether or not it found a room.
    bool Finished() const { return mFinished; }
    // "Map{lv}" of the joined room, or nothing when no room was joined.
    const std::optional<std::string>& JoinedRoomLevelName() const { return mJoinedRoomLevelName; }

    // Starts an attempt and returns at once; poll Finished.
    void JoinRoom();

    // The scene numbers of the descriptors this build may play, in a random order (one uniform key
    // each). Throws engine::AssetError when none is left or a number does not fit the 8 bits of "lv".
    static std::vector<std::int32_t> ShuffledSceneNrs(const std::vector<engine::AssetRef<LevelDescriptor>>& descriptors,
                                                      bool developmentBuild);
    // The rotation of this client, built by the first matchmaker that wakes.
    static const std::vector<std::int32_t>& RandomlyOrderedSceneNrs() { return sRotation->sceneNrs; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Rotation {
        bool built = false;
        std::vector<std::int32_t> sceneNrs;
        std::size_t nextIndex = 0;
    };

    engine::Routine Joining();
    void CreateNewRoomAndJoin();
    void OnRandomRoomJoinFailed() { mRandomRoomJoinFailure = true; }
    void StopWatchingJoinFailure();

    bool mFinished = false;
    bool mRandomRoomJoinFailure = false;
    bool mWatchingJoinFailure = false;
    std::optional<std::string> mJoinedRoomLevelName;

    static inline engine::PerClient<Rotation> sRotation;
};

}  // namespace torvex
