/*
 * Builds the shop overlay and wires its parts together by pointer. Build makes the canvas with one
 * Shop component, which both the card strip and the detail panel refer to. BuildStrip also hands
 * out the strip's ScrollToClosest, which BuildDetail needs, so the strip has to come first. The
 * tabs fill the strip, while the open and close buttons only switch the canvas on and off, with
 * opening also showing the primary weapons. The canvas is left inactive at the end of the build.
 */
#include "game/scenes/WeaponShopBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/BuyWeaponButton.h"
#include "game/frontend/CenterInScrollRect.h"
#include "game/frontend/MoneyUI.h"
#include "game/frontend/ScrollToClosest.h"
#include "game/frontend/Shop.h"
#include "game/frontend/WeaponDetail.h"
#include "game/frontend/WeaponShopItemUI.h"
#include "game/frontend/WeaponShopUI.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kBackground(0.06f, 0.07f, 0.1f, 1.f);
const Color kStripColor(0.1f, 0.12f, 0.17f, 1.f);
const Color kCardColor(0.22f, 0.26f, 0.34f, 1.f);
const Color kButtonColor(0.2f, 0.35f, 0.55f, 1.f);
const Color kBuyColor(0.85f, 0.45f, 0.1f, 1.f);
const Color kEquippedColor(0.15f, 0.6f, 0.25f, 1.f);
// Other sizes follow from this: the picture is 220 by 190, and the strip centres cards using the
// height.
const Vector2 kCardSize(240.f, 250.f);
constexpr float kCardSpacing = 30.f;
// Must stay at least the card height, or the row's top padding turns negative.
constexpr float kStripHeight = 300.f;

// Turns a captioned panel into a button by adding the component to the panel's own object. Callers
// can therefore reach the panel through the returned button's gameObject().
engine::ui::Button& Pressable(RectTransform& parent, const char* name, const char* caption, Vector2 anchor,
                              Vector2 position, Vector2 size, Color color) {
    return SceneWidgets::Panel(parent, name, caption, anchor, position, size, color).AddComponent<engine::ui::Button>();
}

// A card: the picture (which the strip scales and pointer hits land on), the weapon's name under it and
// the equipped mark over its top edge.
void BuildCard(GameObject& go) {
    // The name, picture and mark are all parented to this rectangle, so it has to exist before
    // them.
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetSizeDelta(kCardSize);
    auto& card = go.AddComponent<WeaponShopItemUI>();
    go.AddComponent<CenterInScrollRect>();
    auto& picture = SceneWidgets::Place(rect, "Picture", Vector2(0.5f, 1.f), Vector2(0.f, -10.f),
                                        Vector2(kCardSize.x - 20.f, kCardSize.y - 60.f));
    // Pivot in the middle, so the picture shrinks towards its own centre.
    picture.SetPivot(Vector2(0.5f, 0.5f));
    // Moving the pivot to the middle changes what the position refers to, so it is set again: -10
    // - 190 / 2 = -105. The picture then spans 10 to 200 below the card's top, leaving 50 of the
    // 250 for the name.
    picture.SetAnchoredPosition(Vector2(0.f, -10.f - (kCardSize.y - 60.f) * 0.5f));
    auto& image = picture.gameObject().AddComponent<engine::ui::Image>();
    image.color = kCardColor;
    // The script gets direct pointers to the parts, so renaming a child here does not break it.
    card._weaponImage = &image;
    // Left empty because the template stands for no particular weapon.
    card._weaponNameLabel = &SceneWidgets::Label(rect, "Name", "", Vector2(0.5f, 0.f), Vector2(0.f, 6.f),
                                                 Vector2(kCardSize.x, 40.f), 26);
    auto& equipped = SceneWidgets::Place(rect, "Equipped", Vector2(0.5f, 1.f), Vector2(0.f, 14.f), Vector2(150.f, 32.f));
    auto& mark = equipped.gameObject().AddComponent<engine::ui::Image>();
    mark.color = kEquippedColor;
    // The mark overlaps the picture, so it lets pointer hits through to it.
    mark.raycastTarget = false;
    SceneWidgets::Label(equipped, "Caption", "EQUIPPED", Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), Vector2(150.f, 32.f), 20);
    // The object is stored, not the image, so that mark and caption are switched together.
    card._equippedLabel = &equipped.gameObject();
    // Hidden in the template, so a card made from it does not start out marked as equipped.
    equipped.gameObject().SetActive(false);
}

