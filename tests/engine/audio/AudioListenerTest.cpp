/*
 * Checks that the master volume is clamped and belongs to one client, and that the backend hears
 * from the first enabled listener. The harness comes first in each test, because the static calls
 * to AudioListener and AudioBackend act on the current client, which On can choose.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

TEST(AudioListener, MasterVolumeIsClampedToZeroToOne) {
    ClientHarness clients{1};
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    // NaN compares false with both bounds, so a plain std::clamp would hand it back unchanged; the
    // last row demands 0 instead.
    const struct {
        float set, read;
    } cases[] = {{0.3f, 0.3f},
                 {-0.5f, 0.f},
                 {1.5f, 1.f},
                 {std::numeric_limits<float>::infinity(), 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.read) << c.set;
    }
}

TEST(AudioListener, MasterVolumeBelongsToOneClient) {
    ClientHarness clients{2};
    clients.On(0, [] { AudioListener::SetVolume(0.25f); });
    EXPECT_FLOAT_EQ(clients.On(0, [] { return AudioListener::volume(); }), 0.25f);
    EXPECT_FLOAT_EQ(clients.On(1, [] { return AudioListener::volume(); }), 1.f);
}

TEST(AudioListener, TheFirstEnabledListenerIsTheOneHeardFrom) {
    ClientHarness clients{1};
    auto& first = GameObject::Create("Camera").AddComponent<AudioListener>();
    auto& second = GameObject::Create("Spectator").AddComponent<AudioListener>();
    // Both listeners are enabled here, so creation order decides. Disabling the first must hand
    // over to the second without a Step in between.
    EXPECT_EQ(AudioBackend::Current().listener(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(AudioBackend::Current().listener(), &second);
}

}  // namespace
