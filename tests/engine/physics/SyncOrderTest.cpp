#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;
using torvex::test::MakeFloor;
using torvex::test::MakeWalker;

namespace {

constexpr int kLayers[] = {0, 8, 9, 10};
constexpr int kWalkerLayer = 11;   // never in a ray's mask: the plain answer below knows boxes only

// Where a ray enters a box, from the transform alone: the answer every placement must agree with.
bool PlainRayBox(const BoxCollider& box, const Vector3& origin, const Vector3& dir, float length, float& t) {
    const Transform& tr = box.transform();
    const Vector3 o = tr.InverseTransformPoint(origin) - box.center();
    const Vector3 d = tr.InverseTransformDirection(dir);
    const Vector3 h = box.size() * 0.5f;
    float enter = 0.f, exit = length;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit || enter <= 0.f) return false;
    t = enter;
    return true;
}

struct PlainHit {
    const BoxCollider* box = nullptr;
    float distance = 0.f;
    bool ambiguous = false;   // a second box within a hair: either answer is right
};

PlainHit PlainRaycast(const std::vector<BoxCollider*>& boxes, const Vector3& origin, const Vector3& dir, float length,
                      int mask, bool triggers) {
    PlainHit best;
    float second = length * 2.f;
    for (const BoxCollider* box : boxes) {
        if (!box->isActiveAndEnabled() || (mask & LayerMask::Bit(box->gameObject().layer())) == 0) continue;
        if (box->isTrigger() && !triggers) continue;
        float t;
        if (!PlainRayBox(*box, origin, dir, length, t)) continue;
        if (!best.box || t < best.distance) {
            if (best.box) second = best.distance;
            best.box = box;
            best.distance = t;
        } else {
            second = std::min(second, t);
        }
    }
    best.ambiguous = best.box && second - best.distance < 1e-3f;
    return best;
}

}  // namespace

