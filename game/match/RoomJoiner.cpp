/*
 * Runs a join attempt as a coroutine whose end callers poll through Finished. Awake fills the
 * shared map rotation, which must exist before JoinRoom, since both the offline pick and
 * CreateNewRoomAndJoin index into it. Online, a failed random join only raises a flag through the
 * callback; the coroutine sees it on its next pass and creates a room. Success is a room with a
 * readable level number, and a timeout ends the attempt without a level name.
 */
#include "game/match/RoomJoiner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/foundation/SceneNames.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/TeamScore.h"

namespace torvex {

using engine::net::Network;

std::vector<std::int32_t> RoomJoiner::ShuffledSceneNrs(const std::vector<engine::AssetRef<LevelDescriptor>>& descriptors,
                                                       bool developmentBuild) {
    std::vector<std::pair<float, std::int32_t>> keyed;
    for (const auto& descriptor : descriptors) {
        if (developmentBuild && !descriptor->EnabledInDebugMode) continue;
        // Checked here because the number is later cast to 8 bits, where 256 would turn into 0 and
        // name another map.
        if (descriptor->SceneNr < 0 || descriptor->SceneNr > 255)
            throw engine::AssetError(std::string(LevelDescriptor::kFolder) + ": scene number " +
                                     std::to_string(descriptor->SceneNr) + " does not fit the room's 8-bit \"lv\"");
        keyed.emplace_back(engine::Random::value(), descriptor->SceneNr);
    }
    if (keyed.empty())
        throw engine::AssetError(std::string(LevelDescriptor::kFolder) +
                                 ": no level descriptor is enabled for this build, so there is no map to play");
    // Sorting by the random keys alone gives the shuffle: keys 0.7, 0.2, 0.5 for scenes 1, 2, 3
    // yield 2, 3, 1.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> sceneNrs;
    for (const auto& [key, sceneNr] : keyed) sceneNrs.push_back(sceneNr);
    return sceneNrs;
}

void RoomJoiner::Awake() {
    if (sRotation->built) return;
    sRotation->sceneNrs = ShuffledSceneNrs(engine::Resources::LoadAll<LevelDescriptor>(LevelDescriptor::kFolder),
                                           engine::Application::isDevelopmentBuild());
    sRotation->nextIndex = 0;
    // Set last: if the shuffle throws, the rotation still counts as unbuilt and the next
    // matchmaker to wake tries again.
    sRotation->built = true;
}

void RoomJoiner::OnDestroy() { StopWatchingJoinFailure(); }

void RoomJoiner::JoinRoom() {
    // Reset before the routine starts, or a caller polling at once could see the result of the
    // previous attempt.
    mFinished = false;
    StartRoutine(Joining());
}

engine::Routine RoomJoiner::Joining() {
    if (Network::offlineMode()) {
        CreateNewRoomAndJoin();
        const auto& sceneNrs = sRotation->sceneNrs;
        const int pick = engine::Random::Range(0, static_cast<int>(sceneNrs.size()));
        mJoinedRoomLevelName = SceneNames::Map(sceneNrs.at(static_cast<std::size_t>(pick)));
        mFinished = true;
        co_return;
    }

    mRandomRoomJoinFailure = false;
    // Drops a handler left by an earlier attempt, so that it is not registered twice.
    StopWatchingJoinFailure();
    QuorelCallbacks::RandomRoomJoinFailed->Add<&RoomJoiner::OnRandomRoomJoinFailed>(this);
    mWatchingJoinFailure = true;
    if (Network::insideLobby()) Network::JoinRandomRoom({{GameModePropertyName, true}}, 0);
    mJoinedRoomLevelName.reset();
    const float started = engine::Time::time();
    while (engine::Time::time() - started <= kJoinTimeout) {
        if (mRandomRoomJoinFailure) {
            // Consumed here so that one failure creates one room and not one per frame.
            mRandomRoomJoinFailure = false;
            CreateNewRoomAndJoin();
        }
        if (Network::inRoom() && Network::time() > 0.0) {
            // The creator's "lv"; a room without one (or with a value of another type) was not made by
            // this game's matchmaker and is never accepted.
            const auto* level = Network::FindRoomProperty(LevelPropertyName);
            if (const auto* sceneNr = level ? level->get_if<std::uint8_t>() : nullptr) {
                mJoinedRoomLevelName = SceneNames::Map(*sceneNr);
                break;
            }
        }
        co_await engine::Wait::Frame();
    }
    StopWatchingJoinFailure();
    mFinished = true;
}

void RoomJoiner::CreateNewRoomAndJoin() {
    engine::net::RoomOptions options;
    TeamScore::PrepareRoomProperties(options.customProperties);
    options.customProperties[GameModePropertyName] = true;
    auto& rotation = *sRotation;
    const std::int32_t sceneNr = rotation.sceneNrs.at(rotation.nextIndex);
    // The index wraps, so three maps are taken as 0, 1, 2, 0. The modulo needs a non-empty list,
    // which ShuffledSceneNrs ensures by throwing otherwise.
    rotation.nextIndex = (rotation.nextIndex + 1) % rotation.sceneNrs.size();
    options.customProperties[LevelPropertyName] = static_cast<std::uint8_t>(sceneNr);
    options.maxPlayers = AllowedPlayers;
    // Lists the game mode key for the lobby, the same key the random join in Joining filters by.
    options.lobbyProperties = {GameModePropertyName};
    options.isOpen = true;
    options.isVisible = true;
    Network::CreateRoom("", options);
}

void RoomJoiner::StopWatchingJoinFailure() {
    if (!mWatchingJoinFailure) return;
    QuorelCallbacks::RandomRoomJoinFailed->Remove<&RoomJoiner::OnRandomRoomJoinFailed>(this);
    mWatchingJoinFailure = false;
}

}  // namespace torvex
