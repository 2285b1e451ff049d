#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicOrder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A dot in the middle of an inset panel, in a 200 x 100 box 10 px from the top right of a rectangle
// stretched over the canvas: four levels whose placement each depends on the size of the one above.
class PlacementPass : public torvex::test::UiFixture {
protected:
    PlacementPass() {
        auto& stretch = RectTransform::Create("stretch", &canvasRect->transform());
        stretch.SetAnchors({0, 0}, {1, 1});
        stretch.SetSizeDelta({0, 0});
        auto& box = RectTransform::Create("box", &stretch.transform());
        box.SetAnchors({1, 1}, {1, 1});
        box.SetPivot({1, 1});
        box.SetSizeDelta({200, 100});
        box.SetAnchoredPosition({-10, -10});
        auto& inset = RectTransform::Create("inset", &box.transform());
        inset.SetAnchors({0, 0}, {1, 1});
        inset.SetSizeDelta({-20, -20});
        dot = &RectTransform::Create("dot", &inset.transform());
        dot->SetSizeDelta({10, 10});
        image = &dot->gameObject().AddComponent<Image>();
    }

    RectTransform* dot = nullptr;
    Image* image = nullptr;
    GraphicOrder order;
};

struct ScreenCase {
    int width, height;
    Vector2 dotCentre;   // the box's centre: (width - 110, height - 60)
};

// The pass alone brings every Transform to its rectangle's place, however deep, from the sizes of this
// frame's screen: nothing reads the rectangles in between.
TEST_F(PlacementPass, PutsEveryLevelWhereTheNewScreenSizePutsIt) {
    const ScreenCase cases[] = {{800, 600, {690, 540}}, {1000, 500, {890, 440}}, {640, 480, {530, 420}}, {800, 600, {690, 540}}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen::SetSize(c.width, c.height);
        order.Rebuild();
        const Vector3 at = dot->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.dotCentre.x);
        EXPECT_FLOAT_EQ(at.y, c.dotCentre.y);
        ASSERT_EQ(order.entries().size(), 1u);
        EXPECT_EQ(order.entries()[0].graphic, image);
        EXPECT_EQ(order.entries()[0].rect, dot);
    }
}

TEST_F(PlacementPass, KeepsAMoveMadeOnADeepTransformAsItsAnchoredPosition) {
    order.Rebuild();
    dot->transform().SetLocalPosition(Vector3(5, -5, 0));
    Screen::SetSize(1000, 500);
    order.Rebuild();
    const Vector3 at = dot->transform().position();
    EXPECT_FLOAT_EQ(at.x, 895.f);
    EXPECT_FLOAT_EQ(at.y, 435.f);
    EXPECT_EQ(dot->anchoredPosition(), Vector2(5, -5));
}

}  // namespace

// ---- a pass that keeps what it read of the hierarchy, against one that reads it all again ----------------

namespace kept {

using torvex::test::ClientHarness;

// The same screen in two clients: one keeps its pass from frame to frame, the other makes a new pass
// each frame, which reads every tree afresh. After every change below both must place every object
// bit for bit alike and list the same graphics in the same order, whatever the kept pass holds.
//
//   Canvas (scaled with the screen)
//     Stretch                     the whole canvas
//       Box        Image          top right, 200 x 100
//         Inset                   the box less 10 px all round
//           Dot    Image
//       List       Image, mask    a column that fits its rows
//         Row0..2  Image
//     Holder       Canvas         a nested canvas
//       Mark       Image
//     Plain                       no rectangle
//       Under      Image
struct Built {
    RectTransform* canvas = nullptr;

