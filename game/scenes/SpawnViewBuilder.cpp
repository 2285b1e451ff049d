/*
 * Builds the buying screen shown before a spawn and fills in a SpawnView with pointers to its
 * widgets, the prices and the shared Money asset. The widgets hold no buying logic: the view
 * component on the screen's own object is what they are connected to. Weapon lines are not built
 * one by one; a single hidden line serves as the template for them. Some children are found by
 * name or by order, so names and the order of creation inside buttons and lines are part of the
 * contract.
 */
#include "game/scenes/SpawnViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/Money.h"
#include "game/hud/SpawnView.h"
#include "game/hud/WeaponLoadoutManager.h"
#include "game/hud/WeaponLoadoutUI.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

const Vector2 kTop(0.5f, 1.f);
const Color kPanelColor(0.12f, 0.15f, 0.2f, 0.95f);
const Color kLineColor(0.1f, 0.12f, 0.16f, 0.95f);
const Color kPagingColor(0.2f, 0.35f, 0.55f, 1.f);
const Color kCoinColor(1.f, 0.84f, 0.2f, 1.f);
// The extras are placed 250 apart, from -375 to 375, so a width of 230 leaves 20 between
// neighbours.
const Vector2 kExtraSize(230.f, 100.f);
// Both the size of a weapon line and the cell size of the grid that holds the lines. The grid's
// area in Build is measured for it, so a change here needs a new size there.
const Vector2 kLineCell(280.f, 52.f);
const Vector2 kLineButtonSize(110.f, 40.f);

Button& PressablePanel(RectTransform& parent, const char* name, const char* caption, Vector2 anchor, Vector2 position,
                       Vector2 size, Color color) {
    // The panel alone gives the image and caption; the Button added here is what the view can hold
    // and react to. It belongs to the panel's object, so the reference lives only as long as that
    // object.
    return SceneWidgets::Panel(parent, name, caption, anchor, position, size, color).AddComponent<Button>();
}

// The label comes first among the button's texts: the view reads its template from the first one.
Button& ExtraButton(RectTransform& parent, const char* name, const char* label, float x) {
    auto& rect = SceneWidgets::Place(parent, name, kTop, Vector2(x, -140.f), kExtraSize);
    rect.gameObject().AddComponent<engine::ui::Image>();
    auto& button = rect.gameObject().AddComponent<Button>();
    auto& caption = SceneWidgets::Label(rect, "Caption", label, Vector2(0.5f, 1.f), Vector2(0.f, -8.f),
                                        Vector2(kExtraSize.x, 64.f), 24);
    caption.color = Color(0.05f, 0.05f, 0.08f, 1.f);
    // The object takes its name from SpawnView's own constant, so the view and the builder cannot
    // disagree about it. It comes second, after the caption, and starts hidden.
    auto& warning = SceneWidgets::Label(rect, SpawnView::kNotEnoughCoins, "NOT ENOUGH COINS", Vector2(0.5f, 0.f),
                                        Vector2(0.f, 6.f), Vector2(kExtraSize.x, 22.f), 16);
    warning.color = Color(1.f, 1.f, 1.f, 1.f);
    warning.gameObject().SetActive(false);
    return button;
}

// One weapon line: its name first, then the icon, then the buy button with its price.
void BuildWeaponLine(GameObject& go) {
    auto& rect = go.AddComponent<RectTransform>();
    // Only the size is set, since the grid decides where a line goes.
    rect.SetSizeDelta(kLineCell);
    go.AddComponent<engine::ui::Image>().color = kLineColor;
    // The name takes what the icon and the button leave: 280 - 52 - 110 - 8 = 110. It runs from
    // 52, just past the icon's end at 46, to 162, and the buy button begins at 280 - 6 - 110 =
    // 164.
    auto& name = SceneWidgets::Label(rect, "Name", "", Vector2(0.f, 0.5f), Vector2(52.f, 0.f),
                                     Vector2(kLineCell.x - 52.f - kLineButtonSize.x - 8.f, kLineCell.y), 20);
    name.alignment = engine::ui::TextAnchor::MiddleLeft;
    auto& icon = SceneWidgets::Place(rect, SpawnView::kIconChild, Vector2(0.f, 0.5f), Vector2(6.f, 0.f), Vector2(40.f, 40.f));
    auto& iconImage = icon.gameObject().AddComponent<engine::ui::Image>();
    iconImage.color = Color(0.8f, 0.8f, 0.85f, 1.f);
    // The icon is for show only and must not catch presses.
    iconImage.raycastTarget = false;
    auto& buy = SceneWidgets::Panel(rect, SpawnViewBuilder::kLineBuyButton, "", Vector2(1.f, 0.5f), Vector2(-6.f, 0.f),
                                    kLineButtonSize, Color::white);
    // The text is used without a null check, so this relies on the panel having a text child even
    // though its caption is empty.
    buy.GetComponentInChildren<Text>()->color = Color(0.05f, 0.05f, 0.08f, 1.f);
    buy.GetComponentInChildren<Text>()->fontSize = 18;
    auto& button = buy.AddComponent<Button>();
    button.colors.highlightedColor = Color(0.55f, 0.85f, 0.55f, 1.f);   // the colour of an owned weapon
}

}  // namespace

