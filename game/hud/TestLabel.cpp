/*
 * Adds a fixed black label to this object's anchor once, on waking, and does nothing if the anchor
 * or the label system is absent.
 */
#include "game/hud/TestLabel.h"

#include "engine/core/GameObject.h"
#include "game/hud/LabelAnchor.h"
#include "game/hud/LabelSystem.h"

namespace torvex {

void TestLabel::Awake() {
    auto* anchor = GetComponent<LabelAnchor>();
    auto* labels = engine::Object::FindObjectOfType<LabelSystem>();
    if (!anchor || !labels) return;
    labels->AddLabel(*anchor);
    labels->RefreshLabel(*anchor, kText, engine::Color(0.f, 0.f, 0.f, 1.f), hideBehindWalls);
}

}  // namespace torvex