// The strip: a scroll view whose viewport clips its cards, the content that lays them out in a row from
// the viewport's centre, and the mark of the centre the strip snaps to.
WeaponShopUI& BuildStrip(RectTransform& canvas, Shop& shop, ScrollToClosest*& snappingOut) {
    // The cards repeat every 240 + 30 = 270 units, so a strip 1200 wide shows a little over four
    // at a time.
    auto& strip = SceneWidgets::Place(canvas, WeaponShopBuilder::kStrip, Vector2(0.5f, 0.5f), Vector2(0.f, 30.f),
                                      Vector2(1200.f, kStripHeight));
    auto& scroll = strip.gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& snapping = strip.gameObject().AddComponent<ScrollToClosest>();
    // Passed out because the detail panel needs the same snapping component.
    snappingOut = &snapping;

    auto& viewport = SceneWidgets::Fill(strip, WeaponShopBuilder::kViewport);
    viewport.gameObject().AddComponent<engine::ui::Image>().color = kStripColor;   // drags on the gaps reach the strip
    viewport.gameObject().AddComponent<engine::ui::RectMask>();
    // The scroll view does not find its viewport or content here by name; both are assigned
    // explicitly, this one and the content below.
    scroll.viewport = &viewport;

    auto& content = SceneWidgets::Place(viewport, WeaponShopBuilder::kContent, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f),
                                        Vector2(kCardSize.x, kStripHeight));
    // With the pivot on its left edge, the content starts at the viewport's centre and grows to
    // the right as cards are added. The first card's left edge is therefore at the centre, the
    // third's 540 to the right of it.
    content.SetPivot(Vector2(0.f, 0.5f));
    auto& row = content.gameObject().AddComponent<engine::ui::LayoutGroup>();
    row.arrangement = engine::ui::LayoutGroup::Arrangement::Horizontal;
    row.spacing = Vector2(kCardSpacing, 0.f);
    // (300 - 250) / 2 = 25 above the cards, which centres them vertically in the strip.
    row.padding.top = (kStripHeight - kCardSize.y) * 0.5f;
    // Lets the row's size follow its cards; the width given to Place is that of a single card.
    row.fitToContent = true;
    scroll.content = &content;
    // The template first: the strip's script takes the first card under it as its template.
    engine::ui::Prototype::Make(WeaponShopBuilder::kCardTemplate, &content.transform(), BuildCard);
    auto& ui = content.gameObject().AddComponent<WeaponShopUI>();
    ui._shop = &shop;

    // A child of the strip and not of the content, so it stays put while the cards scroll past.
    auto& centre = SceneWidgets::Place(strip, WeaponShopBuilder::kCenter, Vector2(0.5f, 0.5f), Vector2(0.f, 0.f),
                                       Vector2(4.f, kStripHeight));
    snapping._center = &centre;
    return ui;
}

// Needs the strip's snapping component as well as the shop, so it can only run after BuildStrip.
void BuildDetail(RectTransform& canvas, Shop& shop, ScrollToClosest& snapping) {
    auto& panel = SceneWidgets::Place(canvas, WeaponShopBuilder::kDetail, Vector2(0.5f, 0.f), Vector2(0.f, 40.f),
                                      Vector2(700.f, 150.f));
    auto& detail = panel.gameObject().AddComponent<WeaponDetail>();
    detail._snapping = &snapping;
    detail._shop = &shop;
    detail._nameText = &SceneWidgets::Label(panel, WeaponShopBuilder::kDetailName, "", Vector2(0.5f, 1.f),
                                            Vector2(0.f, 0.f), Vector2(700.f, 56.f), 40);
    auto& purchase = Pressable(panel, WeaponShopBuilder::kPurchaseButton, "", Vector2(0.5f, 0.f), Vector2(0.f, 10.f),
                               Vector2(320.f, 72.f), kBuyColor);
    auto& buy = purchase.gameObject().AddComponent<BuyWeaponButton>();
    // Relies on the panel having a child named "Caption" with a Text, since the result of Find is
    // used directly. The caption is created empty and written through this pointer.
    buy.Text = purchase.gameObject().transform().Find("Caption")->gameObject().GetComponent<engine::ui::Text>();
    buy.Text->text = "BUY";
    detail._purchaseButton = &purchase;
    // Same anchor, offset and size as the purchase button, so the two cover each other exactly.
    // WeaponDetail holds both.
    detail._equipButton = &Pressable(panel, WeaponShopBuilder::kEquipButton, "EQUIP", Vector2(0.5f, 0.f),
                                     Vector2(0.f, 10.f), Vector2(320.f, 72.f), kButtonColor);
}

}  // namespace

