/*
 * Feeds disconnect causes straight into the hub, without any network, and looks at whether the
 * notice's object is active. The hub passes a cause on to the check, which shows the canvas for
 * the two causes that mean a full service. Enabling the check hides the notice, and the tests use
 * that as their reset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/ClientState.h"
#include "engine/ui/Canvas.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelServersFullCheck.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
namespace Cause = engine::net::DisconnectCause;

namespace {

// The notice's canvas starts shown, as the scene might hold it, so the hiding on enable is visible.
class ServersFullNotice : public ::testing::Test {
protected:
    void SetUp() override {
        auto& hubObject = GameObject::Create("Hub");
        hub = &hubObject.AddComponent<QuorelCallbacks>();
        notice = &GameObject::Create("CcuReached").AddComponent<engine::ui::Canvas>();
        check = &GameObject::Create("ServersFullCheck").AddComponent<QuorelServersFullCheck>();
        // The component is switched off while its canvas is assigned, so the enabling that follows
        // already has a canvas to hide.
        check->SetEnabled(false);
        check->ccuReachedCanvas = notice;
        check->SetEnabled(true);
    }
    bool shown() const { return notice->gameObject().activeSelf(); }

    test::ClientHarness clients{1};
    QuorelCallbacks* hub = nullptr;
    engine::ui::Canvas* notice = nullptr;
    QuorelServersFullCheck* check = nullptr;
};

}  // namespace

TEST_F(ServersFullNotice, ShowsOnlyForTheServiceFullCauses) {
    struct Case {
        int cause;
        bool shows;
    };
    const Case cases[] = {{Cause::ServiceFull, true}, {Cause::ServerUserLimit, true}, {Cause::ServerTimeout, false},
                          {Cause::ServerDisconnect, false}, {Cause::RateLimited, false}, {0, false}};
    for (const Case& c : cases) {
        // Nothing else hides a shown notice, so each case must start with a fresh enable.
        // Otherwise the notice from ServerUserLimit would still be up when ServerTimeout is tried.
        check->SetEnabled(false);
        check->SetEnabled(true);
        ASSERT_FALSE(shown()) << "enabling hides the notice";
        hub->OnConnectionLost(c.cause);
        EXPECT_EQ(shown(), c.shows) << "cause " << c.cause;
    }
}

TEST_F(ServersFullNotice, StaysShownAndIgnoresCausesWhileDisabled) {
    hub->OnConnectionLost(Cause::ServiceFull);
    hub->OnConnectionLost(Cause::ServerTimeout);
    EXPECT_TRUE(shown()) << "nothing hides it again while enabled";

    check->SetEnabled(false);
    // Hidden by hand, so that a reaction to the next cause, one that shows the notice while
    // enabled, would be visible.
    notice->gameObject().SetActive(false);
    hub->OnConnectionLost(Cause::ServerUserLimit);
    EXPECT_FALSE(shown());
}
