/*
 * Builds the armoury window, its opening button and the stage for the weapon preview. One
 * WeaponSelection on the window's panel is the hub: its fields receive the labels, bars, preview
 * objects and purchase buttons made here, and the controls carry a pointer back to it with the
 * action they stand for. The rating models come first, then the window's contents, then the stage,
 * and last the panel is switched off. Opening and closing bypass the hub, as those two buttons
 * switch the panel object itself.
 */
#include "game/scenes/ArmouryBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/foundation/DisableObjectOnClick.h"
#include "game/foundation/ShowGameObjectOnClick.h"
#include "game/frontend/ArmouryButton.h"
#include "game/frontend/Money.h"
#include "game/frontend/WeaponSelection.h"
#include "game/scenes/FirstPersonModelData.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Action = ArmouryButton::Action;

namespace {

const Color kButtonColor(0.2f, 0.35f, 0.55f, 1.f);
const Color kBuyColor(0.85f, 0.45f, 0.1f, 1.f);
const Color kRentColor(0.2f, 0.55f, 0.3f, 1.f);
// The preview's box is grown from the world origin, so the model is shown there; the preview's camera
// sees only the layer of the model.
const Vector3 kStage(0.f, 0.f, 0.f);
constexpr float kCameraDistance = 3.f;
constexpr float kCameraFieldOfView = 30.f;

// Gives a captioned panel an ArmouryButton holding the hub and one action, so a new control needs
// no new class. The object is returned for callers that must hand it to the hub; the tabs and
// arrows ignore it.
engine::GameObject& Control(engine::ui::RectTransform& parent, const char* name, const char* caption, Vector2 anchor,
                            Vector2 position, Vector2 size, Color color, WeaponSelection& armoury, Action action) {
    auto& go = SceneWidgets::Panel(parent, name, caption, anchor, position, size, color);
    auto& button = go.AddComponent<ArmouryButton>();
    button._armoury = &armoury;
    button._action = action;
    return go;
}

// A rating's caption and its bar of 0 to 1, which shows the value and takes no touch.
engine::ui::Slider& Rating(engine::ui::RectTransform& window, const char* caption, int row) {
    // Rows run downwards in steps of 52: row 0 is at 150 and row 5 at -110. The caption sits 16
    // above that height and the bar 8 below, so row 0 has them at 166 and 142.
    const float y = 150.f - 52.f * static_cast<float>(row);
    auto& label = SceneWidgets::Label(window, std::string(caption) + "Label", caption, Vector2(0.5f, 0.5f),
                                      Vector2(330.f, y + 16.f), Vector2(320.f, 24.f), 20);
    label.alignment = engine::ui::TextAnchor::MiddleLeft;
    auto& bar = SceneWidgets::Slider(window, std::string(caption) + "Bar", Vector2(0.5f, 0.5f), Vector2(330.f, y - 8.f),
                                     Vector2(320.f, 18.f), Vector2(0.f, 1.f));
    bar.SetInteractable(false);
    // This relies on the slider's own object carrying an Image. The handle below is optional and
    // is hidden when there is one, since nothing here can be dragged.
    bar.gameObject().GetComponent<engine::ui::Image>()->raycastTarget = false;
    if (auto* handle = bar.handleRect.get()) handle->gameObject().SetActive(false);
    return bar;
}

// The preview parent, camera and light are created in the scene and not under the panel, so
// switching the panel off does not deactivate them. The hub must exist already, because it
// receives the parent here.
void BuildStage(engine::Scene& scene, WeaponSelection& armoury) {
    auto& parent = scene.CreateObject(ArmouryBuilder::kPreviewParent);
    parent.transform().SetPosition(kStage);
    armoury.PreviewModelParent = &parent.transform();

    auto& cameraObject = scene.CreateObject(ArmouryBuilder::kPreviewCamera);
    // The camera stands at z = -3 with its default rotation, straight in front of a model at the
    // origin.
    cameraObject.transform().SetPosition(kStage - Vector3(0.f, 0.f, kCameraDistance));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Clearing only depth keeps the colours already drawn, so the preview's backing panel stays
    // visible behind the model.
    camera.clearFlags = engine::CameraClearFlags::Depth;
    camera.fieldOfView = kCameraFieldOfView;
    // A model left on another layer would not be drawn here, so whatever is put under the preview
    // parent has to be on "UI".
    camera.cullingMask = engine::LayerMask::Bit(engine::LayerMask::NameToLayer("UI"));
    // Shares its constant with the armoury's canvas, so moving the canvas in the drawing order
    // takes the preview along.
    camera.drawOverCanvasOrder = ArmouryBuilder::kSortingOrder;

    auto& light = scene.CreateObject("ArmouryLight");
    light.transform().SetRotation(engine::Quaternion::Euler(40.f, -30.f, 0.f));
    light.AddComponent<engine::Light>().intensity = 1.5f;
}

// The fire-rate and reload ratings are worked out from the weapons' first-person clips, which the main
// screen otherwise lacks: one model per weapon with its clips alone, which hides itself as it wakes.
// Built before the first rating is asked for, so that the ratings' bests include every weapon's timings.
void BuildRatingModels(engine::Scene& scene) {
    auto& holder = scene.CreateObject("ArmouryRatingModels");
    for (const auto& data : FirstPersonModelData::LoadAll()) {
        auto& go = scene.CreateObject("Rating_" + std::string(WeaponIdName(data->weaponId)));
        go.transform().SetParent(&holder.transform(), false);
        auto& player = go.AddComponent<engine::ClipPlayer>();
        // The clips are made from a length and filed under their names, with no animation content
        // added, because only their timing is wanted.
        for (const auto& clip : data->clips) player.AddClip(engine::AnimationClip::Create(clip.length), clip.name);
        // Added last, when the clip player already holds the weapon's clips.
        go.AddComponent<FpsWeaponModel>()._weaponId = data->weaponId;
    }
}

}  // namespace