void WeaponShopBuilder::Build(engine::Scene& scene, RectTransform& mainCanvas) {
    // Over the main screen, under the update notice and the fader.
    auto& canvas = SceneWidgets::RootCanvas(scene, kCanvas, 40);
    auto& background = SceneWidgets::Fill(canvas, "Background");
    background.gameObject().AddComponent<engine::ui::Image>().color = kBackground;   // keeps presses off the main screen
    // On the canvas itself and made before the strip and the panel, which both take a reference to
    // it.
    auto& shop = canvas.gameObject().AddComponent<Shop>();
    SceneWidgets::Label(canvas, "Title", "WEAPON SHOP", Vector2(0.5f, 1.f), Vector2(0.f, -30.f), Vector2(600.f, 70.f), 52);

    auto& coinsCaption = SceneWidgets::Label(canvas, "CoinsLabel", "COINS", Vector2(1.f, 1.f), Vector2(-200.f, -40.f),
                                             Vector2(140.f, 50.f), 28);
    coinsCaption.alignment = engine::ui::TextAnchor::MiddleRight;
    // Written only when the coins change (a purchase), as the coin counter does.
    auto& coins = SceneWidgets::Label(canvas, kCoinText, "", Vector2(1.f, 1.f), Vector2(-40.f, -40.f),
                                      Vector2(150.f, 50.f), 32);
    coins.alignment = engine::ui::TextAnchor::MiddleLeft;
    shop._moneyUI = &coins.gameObject().AddComponent<MoneyUI>();

    // Filled in by BuildStrip and dereferenced right after, so these three lines must keep their
    // order.
    ScrollToClosest* snapping = nullptr;
    auto& strip = BuildStrip(canvas, shop, snapping);
    BuildDetail(canvas, shop, *snapping);

    // The tabs lie at -150 and 150 and are 280 wide, which leaves a gap of 20 between them.
    auto& primary = Pressable(canvas, kPrimaryTab, "PRIMARY", Vector2(0.5f, 1.f), Vector2(-150.f, -100.f),
                              Vector2(280.f, 54.f), kButtonColor);
    // Bound to the strip's script itself, so a tab refills the existing strip and does not build
    // another.
    primary.onClick.Add<&WeaponShopUI::ShowPrimaryWeapons>(&strip);
    auto& secondary = Pressable(canvas, kSecondaryTab, "SECONDARY", Vector2(0.5f, 1.f), Vector2(150.f, -100.f),
                                Vector2(280.f, 54.f), kButtonColor);
    secondary.onClick.Add<&WeaponShopUI::ShowSecondaryWeapons>(&strip);

    // The handlers capture handles, not references, and test them at each press, so a press does
    // nothing for an object whose handle gives null.
    engine::Handle<GameObject> screen = &canvas.gameObject();
    auto& close = Pressable(canvas, kCloseButton, "BACK", Vector2(0.f, 1.f), Vector2(40.f, -40.f), Vector2(200.f, 64.f),
                            kButtonColor);
    close.onClick.Add(&close, [screen] {
        if (GameObject* go = screen.get()) go->SetActive(false);
    });
    // Hidden only after everything inside it has been built and wired.
    canvas.gameObject().SetActive(false);

    // Opening shows the primary weapons: the strip is filled by its tabs only, and this is the first.
    auto& open = Pressable(mainCanvas, kOpenButton, "WEAPON SHOP", Vector2(1.f, 0.f), Vector2(-40.f, 464.f),
                           Vector2(260.f, 64.f), kButtonColor);
    // The canvas is activated before the strip is filled. Since each opening asks for the primary
    // weapons, leaving the shop on the secondary tab does not carry over to the next visit.
    engine::Handle<WeaponShopUI> ui = &strip;
    open.onClick.Add(&open, [screen, ui] {
        if (GameObject* go = screen.get()) go->SetActive(true);
        if (WeaponShopUI* shopUI = ui.get()) shopUI->ShowPrimaryWeapons();
    });
}

}  // namespace torvex
