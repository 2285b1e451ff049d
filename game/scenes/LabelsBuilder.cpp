#include "game/scenes/LabelsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEventOf.h"
#include "game/hud/EnemyIndicatorsManager.h"
#include "game/hud/LabelSystem.h"
#include "game/match/PlayerEventsListener.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Vector2 kLabelSize(240.f, 40.f);
const Vector2 kMarkerSize(14.f, 8.f);
const Vector2 kRadarSize(64.f, 64.f);

// Bottom-centre pivot on a bottom-left anchor: the label's anchored position is the screen point it
// stands on, so the name sits above the pawn's head.
void BuildLabel(GameObject& go) {
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(Vector2(0.f, 0.f), Vector2(0.f, 0.f));
    rect.SetPivot(Vector2(0.5f, 0.f));
    rect.SetSizeDelta(kLabelSize);
    auto& name = SceneWidgets::Label(rect, "Name", "", Vector2(0.5f, 1.f), Vector2(0.f, 0.f),
                                     Vector2(kLabelSize.x, kLabelSize.y - kMarkerSize.y - 4.f), 22);
    name.supportRichText = false;
    auto& marker = SceneWidgets::Place(rect, "Marker", Vector2(0.5f, 0.f), Vector2(0.f, 0.f), kMarkerSize)
                       .gameObject()
                       .AddComponent<engine::ui::Image>();
    marker.raycastTarget = false;
}

LabelSystem& BuildLabels(RectTransform& canvas) {
    auto& labels = SceneWidgets::Fill(canvas, LabelsBuilder::kLabels);
    GameObject& label = engine::ui::Prototype::Make(LabelsBuilder::kLabelTemplate, &labels.transform(), BuildLabel);
    label.SetActive(false);
    auto& system = labels.gameObject().AddComponent<LabelSystem>();
    system._labelTemplate = engine::Handle<RectTransform>(label.GetComponent<RectTransform>());
    return system;
}

// Left edge, above the stick: a dim square, the fill sweeping over it and the caption while the radar runs.
engine::ui::Image& BuildRadarIcon(RectTransform& canvas) {
    auto& back = SceneWidgets::Place(canvas, "RadarBack", Vector2(0.f, 1.f), Vector2(24.f, -200.f), kRadarSize);
    auto& backImage = back.gameObject().AddComponent<engine::ui::Image>();
    backImage.color = Color(0.05f, 0.07f, 0.1f, 0.55f);
    backImage.raycastTarget = false;
    auto& fill = SceneWidgets::Fill(back, LabelsBuilder::kRadarIcon);
    auto& icon = fill.gameObject().AddComponent<engine::ui::Image>();
    icon.color = Color(1.f, 0.3f, 0.25f, 0.85f);
    icon.type = engine::ui::Image::Type::Filled;
    icon.fillMethod = engine::ui::Image::FillMethod::Radial360;
    icon.fillOrigin = 2;   // drains from the top, as a clock runs
    icon.raycastTarget = false;
    SceneWidgets::Label(fill, "RadarText", "RADAR", Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), kRadarSize, 16);
    return icon;
}

}  // namespace

void LabelsBuilder::Build(engine::Scene& scene) {
    auto& canvas = SceneWidgets::RootCanvas(scene, kCanvas, kSortingOrder);
    LabelSystem& labels = BuildLabels(canvas);
    engine::ui::Image& icon = BuildRadarIcon(canvas);

    // The radar hears the local player's kills through a relay of its own; the relay collects its
    // handlers when it wakes, so it comes after the radar.
    auto& radar = scene.CreateObject(kRadar);
    auto& manager = radar.AddComponent<EnemyIndicatorsManager>();
    manager._labelSystem = engine::Handle<LabelSystem>(&labels);
    manager._icon = engine::Handle<engine::ui::Image>(&icon);
    radar.AddComponent<PlayerEventsListener>()._frag = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerFrag);
}

}  // namespace torvex