void ArmouryBuilder::Build(engine::Scene& scene, engine::ui::RectTransform& mainCanvas) {
    BuildRatingModels(scene);
    auto& canvas = SceneWidgets::RootCanvas(scene, kCanvas, kSortingOrder);
    // The dark cover takes every touch, so nothing of the main screen reacts while the armoury is open.
    auto& panel = SceneWidgets::Fill(canvas, kPanel);
    panel.gameObject().AddComponent<engine::ui::Image>().color = Color(0.05f, 0.06f, 0.09f, 1.f);
    // Sitting on the panel, the component becomes inactive together with the window.
    auto& armoury = panel.gameObject().AddComponent<WeaponSelection>();
    armoury.Money = engine::Resources::Load<Money>(Money::kResourcePath);

    SceneWidgets::Label(panel, "Title", "ARMOURY", Vector2(0.5f, 1.f), Vector2(0.f, -20.f), Vector2(600.f, 60.f), 44);
    auto& money = SceneWidgets::Label(panel, kMoneyText, "", Vector2(1.f, 1.f), Vector2(-40.f, -30.f), Vector2(300.f, 40.f), 28);
    money.alignment = engine::ui::TextAnchor::MiddleRight;
    armoury.MoneyText = &money;

    // The tabs are 280 wide and 300 apart, which leaves gaps of 20. A further tab needs a row here
    // and an action for it.
    const struct {
        const char* name;
        const char* caption;
        Action action;
        float x;
    } tabs[] = {{kPrimaryTab, "PRIMARY", Action::SelectPrimary, -300.f},
                {kSecondaryTab, "SECONDARY", Action::SelectSecondary, 0.f},
                {kSniperTab, "SNIPER", Action::SelectSniper, 300.f}};
    for (const auto& tab : tabs)
        Control(panel, tab.name, tab.caption, Vector2(0.5f, 1.f), Vector2(tab.x, -100.f), Vector2(280.f, 56.f), kButtonColor,
                armoury, tab.action);

    armoury.WeaponNameText = &SceneWidgets::Label(panel, kWeaponNameText, "", Vector2(0.5f, 0.5f), Vector2(-250.f, 150.f),
                                                  Vector2(560.f, 44.f), 34);
    auto& preview = SceneWidgets::Place(panel, kPreviewPanel, Vector2(0.5f, 0.5f), Vector2(-250.f, -10.f), Vector2(440.f, 240.f));
    auto& previewBack = preview.gameObject().AddComponent<engine::ui::Image>();
    previewBack.color = Color(0.12f, 0.14f, 0.2f, 1.f);
    // Touches pass through the backing to the panel's own cover, which still keeps them from the
    // main screen.
    previewBack.raycastTarget = false;
    armoury.PreviewPanel = &preview;
    // The arrows lie 280 to either side of the preview's x of -250, at -530 and 30; moving the
    // preview means moving both.
    Control(panel, kPrevButton, "<", Vector2(0.5f, 0.5f), Vector2(-530.f, -10.f), Vector2(80.f, 120.f), kButtonColor, armoury,
            Action::Prev);
    Control(panel, kNextButton, ">", Vector2(0.5f, 0.5f), Vector2(30.f, -10.f), Vector2(80.f, 120.f), kButtonColor, armoury,
            Action::Next);
    armoury.StatusText = &SceneWidgets::Label(panel, kStatusText, "", Vector2(0.5f, 0.5f), Vector2(-250.f, -165.f),
                                              Vector2(560.f, 40.f), 28);

    // The last argument is the row, so each bar needs its own number or two would be drawn on top
    // of each other.
    armoury.AccuracySlider = &Rating(panel, "ACCURACY", 0);
    armoury.RangeSlider = &Rating(panel, "RANGE", 1);
    armoury.FireRateSlider = &Rating(panel, "FIRE RATE", 2);
    armoury.MagazineCapacitySlider = &Rating(panel, "MAGAZINE", 3);
    armoury.ReloadSpeedSlider = &Rating(panel, "RELOAD SPEED", 4);
    armoury.DamageSlider = &Rating(panel, "DAMAGE", 5);

    // These three button objects are handed to the hub, unlike the tabs and arrows, which are tied
    // to it by their actions alone. They stand 280 apart, at -250, 30 and 310.
    armoury.PurchaseButton = &Control(panel, kPurchaseButton, "BUY", Vector2(0.5f, 0.f), Vector2(-250.f, 40.f),
                                      Vector2(240.f, 64.f), kBuyColor, armoury, Action::Purchase);
    armoury.EquipButton = &Control(panel, kEquipButton, "EQUIP", Vector2(0.5f, 0.f), Vector2(30.f, 40.f), Vector2(240.f, 64.f),
                                   kButtonColor, armoury, Action::Equip);
    armoury.RentButton = &Control(panel, kRentButton, "RENT 30 MIN (AD)", Vector2(0.5f, 0.f), Vector2(310.f, 40.f),
                                  Vector2(280.f, 64.f), kRentColor, armoury, Action::Rent);
    auto& back = SceneWidgets::Panel(panel, kBackButton, "BACK", Vector2(0.f, 0.f), Vector2(40.f, 40.f), Vector2(200.f, 64.f),
                                     kButtonColor);
    // Made with Panel and not Control, so it carries no armoury action and simply switches the
    // window's object off.
    back.AddComponent<DisableObjectOnClick>()._go = &panel.gameObject();

    BuildStage(scene, armoury);
    // The controls are all children of the panel, so this one switch starts the whole window
    // closed.
    panel.gameObject().SetActive(false);

    // The opener belongs to the main canvas. Under the panel it would be inactive along with it,
    // and nothing could open the window again.
    auto& open = SceneWidgets::Panel(mainCanvas, kOpenButton, "ARMOURY", Vector2(1.f, 0.f), Vector2(-40.f, 384.f),
                                     Vector2(260.f, 64.f), kButtonColor);
    open.AddComponent<ShowGameObjectOnClick>()._go = &panel.gameObject();
}

}  // namespace torvex