    Transform& At(const char* path) const { return *canvas->transform().Find(path); }
    RectTransform& RectAt(const char* path) const { return *At(path).gameObject().GetComponent<RectTransform>(); }
};

RectTransform& Child(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                     Vector2 position = {}) {
    auto& rt = RectTransform::Create(name, &parent);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(position);
    return rt;
}

Built BuildScreen() {
    engine::Screen::SetSize(800, 600);
    Built s;
    s.canvas = &RectTransform::Create("Canvas");
    s.canvas->gameObject().AddComponent<Canvas>();
    auto& scaler = s.canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    scaler.matchWidthOrHeight = 0.5f;
    Transform& root = s.canvas->transform();

    auto& stretch = Child(root, "Stretch", {0, 0}, {1, 1}, {0, 0});
    auto& box = Child(stretch.transform(), "Box", {1, 1}, {1, 1}, {200, 100}, {-110, -60});
    box.gameObject().AddComponent<Image>();
    auto& inset = Child(box.transform(), "Inset", {0, 0}, {1, 1}, {-20, -20});
    Child(inset.transform(), "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {3, -4}).gameObject().AddComponent<Image>();

    auto& list = Child(stretch.transform(), "List", {0, 1}, {0, 1}, {120, 10}, {80, -200});
    list.gameObject().AddComponent<Image>();
    list.gameObject().AddComponent<RectMask>();
    auto& layout = list.gameObject().AddComponent<LayoutGroup>();
    layout.padding = RectOffset{4, 4, 6, 6};
    layout.spacing = Vector2(0, 3);
    layout.fitToContent = true;
    layout.stretchChildren = true;
    for (int i = 0; i < 3; ++i)
        Child(list.transform(), "Row" + std::to_string(i), {0, 0}, {0, 0}, {50, 20.f + 5.f * i})
            .gameObject()
            .AddComponent<Image>();

    auto& holder = Child(root, "Holder", {0, 0}, {1, 1}, {-100, -100});
    holder.gameObject().AddComponent<Canvas>();
    Child(holder.transform(), "Mark", {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 8}).gameObject().AddComponent<Image>();

    GameObject& plain = GameObject::Create("Plain", &root);
    plain.transform().SetLocalPosition(Vector3(30, 40, 0));
    Child(plain.transform(), "Under", {0, 0}, {0, 0}, {16, 16}, {5, 5}).gameObject().AddComponent<Image>();
    return s;
}

std::string Bits(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(f));
    return text;
}

// Every object under the canvas, shown or not, with where its Transform stands.
void Placements(const Transform& t, const std::string& path, std::vector<std::string>& out) {
    const Vector3 local = t.localPosition();
    const Vector3 world = t.position();
    std::string line = path + " " + Bits(local.x) + "," + Bits(local.y) + " " + Bits(world.x) + "," + Bits(world.y);
    if (const auto* rt = t.gameObject().GetComponent<RectTransform>())
        line += " size " + Bits(rt->sizeDelta().x) + "," + Bits(rt->sizeDelta().y);
    out.push_back(line);
    for (const Transform* child : t.children()) Placements(*child, path + "/" + child->gameObject().name(), out);
}

std::vector<std::string> Entries(const GraphicOrder& order) {
    std::vector<std::string> out;
    for (const GraphicOrder::Entry& e : order.entries())
        out.push_back(e.graphic->gameObject().name() + " on " + e.canvas->gameObject().name() + " rect " +
                      (e.rect ? e.rect->gameObject().name() : "-") +
                      (e.clipped ? " clip " + Bits(e.clip.xMin()) + "," + Bits(e.clip.yMin()) + "," + Bits(e.clip.xMax()) +
                                       "," + Bits(e.clip.yMax())
                                 : ""));
    return out;
}

// Every rectangle the pass reaches stands where its own fields and its parent's put it: at the anchor
// reference point in the parent's rectangle plus its anchored position, worked out here from the
// getters alone, so that no placement the pass skipped as unchanged can be stale.
void ExpectPlacedFromTheirFields(const Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* canvas = t.gameObject().GetComponent<Canvas>(); canvas && !canvas->isActiveAndEnabled()) return;
    if (const auto* rt = t.gameObject().GetComponent<RectTransform>()) {
        Vector2 reference;
        if (const RectTransform* parent = rt->parentRect()) {
            const Vector2 size = parent->size();
            const Vector2 origin(-parent->pivot().x * size.x, -parent->pivot().y * size.y);
            const Vector2 lo = origin + Vector2::Scale(size, rt->anchorMin());
            const Vector2 hi = origin + Vector2::Scale(size, rt->anchorMax());
            reference = lo + Vector2::Scale(hi - lo, rt->pivot());
        }
        const Vector3 local = t.localPosition();
        const Vector2 expected = reference + rt->anchoredPosition();
        EXPECT_NEAR(local.x, expected.x, 1e-3f) << t.gameObject().name();
        EXPECT_NEAR(local.y, expected.y, 1e-3f) << t.gameObject().name();
    }
    for (const Transform* child : t.children()) ExpectPlacedFromTheirFields(*child);
}

struct Change {
    const char* what;
    std::function<void(const Built&)> apply;
};

