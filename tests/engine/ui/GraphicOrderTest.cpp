#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

}  // namespace kept
