/*
 * Builds three mirrored copies of a map quarter from its template, after destroying those of an
 * earlier build. Each copy takes its offset and mirroring from one row of a table; the copies
 * moved along z also get their lights tilted the other way and their spawn points handed to Beta.
 * Parts whose selector excludes the copy are removed last. The names of the copies are all that
 * ties a build to the next clearing, so any other object with such a name is destroyed too.
 */
#include "game/match/QuadrantBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/match/QuadrantSelector.h"
#include "game/match/SpawnPoint.h"

namespace torvex {
namespace {

using engine::Vector3;

// Which offsets a copy takes and the local scale that mirrors it; -1 reverses that axis.
struct Copy {
    bool moveX, moveZ;
    Vector3 scale;
};
// q1, q2, q3; the copies moved along z hold the other half of the map.
constexpr Copy kCopies[] = {{true, false, {-1.f, 1.f, 1.f}}, {false, true, {1.f, 1.f, -1.f}}, {true, true, {-1.f, 1.f, -1.f}}};

// The copy number is the index into kCopies: 0 asks q1, 1 asks q2, 2 asks q3.
bool Keeps(const QuadrantSelector& selector, int copy) {
    return copy == 0 ? selector.q1 : copy == 1 ? selector.q2 : selector.q3;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the searched text
    // is not replaced again. An empty `from` would never end the loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void QuadrantBuilder::ClearQuadrants() {
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(true)) {
        engine::GameObject& go = t->gameObject();
        // The list was taken before the first Destroy, so it can hold objects destroyed earlier in
        // this loop.
        if (go.destroyed()) continue;
        for (const char* name : kCopyNames)
            if (go.name() == name) engine::Object::Destroy(&go);
    }
}

void QuadrantBuilder::BuildQuadrants() {
    // Runs before the check below, so a build that then stops has still removed the old copies.
    ClearQuadrants();
    if (!obj || !engine::Templates::Has(objTemplate)) {
        engine::Log::Error("QuadrantBuilder \"" + gameObject().name() + "\" has no quarter or no template \"" + objTemplate +
                           "\" to copy");
        return;
    }
    for (int copy = 0; copy < 3; ++copy) BuildCopy(copy);
}

void QuadrantBuilder::BuildCopy(int copy) {
    const Copy& how = kCopies[copy];
    engine::Transform& quarter = obj->transform();
    // With offsets 40 and 60 and the quarter at (10, 0, 5), the copies stand at (50, 0, 5), (10,
    // 0, 65) and (50, 0, 65).
    const Vector3 position = quarter.position() + Vector3(how.moveX ? offsetX : 0.f, 0.f, how.moveZ ? offsetZ : 0.f);
    engine::GameObject& made = engine::Instantiate(objTemplate, position, quarter.rotation(), quarter.parent());
    made.SetName(kCopyNames[copy]);
    // Replaces the scale instead of multiplying it, so a scale on the template's root is not kept.
    made.transform().SetLocalScale(how.scale);

    if (how.moveZ) {
        for (engine::Light* light : made.GetComponentsInChildren<engine::Light>(true)) {
            const Vector3 e = light->transform().localEulerAngles();
            // An x angle of 50 becomes -50; the other two angles stay.
            light->transform().SetLocalEulerAngles(Vector3(-e.x, e.y, e.z));
        }
        for (SpawnPoint* point : made.GetComponentsInChildren<SpawnPoint>(true)) {
            point->_team = Team::Beta;
            std::string name = point->gameObject().name();
            ReplaceAll(name, "Alpha", "Beta");
            point->gameObject().SetName(name);
            engine::Transform& t = point->transform();
            // A half turn about the vertical axis: a point with a yaw of 90 degrees ends at 270.
            t.SetRotation(engine::Quaternion::Euler(0.f, 180.f, 0.f) * t.rotation());
        }
    }
    // The whole object that carries the selector goes, not just the marker.
    for (QuadrantSelector* selector : made.GetComponentsInChildren<QuadrantSelector>(true))
        if (!Keeps(*selector, copy)) engine::Object::Destroy(&selector->gameObject());
}

}  // namespace torvex