void Nothing(const Built&) {}

const Change kChanges[] = {
    {"the first pass", Nothing},
    {"nothing changed", Nothing},
    {"box hidden", [](const Built& s) { s.At("Stretch/Box").gameObject().SetActive(false); }},
    {"box resized while hidden", [](const Built& s) { s.RectAt("Stretch/Box").SetSizeDelta({260, 90}); }},
    {"box shown", [](const Built& s) { s.At("Stretch/Box").gameObject().SetActive(true); }},
    {"dot moved on its transform", [](const Built& s) { s.At("Stretch/Box/Inset/Dot").SetLocalPosition(Vector3(7, 9, 0)); }},
    {"inset's pivot moved", [](const Built& s) { s.RectAt("Stretch/Box/Inset").SetPivot({0, 1}); }},
    {"box's anchors moved", [](const Built& s) { s.RectAt("Stretch/Box").SetAnchors({0.5f, 0.5f}, {1, 1}); }},
    {"a row hidden", [](const Built& s) { s.At("Stretch/List/Row1").gameObject().SetActive(false); }},
    {"a row resized", [](const Built& s) { s.RectAt("Stretch/List/Row0").SetSizeDelta({50, 33}); }},
    {"a row added to the list",
     [](const Built& s) {
         Child(s.At("Stretch/List"), "Row3", {0, 0}, {0, 0}, {40, 12}).gameObject().AddComponent<Image>();
     }},
    {"the list's spacing changed", [](const Built& s) { s.At("Stretch/List").gameObject().GetComponent<LayoutGroup>()->spacing = {0, 9}; }},
    {"a row moved first", [](const Built& s) { s.At("Stretch/List/Row2").SetAsFirstSibling(); }},
    {"the dot reparented into the list", [](const Built& s) { s.At("Stretch/Box/Inset/Dot").SetParent(&s.At("Stretch/List"), false); }},
    {"the list's layout disabled", [](const Built& s) { s.At("Stretch/List").gameObject().GetComponent<LayoutGroup>()->SetEnabled(false); }},
    {"a row resized while the layout is off", [](const Built& s) { s.RectAt("Stretch/List/Row3").SetSizeDelta({70, 44}); }},
    {"the list's layout enabled", [](const Built& s) { s.At("Stretch/List").gameObject().GetComponent<LayoutGroup>()->SetEnabled(true); }},
    {"the nested canvas disabled", [](const Built& s) { s.At("Holder").gameObject().GetComponent<Canvas>()->SetEnabled(false); }},
    {"the mark moved while its canvas is off", [](const Built& s) { s.RectAt("Holder/Mark").SetAnchoredPosition({20, 0}); }},
    {"the nested canvas enabled", [](const Built& s) { s.At("Holder").gameObject().GetComponent<Canvas>()->SetEnabled(true); }},
    {"the box's image disabled", [](const Built& s) { s.At("Stretch/Box").gameObject().GetComponent<Image>()->SetEnabled(false); }},
    {"a mask added on the box", [](const Built& s) { s.At("Stretch/Box").gameObject().AddComponent<RectMask>(); }},
    {"the screen resized", [](const Built&) { engine::Screen::SetSize(1024, 500); }},
    {"the inset's rectangle destroyed, not yet freed",
     [](const Built& s) { Object::Destroy(s.RectAt("Stretch/Box/Inset")); }},
    {"destroyed things freed", [](const Built&) { World::Current().FlushDestroys(0.0); }},
    {"the box destroyed at once", [](const Built& s) { Object::DestroyImmediate(&s.At("Stretch/Box").gameObject()); }},
    {"a second root canvas below the first",
     [](const Built&) {
         auto& back = RectTransform::Create("Back");
         back.gameObject().AddComponent<Canvas>().sortingOrder = -1;
         Child(back.transform(), "Backdrop", {0, 0}, {1, 1}, {0, 0}).gameObject().AddComponent<Image>();
     }},
    {"the screen resized back", [](const Built&) { engine::Screen::SetSize(800, 600); }},
    {"nothing changed again", Nothing},
};