SpawnView& SpawnViewBuilder::Build(RectTransform& screen) {
    GameObject& root = screen.gameObject();
    // Before the view, so that it has woken (and read "Classes") when the view first looks for it.
    root.AddComponent<WeaponLoadoutManager>();
    // The fields below are set only after AddComponent has returned, so nothing the view does
    // while it is being added can count on them.
    auto& view = root.AddComponent<SpawnView>();
    view._KevlarPrice = kKevlarPrice;
    view._GrenadesPrice = kGrenadesPrice;
    view._SpeedPrice = kSpeedPrice;
    view._radarPrice = kRadarPrice;
    view._money = engine::Resources::Load<Money>(Money::kResourcePath);

    auto& coins = SceneWidgets::Label(screen, kCoinsText, "", Vector2(1.f, 1.f), Vector2(-30.f, -30.f), Vector2(320.f, 50.f), 32);
    coins.alignment = engine::ui::TextAnchor::MiddleRight;
    coins.color = kCoinColor;
    view._myMoneyText = &coins;

    // The loadout's name sits on the panel that slides; the paging buttons stay where they are.
    auto& panel = SceneWidgets::Place(screen, kLoadoutPanel, kTop, Vector2(0.f, -40.f), Vector2(460.f, 70.f));
    panel.gameObject().AddComponent<engine::ui::Image>().color = kPanelColor;
    panel.gameObject().AddComponent<WeaponLoadoutUI>();
    view._loadoutNameText = &SceneWidgets::Label(panel, kLoadoutName, "", Vector2(0.5f, 0.5f), Vector2(0.f, 0.f),
                                                 Vector2(440.f, 60.f), 34);
    view._descriptionPanel = &panel;
    // Children of the screen and not of the panel, which keeps them still. Their inner edges lie
    // 300 - 40 = 260 from the centre and the panel's edge at 230, so 30 stays free on either side.
    view._prevButton = &PressablePanel(screen, kPrevButton, "<", kTop, Vector2(-300.f, -40.f), Vector2(80.f, 70.f), kPagingColor);
    view._nextButton = &PressablePanel(screen, kNextButton, ">", kTop, Vector2(300.f, -40.f), Vector2(80.f, 70.f), kPagingColor);

    // These captions are templates and not final texts, so the #0 in the second line has to stay.
    view._kevlarButton = &ExtraButton(screen, kKevlarButton, "KEVLAR\n#0", -375.f);
    view._grenadesButton = &ExtraButton(screen, kGrenadesButton, "GRENADES\n#0", -125.f);
    view._radarButton = &ExtraButton(screen, kRadarButton, "RADAR\n#0", 125.f);
    view._speedButton = &ExtraButton(screen, kSpeedButton, "SPEED\n#0", 375.f);

    auto& lines = SceneWidgets::Place(screen, kWeaponLines, kTop, Vector2(0.f, -250.f), Vector2(1160.f, 284.f));
    auto& grid = lines.gameObject().AddComponent<engine::ui::LayoutGroup>();
    grid.arrangement = engine::ui::LayoutGroup::Arrangement::Grid;
    grid.cellSize = kLineCell;
    grid.spacing = Vector2(13.f, 6.f);
    // Four columns take 4 * 280 + 3 * 13 = 1159 of the 1160 in width, and five rows take 5 * 52 +
    // 4 * 6 = 284, the full height. The area therefore holds 20 lines; more would run past its
    // lower edge.
    grid.constraintCount = 4;
    GameObject& line = engine::ui::Prototype::Make(kWeaponLine, &lines.transform(), BuildWeaponLine);
    // The line is a pattern without a weapon, so it must not show among the real ones.
    line.SetActive(false);
    view.weaponLineTemplate = &line;

    view._respawnButton = &PressablePanel(screen, MainSceneBuilder::kSpawnButton, "SPAWN", Vector2(0.5f, 0.f),
                                          Vector2(0.f, 60.f), Vector2(360.f, 90.f), Color(0.85f, 0.45f, 0.1f, 1.f));
    // Shown by no flow: every refresh of the extras hides it.
    auto& rebuy = PressablePanel(screen, kRebuyButton, "REBUY", Vector2(0.5f, 0.f), Vector2(320.f, 70.f),
                                 Vector2(200.f, 70.f), kPagingColor);
    rebuy.gameObject().SetActive(false);
    // Set although the button is already inactive, because the view hides it through this pointer.
    view.rebuyButton = &rebuy;
    return view;
}

}  // namespace torvex
