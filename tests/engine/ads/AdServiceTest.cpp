/*
 * Checks that a rewarded advert hands its outcome to a receiver through a callback, in a later
 * frame than the call that started or ended it. The fixture runs one client and a receiver object
 * that logs results with their frame numbers. A test starts an advert through the service, ends it
 * through the local provider's methods, the skip button or the loss of the overlay, and then runs
 * the client, since results arrive only as frames pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ClientHarness.h"

using engine::GameObject;
using engine::ads::AdService;
using engine::ads::LocalAdProvider;
using engine::ads::ShowResult;

namespace {

class Receiver final : public engine::Behaviour {
public:
    std::vector<ShowResult> results;
    std::vector<int> frames;
};

class LocalAdverts : public ::testing::Test {
protected:
    LocalAdverts() : receiver(GameObject::Create("Receiver").AddComponent<Receiver>()) {}

    // The downcast is unchecked, so it holds only while the local provider is the current one; the
    // first test confirms that with a dynamic_cast.
    LocalAdProvider& provider() { return static_cast<LocalAdProvider&>(AdService::Current()); }
    void Show() {
        Receiver* r = &receiver;
        shownAt = engine::Time::frameCount();
        // The receiver goes in twice: as a handle, by which the service can drop the result once
        // the object is gone, and as the plain pointer the callback writes through.
        AdService::Current().Show("rewardedVideo", engine::Handle<engine::Object>(r), [r](ShowResult result) {
            r->results.push_back(result);
            r->frames.push_back(engine::Time::frameCount());
        });
    }
    bool PressSkip() {
        GameObject* skip = GameObject::Find(LocalAdProvider::kSkipButtonName);
        if (!skip) return false;
        // Corners 0 and 2 are diagonal opposites, so their average is the middle of the button.
        const auto corners = skip->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        engine::ui::Input::PointerDown(0, centre);
        engine::ui::Input::PointerUp(0, centre);
        return true;
    }

    // Declared before the receiver because members are built in this order, and the receiver's
    // object needs a client that already exists.
    torvex::test::ClientHarness clients{1};
    Receiver& receiver;
    int shownAt = 0;
};

}  // namespace

TEST_F(LocalAdverts, TheLocalProviderServesWhenNoOtherIsChosen) {
    EXPECT_NE(dynamic_cast<LocalAdProvider*>(&AdService::Current()), nullptr);
    EXPECT_TRUE(AdService::Current().IsReady());
}

TEST_F(LocalAdverts, ACountdownFinishesAfterItsSecondsAndReportsInALaterFrame) {
    provider().seconds = 2.f;
    Show();
    EXPECT_TRUE(provider().IsShowing());
    EXPECT_NE(GameObject::Find(LocalAdProvider::kOverlayName), nullptr) << "a full-screen countdown shows";
    EXPECT_FALSE(provider().IsReady()) << "one advert at a time";
    // 1.5 s is short of the 2 s countdown; one more second brings it to 2.5 s, past the end.
    clients.RunFor(1.5f);
    EXPECT_TRUE(receiver.results.empty());
    clients.RunFor(1.f);
    ASSERT_EQ(receiver.results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_GT(receiver.frames[0], shownAt);
    clients.Run(3);
    EXPECT_EQ(GameObject::Find(LocalAdProvider::kOverlayName), nullptr);
    EXPECT_EQ(receiver.results.size(), 1u) << "exactly one result";
    EXPECT_TRUE(provider().IsReady());
}

TEST_F(LocalAdverts, TheSkipButtonSkips) {
    Show();
    clients.Step();
    ASSERT_TRUE(PressSkip());
    clients.Run(3);
    EXPECT_EQ(receiver.results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(LocalAdverts, EveryScriptedResultReachesTheReceiverOnALaterFrameNeverInsideTheCall) {
    struct Case {
        void (LocalAdProvider::*end)();
        ShowResult result;
    };
    for (const Case& c : {Case{&LocalAdProvider::Finish, ShowResult::Finished}, Case{&LocalAdProvider::Skip, ShowResult::Skipped},
                          Case{&LocalAdProvider::Fail, ShowResult::Failed}}) {
        // The three cases share one receiver, so the previous result must go before comparing with
        // a single one.
        receiver.results.clear();
        Show();
        (provider().*c.end)();
        EXPECT_TRUE(receiver.results.empty()) << "not inside the frame that ended it";
        clients.Step();
        EXPECT_EQ(receiver.results, std::vector<ShowResult>{c.result});
    }
}

TEST_F(LocalAdverts, AnAdvertThatIsNotReadyFailsLater) {
    provider().ready = false;
    EXPECT_FALSE(AdService::Current().IsReady());
    Show();
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(GameObject::Find(LocalAdProvider::kOverlayName), nullptr);
    clients.Step();
    EXPECT_EQ(receiver.results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(LocalAdverts, AResultWhoseReceiverIsGoneIsDropped) {
    bool called = false;
    auto& doomed = GameObject::Create("Doomed").AddComponent<Receiver>();
    AdService::Current().Show("rewardedVideo", engine::Handle<engine::Object>(&doomed), [&](ShowResult) { called = true; });
    // The receiver goes before the advert ends, so Finish has no one to report to, yet the
    // provider must become ready again.
    engine::Object::Destroy(&doomed.gameObject());
    provider().Finish();
    clients.Run(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(provider().IsReady());
}

TEST_F(LocalAdverts, AnOverlayTakenAwayByTheSceneFailsTheAdvert) {
    Show();
    engine::Object::Destroy(GameObject::Find(LocalAdProvider::kOverlayName));
    clients.Run(3);
    EXPECT_EQ(receiver.results, std::vector<ShowResult>{ShowResult::Failed});
}