TEST(KeptGraphicOrder, PlacesAndListsAsAPassThatReadsEverythingAfresh) {
    ClientHarness clients{2};
    Built screens[2];
    for (int c = 0; c < 2; ++c) screens[c] = clients.On(c, BuildScreen);
    GraphicOrder keptOrder;
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        for (int c = 0; c < 2; ++c) clients.On(c, [&] { change.apply(screens[c]); });
        std::vector<std::string> kept, keptEntries, fresh, freshEntries, laidOutAgain;
        // Every other frame the kept pass only places, as it does on a headless frame.
        const bool listing = (&change - kChanges) % 2 == 0;
        clients.On(0, [&] {
            if (listing)
                keptOrder.Rebuild();
            else
                keptOrder.Place();
            Placements(screens[0].canvas->transform(), "Canvas", kept);
            keptEntries = Entries(keptOrder);
            ExpectPlacedFromTheirFields(screens[0].canvas->transform());
        });
        clients.On(1, [&] {
            GraphicOrder freshOrder;
            freshOrder.Rebuild();
            Placements(screens[1].canvas->transform(), "Canvas", fresh);
            freshEntries = Entries(freshOrder);
            // A layout applied on its own, through everything above it, finds nothing left to move.
            for (LayoutGroup* layout : screens[1].canvas->GetComponentsInChildren<LayoutGroup>())
                if (layout->isActiveAndEnabled()) layout->Apply();
            Placements(screens[1].canvas->transform(), "Canvas", laidOutAgain);
        });
        EXPECT_EQ(kept, fresh);
        if (listing)
            EXPECT_EQ(keptEntries, freshEntries);
        else
            EXPECT_TRUE(keptEntries.empty());
        EXPECT_EQ(laidOutAgain, fresh);
    }
}

// Where every object of a tree stands and how its rectangle is set, read through plain getters only (a
// read that places would mend a placement the pass left stale).
void Poses(const Transform& t, const std::string& path, std::vector<std::string>& out) {
    const Vector3 local = t.localPosition();
    const Vector3 world = t.position();
    const Vector3 scale = t.localScale();
    const Quaternion rotation = t.rotation();
    std::string line = path + (t.gameObject().activeSelf() ? "" : " (off)") + " " + Bits(local.x) + "," + Bits(local.y) +
                       " " + Bits(world.x) + "," + Bits(world.y) + " scale " + Bits(scale.x) + " turn " + Bits(rotation.x) +
                       "," + Bits(rotation.y) + "," + Bits(rotation.z) + "," + Bits(rotation.w);
    if (const auto* rt = t.gameObject().GetComponent<RectTransform>())
        line += " rect " + Bits(rt->sizeDelta().x) + "," + Bits(rt->sizeDelta().y) + " " + Bits(rt->anchorMin().x) + "," +
                Bits(rt->anchorMin().y) + "," + Bits(rt->anchorMax().x) + "," + Bits(rt->anchorMax().y) + " pivot " +
                Bits(rt->pivot().x) + "," + Bits(rt->pivot().y);
    out.push_back(line);
    for (const Transform* child : t.children()) Poses(*child, path + "/" + child->gameObject().name(), out);
}

// BuildScreen with a second root canvas under an object that is not part of the interface and moves,
// as the touch controls' canvas hangs under the object that carries it into the match.
struct Screens {
    Built first;
    Transform* carrier = nullptr;
    RectTransform* second = nullptr;
};

Screens BuildScreens() {
    Screens s;
    s.first = BuildScreen();
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.transform().SetPosition(Vector3(12, -7, 3));
    s.carrier = &carrier.transform();
    s.second = &RectTransform::Create("Second", s.carrier);
    s.second->gameObject().AddComponent<Canvas>().sortingOrder = 3;
    auto& scaler = s.second->gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(800.f, 600.f);
    auto& bar = Child(s.second->transform(), "Bar", {0, 0}, {1, 0}, {-40, 30}, {0, 20});
    auto& row = bar.gameObject().AddComponent<LayoutGroup>();
    row.arrangement = LayoutGroup::Arrangement::Horizontal;
    row.spacing = Vector2(5, 0);
    for (int i = 0; i < 3; ++i) Child(bar.transform(), "Key" + std::to_string(i), {0, 0}, {0, 0}, {30, 30}).gameObject().AddComponent<Image>();
    return s;
}

// The n-th child of a transform, counted round, if it has any.
Transform* NthChild(Transform& parent, unsigned n) {
    return parent.childCount() == 0 ? nullptr : parent.GetChild(static_cast<int>(n % parent.childCount()));
}

// A change with a number drawn for it, so that both clients make the very same one.
struct Step {
    const char* what;
    std::function<void(const Screens&, unsigned)> apply;
};

