/*
 * Steps a simulated client frame by frame and checks where the name labels over pawns end up on
 * the screen. One fixture builds the screen, camera, canvas and label system; two more derive from
 * it, one adding the radar that forces labels on for a time, the other a set of labels that each
 * follow a target by themselves. Tests set up pawns or targets, step the harness, then read a
 * label's anchored position, where a far off-screen point stands for hidden.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/foundation/GameEventOf.h"
#include "game/hud/EnemyIndicatorsManager.h"
#include "game/hud/LabelAnchor.h"
#include "game/hud/LabelSystem.h"
#include "game/hud/PawnLabelUI.h"
#include "game/hud/TestLabel.h"
#include "game/match/PlayerEventsListener.h"
#include "game/scenes/MatchAssets.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

const Color kRed(1.f, 0.f, 0.f, 1.f);
const Color kBlue(0.f, 0.f, 1.f, 1.f);

// A 1280x720 screen, a main camera at the origin looking along +Z, a canvas at scale 1 with the label
// template (a name and a marker) and the label system.
class Labels : public ::testing::Test {
protected:
    // The holder is inactive while LabelSystem is added, so the system first wakes with
    // _labelTemplate already set. The template itself stays inactive and serves as a pattern for
    // labels, not as a visible one.
    Labels() {
        engine::Screen::SetSize(1280, 720);
        auto& camera = GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        canvas = &RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::ui::Canvas>();
        auto& holder = RectTransform::Create("Labels", &canvas->transform());
        GameObject& label = engine::ui::Prototype::Make("Label", &holder.transform(), [](GameObject& go) {
            go.AddComponent<RectTransform>().SetAnchors(Vector2(0.f, 0.f), Vector2(0.f, 0.f));
            go.AddComponent<engine::ui::Text>();   // rich text on: the system must switch it off
            RectTransform::Create("Marker", &go.transform()).gameObject().AddComponent<engine::ui::Image>();
        });
        label.SetActive(false);
        holder.gameObject().SetActive(false);
        system = &holder.gameObject().AddComponent<LabelSystem>();
        system->_labelTemplate = engine::Handle<RectTransform>(label.GetComponent<RectTransform>());
        holder.gameObject().SetActive(true);
    }

    // AddLabel registers the anchor and RefreshLabel then gives it a label, so LabelRect is set on
    // return, provided the system is enabled. The enemy flag is passed on as the wall rule: an
    // enemy's label hides behind walls, a teammate's does not.
    LabelAnchor& Pawn(Vector3 at, bool enemy, const std::string& name = "P") {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& anchor = go.AddComponent<LabelAnchor>();
        system->AddLabel(anchor);
        system->RefreshLabel(anchor, name, enemy ? kRed : kBlue, enemy);
        return anchor;
    }
    // The box reaches 10 units to each side of its centre in x and y. Centred at z = 10 it cuts
    // the line from a camera at the origin to a pawn at z = 20, even one a few units off the axis.
    static GameObject& Wall(Vector3 centre) {
        auto& wall = GameObject::Create("Wall");   // on the default layer
        wall.transform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(20.f, 20.f, 0.5f));
        return wall;
    }
    // An anchor without a label is neither parked nor shown, so a missing label fails an
    // expectation of either kind.
    static bool Parked(const LabelAnchor& anchor) {
        return anchor.LabelRect && anchor.LabelRect->anchoredPosition() == Vector2(-1000.f, -1000.f);
    }
    static bool Shown(const LabelAnchor& anchor) { return anchor.LabelRect && !Parked(anchor); }
    // Anchors whose wall test ran in the frame just stepped (a test sets the next one a second ahead).
    int TestedInLastFrame(const std::vector<LabelAnchor*>& anchors) const {
        // A wall test sets NextRaycast one second past the current time, so straight after a step
        // just the anchors tested in it lie more than 0.99 s ahead. An anchor tested a frame
        // earlier has already lost a frame's length, so the margin works as long as a frame is
        // longer than 0.01 s.
        int tested = 0;
        for (const LabelAnchor* a : anchors) tested += a->NextRaycast > engine::Time::time() + 0.99f;
        return tested;
    }

    test::ClientHarness clients{1};
    RectTransform* canvas = nullptr;
    LabelSystem* system = nullptr;
};

}  // namespace

TEST_F(Labels, RangeEndsAtOneHundredUnitsUnlessTheRadarForcesIt) {
    struct Case {
        float distance;
        bool enemy;
        bool forced;
        bool shown;
    };
    const Case cases[] = {
        {100.f, true, false, true},    {100.01f, true, false, false}, {100.01f, true, true, true},
        {100.f, false, false, true},   {100.01f, false, false, false}, {500.f, false, true, true},
    };
    // Both sides share the limit, and the limit itself counts as in range: 100 squared is exactly
    // 10000, while 100.01 squared is about 10002. One step per case is enough, as a label is
    // placed in the first frame after its registration.
    for (const Case& c : cases) {
        LabelAnchor& anchor = Pawn(Vector3(0.f, 0.f, c.distance), c.enemy);
        EXPECT_EQ(anchor.MaxDistanceFromCamera, 100.f);
        EXPECT_EQ(anchor.MaxSqrDistanceFromCamera, 10000.f);
        system->ForceShowAll = c.forced;
        clients.Step();
        EXPECT_EQ(Shown(anchor), c.shown) << c.distance << (c.enemy ? " enemy" : " teammate") << (c.forced ? " forced" : "");
        if (c.shown) {
            EXPECT_NEAR(anchor.LabelRect->anchoredPosition().x, 640.f, 0.5f) << "straight ahead is the screen's centre";
            EXPECT_NEAR(anchor.LabelRect->anchoredPosition().y, 360.f, 0.5f);
        }
        system->RemoveLabel(anchor);
    }
}

TEST_F(Labels, FiveEnemiesDueForAWallTestAreTestedTwoThenTwoThenOneAndAgainASecondLater) {
    std::vector<LabelAnchor*> enemies;
    // A fresh anchor has NextRaycast at 0 and is due at once, so all five enemies compete in the
    // first frame. Two get their turn per frame, in the order they were registered, which spreads
    // the cost over three frames.
    for (int i = 0; i < 5; ++i) enemies.push_back(&Pawn(Vector3(static_cast<float>(i) - 2.f, 0.f, 20.f), true));
    const LabelAnchor& teammate = Pawn(Vector3(0.f, 1.f, 20.f), false);
    std::vector<int> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        clients.Step();
        perFrame.push_back(TestedInLastFrame(enemies));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 2, 1, 0}));
    EXPECT_GT(enemies[1]->NextRaycast, 0.f) << "in registration order";
    EXPECT_LT(enemies[1]->NextRaycast, enemies[2]->NextRaycast);
    EXPECT_EQ(teammate.NextRaycast, 0.f) << "a teammate's label costs no wall test";

    // Four frames are already spent, so this brings the clock to one second after the start. The
    // next step is then the frame in which the first pair falls due again, and the pattern
    // repeats.
    clients.RunFor(1.f - 4.f * test::kFrame);
    perFrame.clear();
    for (int frame = 0; frame < 4; ++frame) {
        clients.Step();
        perFrame.push_back(TestedInLastFrame(enemies));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 2, 1, 0})) << "each anchor at most once a second";
}

// The timing hangs on the one-second interval that starts with the first step: 30 frames have to
// end inside it, and 30 frames plus 0.6 s have to pass it. The same two waits after the wall is
// gone bracket the next test.
TEST_F(Labels, AWallTestResultHoldsUntilTheNextTestASecondLater) {
    LabelAnchor& enemy = Pawn(Vector3(0.f, 0.f, 20.f), true);
    LabelAnchor& teammate = Pawn(Vector3(2.f, 0.f, 20.f), false);
    clients.Step();
    ASSERT_TRUE(Shown(enemy));

    GameObject& wall = Wall(Vector3(0.f, 0.f, 10.f));
    clients.Run(30);
    EXPECT_TRUE(Shown(enemy)) << "stepped behind the wall, it keeps its label until its next test";
    EXPECT_TRUE(Shown(teammate)) << "a teammate shows through walls";
    clients.RunFor(0.6f);
    EXPECT_TRUE(enemy.BehindWall);
    EXPECT_TRUE(Parked(enemy));
    EXPECT_TRUE(Shown(teammate));

    engine::Object::Destroy(wall);
    clients.Run(30);
    EXPECT_TRUE(Parked(enemy)) << "out in the open again, it waits for its next test";
    clients.RunFor(0.6f);
    EXPECT_TRUE(Shown(enemy));
}

TEST_F(Labels, TheRadarShowsEveryLabelThroughWallsButALabelBehindTheCameraStaysParked) {
    Wall(Vector3(0.f, 0.f, 10.f));
    LabelAnchor& walled = Pawn(Vector3(0.f, 0.f, 20.f), true);
    LabelAnchor& far = Pawn(Vector3(1.f, 0.f, 300.f), true);
    LabelAnchor& behind = Pawn(Vector3(0.f, 0.f, -10.f), true);
    LabelAnchor& behindTeammate = Pawn(Vector3(0.f, 0.f, -5.f), false);
    // Forcing lifts the range limit and the wall test, but not the need for a screen point: a pawn
    // 300 units ahead is shown, while one 10 units behind the camera has no point to be shown at.
    system->ForceShowAll = true;
    clients.Run(3);
    EXPECT_TRUE(Shown(walled));
    EXPECT_TRUE(Shown(far));
    EXPECT_TRUE(Parked(behind));
    EXPECT_TRUE(Parked(behindTeammate));
    EXPECT_EQ(walled.NextRaycast, 0.f) << "forced labels cost no wall test";
    EXPECT_EQ(LabelSystem::WorldToScreen(*engine::Camera::main(), Vector3(0.f, 0.f, -10.f), 1.f), std::nullopt);

    // Forced frames left NextRaycast at 0, so the walled enemy is due in the very next step and
    // parks in it. The far one goes by range, 300 against 100.
    system->ForceShowAll = false;
    clients.Step();
    EXPECT_TRUE(Parked(walled)) << "tested as soon as the radar lets go";
    EXPECT_TRUE(Parked(far));
}

namespace {

// Runs after the label system in the same frame step (enabled after it, in the same group) and reads
// every label as the system left it: where its transform stands, then where a placement through
// everything above it puts it.
class LabelReader final : public engine::Behaviour {
public:
    std::vector<LabelAnchor*> anchors;
    std::vector<Vector3> left, placed;
    std::vector<Vector2> anchored;

protected:
    void LateUpdate() override {
        left.clear();
        placed.clear();
        anchored.clear();
        for (LabelAnchor* anchor : anchors) {
            RectTransform& label = *anchor->LabelRect;
            // This read has to come before anchoredPosition(), which itself places the label. With
            // the order swapped, left and placed would agree even if the system had left the label
            // somewhere else.
            left.push_back(label.transform().localPosition());
            anchored.push_back(label.anchoredPosition());   // places the label and all above it first
            placed.push_back(label.transform().localPosition());
        }
    }
};

// Gives three words per point, in x, y, z order. Comparing bit patterns is stricter than comparing
// floats: 0 and -0 count as different, and a NaN matches a NaN of the same pattern instead of
// failing against itself.
std::vector<std::uint32_t> Bits(const std::vector<Vector3>& points) {
    std::vector<std::uint32_t> out;
    for (const Vector3& p : points)
        for (float f : {p.x, p.y, p.z}) out.push_back(std::bit_cast<std::uint32_t>(f));
    return out;
}

}  // namespace

// The system places all labels through their shared parent at once. After a seeded run of moves of the
// pawns, the camera, the screen and the labels' own holder rectangle, every label stands, at the end of
// the system's step, exactly where placing it on its own through everything above would put it, at the
// screen point of its pawn (or parked).
TEST_F(Labels, EveryLabelStandsWhereItsOwnPlacementPutsIt) {
    std::mt19937 random(77);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<LabelAnchor*> anchors;
    // Even indices are enemies. The scene has no wall, so range, the camera's view and forcing
    // decide whether a label shows, and the expected value below can leave wall tests out.
    for (int i = 0; i < 6; ++i)
        anchors.push_back(&Pawn(Vector3(uniform(-30, 30), uniform(-5, 5), uniform(-20, 150)), i % 2 == 0, "P" + std::to_string(i)));
    auto& reader = GameObject::Create("Reader").AddComponent<LabelReader>();
    reader.anchors = anchors;
    RectTransform& holder = *canvas->transform().Find("Labels")->gameObject().GetComponent<RectTransform>();
    engine::Transform& eye = engine::Camera::main()->transform();
    for (int frame = 0; frame < 300; ++frame) {
        // About a third of the pawns jump in each frame. With z from -20 to 150 they can land
        // behind the camera, within 100 units or beyond, so labels keep switching between shown
        // and parked.
        for (LabelAnchor* a : anchors)
            if (random() % 3 == 0) a->transform().SetPosition(Vector3(uniform(-30, 30), uniform(-5, 5), uniform(-20, 150)));
        // Seven of the eight draws change one thing and the eighth nothing. Cases 3 to 5 disturb
        // the holder, the parent through which the labels are placed, so a placement remembered
        // from an earlier frame would be out of date.
        switch (random() % 8) {
            case 0: eye.SetEulerAngles(Vector3(uniform(-20, 20), uniform(-60, 60), 0.f)); break;
            case 1: eye.SetPosition(Vector3(uniform(-3, 3), 0.f, uniform(-3, 3))); break;
            case 2: engine::Screen::SetSize(random() % 2 ? 1280 : 960, random() % 2 ? 720 : 540); break;
            case 3: holder.SetSizeDelta(Vector2(uniform(-50, 50), uniform(-50, 50))); break;
            case 4: holder.SetPivot(Vector2(uniform(0, 1), uniform(0, 1))); break;
            case 5: holder.transform().SetLocalPosition(Vector3(uniform(-20, 20), uniform(-20, 20), 0.f)); break;
            case 6: system->ForceShowAll = !system->ForceShowAll; break;
            default: break;
        }
        clients.Step();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(reader.anchored.size(), anchors.size());
        EXPECT_EQ(Bits(reader.left), Bits(reader.placed)) << "a label was left where its parent no longer puts it";
        const float scale = canvas->gameObject().GetComponent<engine::ui::Canvas>()->scaleFactor();
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            const Vector3 at = anchors[i]->transform().position();
            const bool inRange = (at - eye.position()).sqrMagnitude() <= anchors[i]->MaxSqrDistanceFromCamera;
            const auto screen = LabelSystem::WorldToScreen(*engine::Camera::main(), at, scale);
            // To be shown, a pawn must be allowed, by range or by force, and also have a screen
            // point. If either is missing, the label belongs at HiddenPosition.
            const Vector2 expected = (system->ForceShowAll || inRange) && screen
                                         ? *screen
                                         : Vector2(LabelSystem::HiddenPosition.x, LabelSystem::HiddenPosition.y);
            // The comparison has no tolerance. bit_cast requires both types to have the same size,
            // so one 64-bit integer holds x and y together.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.anchored[i]), std::bit_cast<std::uint64_t>(expected)) << i;
        }
    }
}

// A second AddLabel for the same anchor destroys its label and leaves LabelRect empty; the next
// RefreshLabel builds a new one. The local handles watch the label object itself, so they turn
// false on its destruction, whatever the anchor's own field says.
TEST_F(Labels, RegisteringTwiceKeepsOneEntryAndDestroysTheEarlierLabel) {
    LabelAnchor& anchor = Pawn(Vector3(0.f, 0.f, 20.f), true);
    engine::Handle<RectTransform> first = anchor.LabelRect;
    ASSERT_TRUE(first);
    system->AddLabel(anchor);
    EXPECT_EQ(system->LabelCount(), 1u);
    EXPECT_FALSE(anchor.LabelRect);
    EXPECT_FALSE(first) << "the earlier label object is destroyed";
    // This step runs with an entry that has no label yet, a state the system has to get through.
    clients.Step();
    system->RefreshLabel(anchor, "P", kRed, true);
    ASSERT_TRUE(anchor.LabelRect);
    EXPECT_FALSE(anchor.LabelRect == first);

    engine::Handle<RectTransform> second = anchor.LabelRect;
    system->RemoveLabel(anchor);
    EXPECT_EQ(system->LabelCount(), 0u);
    EXPECT_FALSE(second);
}

// The name holds a colour tag on purpose. Parsed as markup it would show as a green Sly; as plain
// text it is a single run, tags included, in the team colour.
TEST_F(Labels, ALabelShowsTheNicknameAsTypedInTheTeamColour) {
    const std::string nickname = "<color=#00ff00>Sly</color>";
    LabelAnchor& anchor = Pawn(Vector3(0.f, 0.f, 20.f), true, nickname);
    auto* text = anchor.LabelRect->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->plainText(), nickname) << "the markup shows as text";
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_EQ(text->runs()[0].color, kRed);
    EXPECT_EQ(anchor.LabelRect->GetComponentInChildren<engine::ui::Image>()->color, kRed);
    EXPECT_TRUE(anchor.HideBehindWalls);

    // A refresh changes the label in place: the text pointer fetched before it reads the new name
    // and colour.
    system->RefreshLabel(anchor, "Sly", kBlue, false);
    EXPECT_EQ(text->plainText(), "Sly");
    EXPECT_EQ(text->color, kBlue);
    EXPECT_FALSE(anchor.HideBehindWalls);
}

// Registration and label creation are separate: a disabled system still keeps the anchor's entry,
// but RefreshLabel makes no label for it.
TEST_F(Labels, ADisabledSystemMakesNoLabels) {
    system->SetEnabled(false);
    LabelAnchor& anchor = Pawn(Vector3(0.f, 0.f, 20.f), true);
    EXPECT_FALSE(anchor.LabelRect);
    EXPECT_TRUE(system->IsRegistered(anchor));
}

TEST_F(Labels, TestLabelPutsABlackYeahOnItsOwnObject) {
    auto& go = GameObject::Create("Target");
    // TestLabel does its work when the object wakes, so the anchor has to be in place and
    // hideBehindWalls set before SetActive(true) below.
    go.SetActive(false);
    go.transform().SetPosition(Vector3(0.f, 0.f, 20.f));
    auto& anchor = go.AddComponent<LabelAnchor>();
    go.AddComponent<TestLabel>().hideBehindWalls = false;
    go.SetActive(true);
    EXPECT_TRUE(system->IsRegistered(anchor));
    ASSERT_TRUE(anchor.LabelRect);
    const auto* text = anchor.LabelRect->GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(text->text, "YEAH!");
    EXPECT_EQ(text->color, Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_FALSE(anchor.HideBehindWalls);
    clients.Step();
    EXPECT_TRUE(Shown(anchor));
}

namespace {

// The radar over the fixture's labels: its icon with a caption, and the kill relay on its object.
class Radar : public Labels {
protected:
    // The radar's object stays inactive until its references and the listener's event are set. The
    // test keeps the same event in frag, so raising it acts like a reported kill.
    Radar() {
        auto& icon = RectTransform::Create("RadarIcon", &canvas->transform());
        image = &icon.gameObject().AddComponent<engine::ui::Image>();
        image->type = engine::ui::Image::Type::Filled;
        caption = &RectTransform::Create("RadarText", &icon.transform()).gameObject().AddComponent<engine::ui::Text>();
        auto& go = GameObject::Create("EnemyRadar");
        go.SetActive(false);
        radar = &go.AddComponent<EnemyIndicatorsManager>();
        radar->_labelSystem = engine::Handle<LabelSystem>(system);
        radar->_icon = engine::Handle<engine::ui::Image>(image);
        frag = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerFrag);
        go.AddComponent<PlayerEventsListener>()._frag = frag;
        go.SetActive(true);
        clients.Step();
    }
    // The icon's fill read at every half second for `seconds`.
    std::vector<float> Fills(float seconds) {
        std::vector<float> fills;
        for (float t = 0.f; t < seconds; t += 0.5f) {
            clients.RunFor(0.5f);
            fills.push_back(image->fillAmount());
        }
        return fills;
    }

    engine::ui::Image* image = nullptr;
    engine::ui::Text* caption = nullptr;
    EnemyIndicatorsManager* radar = nullptr;
    engine::AssetRef<GameEventInt> frag;
};

}  // namespace

TEST_F(Radar, IsOffUntilASpawnThenForcesTheLabelsForFiveSecondsWhileTheIconDrains) {
    EXPECT_FALSE(system->ForceShowAll);
    EXPECT_EQ(image->fillAmount(), 0.f);
    EXPECT_FALSE(caption->enabled());

    auto& body = GameObject::Create("LocalPawn");
    PawnEvents::LocalPlayerSpawned->Raise(body);
    const float spawned = engine::Time::time();
    std::vector<float> fills;   // each new value of the fill once the icon has filled
    // Stopping at 4.9 s keeps the checks inside the five seconds. At a tenth per half second the
    // fill goes through about ten values, of which at least nine must be seen. Zero readings are
    // skipped, as the icon may still be empty before its first refresh.
    while (engine::Time::time() < spawned + 4.9f) {
        clients.Step();
        EXPECT_TRUE(system->ForceShowAll);
        const float fill = image->fillAmount();
        if (fill > 0.f && (fills.empty() || fill != fills.back())) fills.push_back(fill);
        EXPECT_EQ(caption->enabled(), image->fillAmount() > 0.f) << "the caption shows while the icon has a fill";
    }
    ASSERT_GE(fills.size(), 9u) << "the fill is refreshed every half second";
    EXPECT_GT(fills.front(), 0.85f);
    for (std::size_t i = 1; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i - 1] - fills[i], 0.1f, 0.01f) << "half a second of five";
    // This ends at about 5.5 s, which gives the half-second refresh time to notice that the five
    // seconds are over.
    clients.RunFor(0.6f);
    EXPECT_FALSE(system->ForceShowAll);
    EXPECT_EQ(image->fillAmount(), 0.f);
    EXPECT_FALSE(caption->enabled());
}

// The times tell a restart from two other behaviours. Ignoring the kill would end the radar at 5
// s, before the check at 7 s; adding five seconds would keep it on until 10 s, past the last check
// at 8.1 s. A restart ends it at 8 s.
TEST_F(Radar, AKillRestartsTheFiveSeconds) {
    auto& body = GameObject::Create("LocalPawn");
    PawnEvents::LocalPlayerSpawned->Raise(body);
    clients.RunFor(3.f);
    frag->Raise(7);   // the local player killed player 7
    clients.RunFor(4.f);
    EXPECT_TRUE(system->ForceShowAll) << "seven seconds after the spawn, four after the kill";
    EXPECT_GT(image->fillAmount(), 0.f);
    clients.RunFor(1.1f);
    EXPECT_FALSE(system->ForceShowAll);
}

// No spawn is raised here, so AlwaysEnabled alone keeps the labels forced, and the fill must equal
// exactly 1 in all 20 samples. After the flag is cleared, 0.6 s covers one half-second refresh.
TEST_F(Radar, ABoughtRadarStaysFullForTheWholeLifeAndALifeWithoutItSwitchesItOff) {
    radar->AlwaysEnabled = true;
    const std::vector<float> bought = Fills(10.f);
    EXPECT_EQ(bought, std::vector<float>(bought.size(), 1.f));
    EXPECT_TRUE(system->ForceShowAll);
    EXPECT_TRUE(caption->enabled());

    radar->AlwaysEnabled = false;
    clients.RunFor(0.6f);
    EXPECT_FALSE(system->ForceShowAll);
    EXPECT_EQ(image->fillAmount(), 0.f);
    EXPECT_FALSE(caption->enabled());
}

namespace {

// Three self-contained labels on the fixture's canvas.
class PawnLabels : public Labels {
protected:
    PawnLabels() {
        for (int i = 0; i < 3; ++i) {
            auto& rect = RectTransform::Create("PawnLabel", &canvas->transform());
            rect.SetAnchors(Vector2(0.f, 0.f), Vector2(0.f, 0.f));
            rect.gameObject().AddComponent<engine::ui::Text>();
            labels.push_back(&rect.gameObject().AddComponent<PawnLabelUI>());
        }
    }
    static GameObject& Target(Vector3 at) {
        auto& go = GameObject::Create("Target");
        go.transform().SetPosition(at);
        return go;
    }
    static Vector2 Position(const PawnLabelUI& label) { return label.GetComponent<RectTransform>()->anchoredPosition(); }

    std::vector<PawnLabelUI*> labels;
};

}  // namespace

// ShowLabel picks from the existing labels and returns false when none is free. With three labels,
// a, b and c take one each; the second call for a succeeds because it finds the label already on
// a, and d is turned away.
TEST_F(PawnLabels, StartHiddenFirstAmongTheirSiblingsAndTakeTargetsUntilAllAreBusy) {
    for (const PawnLabelUI* label : labels) {
        EXPECT_FALSE(label->gameObject().activeSelf());
        // The Labels holder was created before these labels, so a smaller sibling index means they
        // moved ahead of it.
        EXPECT_LT(label->transform().GetSiblingIndex(), canvas->transform().Find("Labels")->GetSiblingIndex());
    }
    GameObject& a = Target(Vector3(0.f, 0.f, 10.f));
    GameObject& b = Target(Vector3(1.f, 0.f, 10.f));
    GameObject& c = Target(Vector3(2.f, 0.f, 10.f));
    GameObject& d = Target(Vector3(3.f, 0.f, 10.f));
    for (GameObject* target : {&a, &b, &c}) EXPECT_TRUE(PawnLabelUI::ShowLabel(&target->transform(), "Sly", kRed, true));
    EXPECT_TRUE(PawnLabelUI::ShowLabel(&a.transform(), "Sly again", kRed, true)) << "a's own label is reused";
    EXPECT_FALSE(PawnLabelUI::ShowLabel(&d.transform(), "Nobody", kRed, true)) << "every label is busy";
    int onA = 0;
    for (const PawnLabelUI* label : labels) {
        onA += label->Target() == &a.transform();
        EXPECT_TRUE(label->gameObject().activeSelf());
        EXPECT_GE(label->CheckDelay(), 0.3f);
        EXPECT_LE(label->CheckDelay(), 0.42f);
    }
    EXPECT_EQ(onA, 1);

    engine::Object::Destroy(b);
    clients.Step();
    int hidden = 0;
    for (const PawnLabelUI* label : labels) hidden += !label->gameObject().activeSelf();
    EXPECT_EQ(hidden, 1) << "the label of a target that is gone hides";
    EXPECT_TRUE(PawnLabelUI::ShowLabel(&d.transform(), "Now", kRed, true)) << "and is free for another target";
}

TEST_F(PawnLabels, FollowTheirTargetWithinTwentyUnitsInFrontAndHideEnemiesBehindWalls) {
    struct Case {
        Vector3 at;
        bool enemy;
        bool wall;
        bool shown;
    };
    const Case cases[] = {
        {{0.f, 0.f, 19.9f}, true, false, true},  {{0.f, 0.f, 20.f}, true, false, false},
        {{0.f, 0.f, -5.f}, true, false, false},  {{0.f, 0.f, 15.f}, true, true, false},
        {{0.f, 0.f, 15.f}, false, true, true},
    };
    // The range limit is exclusive here: 19.9 shows and 20 does not, unlike the label system,
    // which still shows a label at its limit of 100.
    for (const Case& c : cases) {
        GameObject* wall = c.wall ? &Wall(Vector3(0.f, 0.f, 5.f)) : nullptr;
        GameObject& target = Target(c.at);
        ASSERT_TRUE(PawnLabelUI::ShowLabel(&target.transform(), "Sly", c.enemy ? kRed : kBlue, c.enemy));
        const PawnLabelUI* label = nullptr;
        for (const PawnLabelUI* l : labels)
            if (l->Target() == &target.transform()) label = l;
        ASSERT_NE(label, nullptr);
        clients.RunFor(0.5f);   // past the first wall check
        // These labels park at (-999, -999), not at the label system's (-1000, -1000), so the
        // fixture's Parked() does not fit them.
        const bool parked = Position(*label) == Vector2(-999.f, -999.f);
        EXPECT_EQ(!parked, c.shown) << c.at.z << (c.enemy ? " enemy" : " teammate") << (c.wall ? " behind a wall" : "");
        if (c.shown) {
            EXPECT_NEAR(Position(*label).x, 640.f, 0.5f);
            EXPECT_NEAR(Position(*label).y, 360.f, 0.5f);
        }
        // Five cases share three labels. Destroying the target and stepping once frees its label;
        // without that the fourth ShowLabel would return false.
        engine::Object::Destroy(target);
        if (wall) engine::Object::Destroy(*wall);
        clients.Step();
    }
}