// Syncs that pass over unmoved colliders without reading them must still place every collider a query can
// meet where its transform says: a seeded run of moves, poses, reparenting, layer and trigger changes,
// enabling and activation, controller moves and reads that compose a pose between syncs, with every ray
// (its mask and trigger policy drawn too) answered as the plain test against each transform answers it.
TEST(SyncOrder, EveryRayAgreesWithThePlainAnswerThroughASeededRunOfChanges) {
    ClientHarness clients{1};
    std::mt19937 rng(20261230u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto place = [&] { return Vector3(uniform(-10.f, 10.f), uniform(0.f, 5.f), uniform(-10.f, 10.f)); };

    std::vector<BoxCollider*> boxes;
    std::vector<Transform*> roots, parts;
    for (int i = 0; i < 16; ++i) {   // the map: boxes that mostly stay
        BoxCollider& box = MakeBox("Static" + std::to_string(i), place(), {uniform(0.3f, 2.f), uniform(0.3f, 2.f), uniform(0.3f, 2.f)},
                                   kLayers[pick(4)], {0.f, uniform(0.f, 90.f), 0.f});
        boxes.push_back(&box);
        roots.push_back(&box.transform());
    }
    auto addPart = [&](Transform& parent, const std::string& name, bool withBox) {
        auto& go = GameObject::Create(name, &parent);
        go.SetLayer(kLayers[pick(4)]);
        go.transform().SetLocalPosition({uniform(-0.5f, 0.5f), uniform(0.2f, 0.6f), uniform(-0.5f, 0.5f)});
        parts.push_back(&go.transform());
        if (withBox) {
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize({uniform(0.2f, 0.6f), uniform(0.2f, 0.6f), uniform(0.2f, 0.6f)});
            box.SetCenter({0.f, uniform(-0.2f, 0.2f), 0.f});
            boxes.push_back(&box);
        }
        return &go.transform();
    };
    for (int f = 0; f < 4; ++f) {   // figures: chains of bones, hit boxes on most of them
        auto& figure = GameObject::Create("Figure" + std::to_string(f));
        figure.transform().SetPosition(place());
        roots.push_back(&figure.transform());
        Transform* bone = &figure.transform();
        for (int b = 0; b < 4; ++b) bone = addPart(*bone, "Bone" + std::to_string(f) + "_" + std::to_string(b), b != 1);
    }
    CharacterController& walker = MakeWalker({0.f, 6.f, 0.f});
    walker.gameObject().SetLayer(kWalkerLayer);
    for (int b = 0; b < 2; ++b) addPart(walker.transform(), "WalkerPart" + std::to_string(b), true);
    clients.Step();

    int rays = 0, hits = 0;
    for (int step = 0; step < 400; ++step) {
        const int changes = 1 + static_cast<int>(pick(3));
        for (int c = 0; c < changes; ++c) {
            switch (pick(9)) {
                case 0: roots[pick(roots.size())]->SetPositionAndRotation(place(), Quaternion::Euler(0.f, uniform(0.f, 360.f), 0.f)); break;
                case 1: parts[pick(parts.size())]->SetLocalPositionAndRotation(
                            {uniform(-0.5f, 0.5f), uniform(0.2f, 0.6f), uniform(-0.5f, 0.5f)},
                            Quaternion::Euler(uniform(-60.f, 60.f), uniform(0.f, 360.f), uniform(-60.f, 60.f)));
                        break;
                case 2: {
                    Transform* part = parts[pick(parts.size())];
                    Transform* to = pick(2) ? roots[pick(roots.size())] : parts[pick(parts.size())];
                    part->SetParent(to, pick(2) == 0);
                    break;
                }
                case 3: boxes[pick(boxes.size())]->gameObject().SetLayer(kLayers[pick(4)]); break;
                case 4: {
                    BoxCollider* box = boxes[pick(boxes.size())];
                    box->SetEnabled(!box->enabled());
                    break;
                }
                case 5: {
                    BoxCollider* box = boxes[pick(boxes.size())];
                    box->SetIsTrigger(!box->isTrigger());
                    break;
                }
                case 6: {
                    GameObject& go = parts[pick(parts.size())]->gameObject();
                    go.SetActive(!go.activeSelf());
                    break;
                }
                case 7: (void)parts[pick(parts.size())]->position(); break;   // composes the pose between syncs
                case 8: walker.Move({uniform(-0.3f, 0.3f), uniform(-0.2f, 0.1f), uniform(-0.3f, 0.3f)}); break;
            }
        }
        switch (pick(4)) {
            case 0: clients.Step(); break;
            case 1: Physics::SyncTransforms(); break;
            default: break;   // the rays themselves must see the changes
        }
        for (int r = 0; r < 4; ++r) {
            int mask = 0;
            for (int layer : kLayers)
                if (pick(2)) mask |= LayerMask::Bit(layer);
            if (pick(4) == 0) mask = ~LayerMask::Bit(kWalkerLayer);
            const bool triggers = pick(2) == 0;
            // Down at or near a box, wherever it is now, from well above everything.
            const BoxCollider& aim = *boxes[pick(boxes.size())];
            const Vector3 target = aim.transform().TransformPoint(aim.center()) +
                                   Vector3(uniform(-0.4f, 0.4f), 0.f, uniform(-0.4f, 0.4f));
            const Vector3 origin = target + Vector3(uniform(-3.f, 3.f), 30.f, uniform(-3.f, 3.f));
            const Vector3 dir = (target - origin).normalized();
            const PlainHit want = PlainRaycast(boxes, origin, dir, 60.f, mask, triggers);
            if (want.ambiguous) continue;
            RaycastHit hit;
            const bool got = Physics::Raycast(origin, dir, hit, 60.f, mask,
                                              triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
            ++rays;
            const std::string what = "step " + std::to_string(step) + " ray " + std::to_string(r);
            ASSERT_EQ(got, want.box != nullptr) << what;
            if (!got) continue;
            ++hits;
            ASSERT_EQ(hit.collider, want.box) << what;
            ASSERT_NEAR(hit.distance, want.distance, 1e-3f) << what;
        }
    }
    EXPECT_GT(hits, rays / 6);   // the run is not all misses
}

namespace {
class TriggerCount final : public Behaviour, public ITriggerReceiver {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};
}  // namespace

// The step finds its triggers from what it keeps of each collider: a volume made solid stops being heard,
// one made a trigger again (or re-enabled) is heard again, each change seen at the next step.
TEST(SyncOrder, TheStepHearsAVolumeExactlyWhileItIsAnEnabledTrigger) {
    ClientHarness clients{1};
    MakeFloor();
    BoxCollider& volume = MakeBox("Volume", {0.f, 1.f, 0.f}, {4.f, 2.f, 4.f});
    volume.SetIsTrigger(true);
    auto& log = volume.gameObject().AddComponent<TriggerCount>();
    CharacterController& walker = MakeWalker({0.f, 0.05f, 0.f});
    walker.Move({0.f, -0.01f, 0.f});
    clients.Run(3);
    ASSERT_EQ(log.enters, 1);
    struct Change {
        const char* what;
        bool trigger, enabled;
        int enters, exits;   // in all, after the change
    };
    const Change changes[] = {
        {"made solid", false, true, 1, 1},
        {"a trigger again", true, true, 2, 1},
        {"disabled", true, false, 2, 1},
        {"enabled", true, true, 3, 1},
        {"made solid again", false, true, 3, 2},
    };
    for (const Change& c : changes) {
        volume.SetIsTrigger(c.trigger);
        volume.SetEnabled(c.enabled);
        clients.Run(3);
        EXPECT_EQ(log.enters, c.enters) << c.what;
        EXPECT_EQ(log.exits, c.exits) << c.what;
    }
}