void Idle(const Screens&, unsigned) {}

const Step kSteps[] = {
    {"the screen resized",
     [](const Screens&, unsigned n) {
         const int sizes[][2] = {{800, 600}, {1280, 720}, {1024, 500}, {640, 960}};
         engine::Screen::SetSize(sizes[n % 4][0], sizes[n % 4][1]);
     }},
    {"the scaler's match changed",
     [](const Screens& s, unsigned n) {
         s.first.canvas->gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.25f * static_cast<float>(n % 5);
     }},
    {"the second scaler switched",
     [](const Screens& s, unsigned) {
         auto* scaler = s.second->gameObject().GetComponent<CanvasScaler>();
         scaler->SetEnabled(!scaler->enabled());
     }},
    {"the carrier moved", [](const Screens& s, unsigned n) { s.carrier->SetPosition(Vector3(static_cast<float>(n % 50), 4, -2)); }},
    {"the carrier turned", [](const Screens& s, unsigned n) { s.carrier->SetEulerAngles(Vector3(0, static_cast<float>(n % 90), 0)); }},
    {"the root canvas moved on its transform",
     [](const Screens& s, unsigned n) { s.first.canvas->transform().SetLocalPosition(Vector3(static_cast<float>(n % 7), 1, 0)); }},
    {"the root canvas scaled on its transform",
     [](const Screens& s, unsigned) { s.first.canvas->transform().SetLocalScale(Vector3(2, 2, 2)); }},
    {"a row switched",
     [](const Screens& s, unsigned n) {
         if (Transform* row = NthChild(s.first.At("Stretch/List"), n)) row->gameObject().SetActive(!row->gameObject().activeSelf());
     }},
    {"a row resized",
     [](const Screens& s, unsigned n) {
         if (Transform* row = NthChild(s.first.At("Stretch/List"), n))
             if (auto* rt = row->gameObject().GetComponent<RectTransform>()) rt->SetSizeDelta({50, 10.f + static_cast<float>(n % 30)});
     }},
    {"a row added",
     [](const Screens& s, unsigned n) {
         Child(s.first.At("Stretch/List"), "Added" + std::to_string(n % 100), {0, 0}, {0, 0}, {40, 12}).gameObject().AddComponent<Image>();
     }},
    {"a row destroyed",
     [](const Screens& s, unsigned n) {
         if (Transform* row = NthChild(s.first.At("Stretch/List"), n); row && s.first.At("Stretch/List").childCount() > 1)
             Object::Destroy(&row->gameObject());
     }},
    {"a row's rectangle destroyed",
     [](const Screens& s, unsigned n) {
         if (Transform* row = NthChild(s.first.At("Stretch/List"), n))
             if (auto* rt = row->gameObject().GetComponent<RectTransform>()) Object::Destroy(rt);
     }},
    {"destroyed things freed", [](const Screens&, unsigned) { World::Current().FlushDestroys(0.0); }},
    {"a row moved first",
     [](const Screens& s, unsigned n) {
         if (Transform* row = NthChild(s.first.At("Stretch/List"), n)) row->SetAsFirstSibling();
     }},
    {"the list's spacing changed",
     [](const Screens& s, unsigned n) {
         s.first.At("Stretch/List").gameObject().GetComponent<LayoutGroup>()->spacing = {0, static_cast<float>(n % 9)};
     }},
    {"the list's padding changed and applied at once",
     [](const Screens& s, unsigned n) {
         auto* layout = s.first.At("Stretch/List").gameObject().GetComponent<LayoutGroup>();
         layout->padding.top = static_cast<float>(n % 11);
         layout->Apply();
     }},
    {"the list's stretching switched",
     [](const Screens& s, unsigned) {
         auto* layout = s.first.At("Stretch/List").gameObject().GetComponent<LayoutGroup>();
         layout->stretchChildren = !layout->stretchChildren;
     }},
    {"the list's layout switched",
     [](const Screens& s, unsigned) {
         auto* layout = s.first.At("Stretch/List").gameObject().GetComponent<LayoutGroup>();
         layout->SetEnabled(!layout->enabled());
     }},
    {"the bar's arrangement changed",
     [](const Screens& s, unsigned n) {
         s.second->transform().Find("Bar")->gameObject().GetComponent<LayoutGroup>()->arrangement =
             static_cast<LayoutGroup::Arrangement>(n % 3);
     }},
    {"a key switched",
     [](const Screens& s, unsigned n) {
         if (Transform* key = NthChild(*s.second->transform().Find("Bar"), n)) key->gameObject().SetActive(!key->gameObject().activeSelf());
     }},
    {"the nested canvas switched",
     [](const Screens& s, unsigned) {
         auto* canvas = s.first.At("Holder").gameObject().GetComponent<Canvas>();
         canvas->SetEnabled(!canvas->enabled());
     }},
    {"the mark moved", [](const Screens& s, unsigned n) { s.first.RectAt("Holder/Mark").SetAnchoredPosition({static_cast<float>(n % 13), 2}); }},
    {"the dot moved on its transform",
     [](const Screens& s, unsigned n) { s.first.At("Stretch/Box/Inset/Dot").SetLocalPosition(Vector3(static_cast<float>(n % 17), 9, 0)); }},
    {"the box's pivot moved", [](const Screens& s, unsigned n) { s.first.RectAt("Stretch/Box").SetPivot({0.25f * static_cast<float>(n % 5), 1}); }},
    {"the box's anchors moved",
     [](const Screens& s, unsigned n) { s.first.RectAt("Stretch/Box").SetAnchors({0.1f * static_cast<float>(n % 6), 0.5f}, {1, 1}); }},
    {"the box switched",
     [](const Screens& s, unsigned) {
         GameObject& box = s.first.At("Stretch/Box").gameObject();
         box.SetActive(!box.activeSelf());
     }},
    {"the inset switched off and on again",
     [](const Screens& s, unsigned) {
         GameObject& inset = s.first.At("Stretch/Box/Inset").gameObject();
         inset.SetActive(!inset.activeSelf());
         inset.SetActive(!inset.activeSelf());
     }},
    {"the second canvas switched",
     [](const Screens& s, unsigned) {
         auto* canvas = s.second->gameObject().GetComponent<Canvas>();
         canvas->SetEnabled(!canvas->enabled());
     }},
};

// A headless frame only places, and most frames change nothing at all: a pass that finds a tree as it
// left it leaves it alone. Whatever it kept, after a seeded run of changes (each followed by one to three
// passes that only place, now and then by one that lists) it places every object bit for bit as new
// passes in a second client do, with the canvases there made to fit the screen afresh each time, and it
// lists the same graphics.
TEST(KeptGraphicOrder, PlacingOnlyLeavesAlikeWhatAFreshPassPlaces) {
    ClientHarness clients{2};
    Screens screens[2];
    for (int c = 0; c < 2; ++c) screens[c] = clients.On(c, BuildScreens);
    GraphicOrder keptOrder;
    std::mt19937 random(20261230);
    const Step idle{"nothing", Idle};
    for (int i = 0; i < 1000; ++i) {
        // Half the frames change nothing, so that kept trees are found as they were left now and then.
        const Step& step = random() % 2 == 0 ? idle : kSteps[random() % std::size(kSteps)];
        const unsigned n = static_cast<unsigned>(random());
        const int passes = 1 + static_cast<int>(random() % 3);
        const bool listing = random() % 6 == 0;
        SCOPED_TRACE(testing::Message() << "change " << i << ": " << step.what);
        std::vector<std::string> kept, keptEntries, fresh, freshEntries;
        clients.On(0, [&] {
            step.apply(screens[0], n);
            for (int p = 0; p < passes; ++p) keptOrder.Place();
            if (listing) keptOrder.Rebuild();
            Poses(screens[0].first.canvas->transform(), "Canvas", kept);
            Poses(*screens[0].carrier, "Carrier", kept);
            keptEntries = Entries(keptOrder);
        });
        clients.On(1, [&] {
            step.apply(screens[1], n);
            // Each pass a new one, after a step of the epoch: every canvas fits itself again from what it
            // reads now.
            for (int p = 0; p < passes; ++p) {
                World::Current().HierarchyChanged();
                GraphicOrder().Place();
            }
            World::Current().HierarchyChanged();
            GraphicOrder freshOrder;
            if (listing) freshOrder.Rebuild();
            Poses(screens[1].first.canvas->transform(), "Canvas", fresh);
            Poses(*screens[1].carrier, "Carrier", fresh);
            freshEntries = Entries(freshOrder);
        });
        ASSERT_EQ(kept, fresh);
        ASSERT_EQ(keptEntries, freshEntries);
    }
}

}  // namespace kept
