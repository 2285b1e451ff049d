/*
 * Completes a match canvas that already exists. Build first creates the score object with its
 * counting components, then adds texts, message lists, the board and the results to the canvas and
 * points the two sides at each other. The Score struct carries the component pointers from the
 * first step to the later ones, so BuildScore has to run before the rest. Objects expected on the
 * canvas are looked up by path, and a missing one throws std::logic_error instead of leaving part
 * of the HUD unconnected.
 */
#include "game/scenes/MatchHudBuilder.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventOf.h"
#include "game/foundation/MatchObjectsCarrier.h"
#include "game/frontend/AfterMatchAdBonusManager.h"
#include "game/frontend/Money.h"
#include "game/frontend/PlayAdButton.h"
#include "game/hud/FewSecondsLeftUI.h"
#include "game/hud/InfoConsole.h"
#include "game/hud/KilledByLabel.h"
#include "game/hud/MatchFinishedView.h"
#include "game/hud/MultilineInfoMessageUI.h"
#include "game/hud/ScreenMessageUI.h"
#include "game/hud/TeamScoreUI.h"
#include "game/hud/TimeUI.h"
#include "game/match/LocalStats.h"
#include "game/match/PlayerEventsListener.h"
#include "game/match/RoomTimer.h"
#include "game/match/ScoreManager.h"
#include "game/match/StatsSync.h"
#include "game/match/TeamScore.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/MatchAssets.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Anchors here are fractions of the parent with y pointing up: (0.5, 1) is the top centre, so the
// top bar's offset of -12 moves it down from the screen's edge.
const Vector2 kCentre(0.5f, 0.5f);
const Color kPanelColor(0.05f, 0.07f, 0.1f, 0.6f);
const Color kButtonColor(0.85f, 0.45f, 0.1f, 1.f);

// Returns a reference, so a missing object and an object without a RectTransform both end in the
// exception, which names the path. A slash steps down one level: "DeathView/KilledBy" is a child
// of DeathView.
RectTransform& Child(GameObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    RectTransform* rect = found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) throw std::logic_error(std::string("MatchHudBuilder: the match canvas has no \"") + path + "\"");
    return *rect;
}

// A text template kept as the first line or cell; clones are built the same way under its parent.
engine::ui::Text& TextTemplate(RectTransform& parent, const char* name, Vector2 size, int fontSize,
                               engine::ui::TextAnchor alignment, Color color) {
    // The captures are copies, so the builder does not lean on this call's parameters if it runs
    // again for a clone after the call has returned.
    GameObject& made = engine::ui::Prototype::Make(name, &parent.transform(), [=](GameObject& go) {
        auto& rect = go.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        auto& text = go.AddComponent<engine::ui::Text>();
        text.fontSize = fontSize;
        text.alignment = alignment;
        text.color = color;
        // Lines and cells stay out of raycasts, so they do not take presses meant for what lies
        // beneath them.
        text.raycastTarget = false;
    });
    return *made.GetComponent<engine::ui::Text>();
}

RectTransform& Column(RectTransform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = SceneWidgets::Place(parent, name, anchor, position, size);
    rect.gameObject().AddComponent<engine::ui::LayoutGroup>().arrangement = engine::ui::LayoutGroup::Arrangement::Vertical;
    return rect;
}

MultilineInfoMessageUI& MessageList(RectTransform& parent, const char* name, Vector2 anchor, Vector2 position,
                                    Vector2 lineSize, int fontSize, engine::ui::TextAnchor alignment) {
    constexpr int kLines = 5;
    // The column is as high as the full list: the kill feed's lines of 30 give 150, the award
    // messages' lines of 32 give 160. The same constant limits the list below, so the box and the
    // line count change together.
    auto& column = Column(parent, name, anchor, position, Vector2(lineSize.x, lineSize.y * kLines));
    auto& list = column.gameObject().AddComponent<MultilineInfoMessageUI>();
    list._maxLineCount = kLines;
    list._lineTemplate = &TextTemplate(column, "Line", lineSize, fontSize, alignment, Color::white);
    return list;
}

// Plain pointers to components on the one score object, which they do not own. BuildScore sets all
// four before it returns, so the later steps use them without a null check.
struct Score {
    TeamScore* alpha = nullptr;
    TeamScore* beta = nullptr;
    StatsSync* stats = nullptr;
    ScoreManager* awards = nullptr;
};

// The components that count, on a carried root of their own. The award relay's handlers share its object.
Score BuildScore(engine::Scene& scene) {
    auto& go = scene.CreateObject(MatchHudBuilder::kScore);
    go.AddComponent<MatchObjectsCarrier>();
    Score score;
    // Both teams' scores are components of the same type on the same object. Only _team tells them
    // apart, which is why the later steps get these pointers rather than searching by type.
    score.alpha = &go.AddComponent<TeamScore>();
    score.alpha->_team = Team::Alpha;
    score.beta = &go.AddComponent<TeamScore>();
    score.beta->_team = Team::Beta;
    // Before the board, so that its first counts of 0 are published once the board listens.
    score.stats = &go.AddComponent<StatsSync>();
    // PawnTemplates gives PawnHealth the asset of the same key, so the scoreboard and the pawn's
    // health are tied through that asset and need no pointer to each other.
    score.stats->_isLocalPlayerAlive = engine::Resources::Load<BoolVariable>(MatchAssets::IsLocalPawnAlive);
    go.AddComponent<LocalStats>();
    score.awards = &go.AddComponent<ScoreManager>();
    score.awards->_money = engine::Resources::Load<Money>(Money::kResourcePath);
    score.awards->_onFragAssist = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerFragAssist);
    score.awards->_onHeadShot = engine::Resources::Load<GameEvent>(MatchAssets::OnLocalPlayerHeadShot);
    auto& relay = go.AddComponent<PlayerEventsListener>();
    relay._death = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerDeath);
    relay._frag = engine::Resources::Load<GameEventInt>(MatchAssets::OnLocalPlayerFrag);
    return score;
}

// Top centre: both teams' scores either side of the round's time; pressing it toggles the board.
void BuildTopBar(RectTransform& screen, GameObject& gameManager, const Score& score) {
    auto& bar = SceneWidgets::Place(screen, "ScoreAndTime", Vector2(0.5f, 1.f), Vector2(0.f, -12.f), Vector2(360.f, 64.f));
    bar.gameObject().AddComponent<engine::ui::Image>().color = kPanelColor;
    // The bar itself is the button, so its whole 360 by 64 area toggles the board. StatsSync is
    // created earlier, in BuildScore, and gets its button only here.
    score.stats->_toggleStateButton = &bar.gameObject().AddComponent<engine::ui::Button>();

    auto& time = SceneWidgets::Label(bar, MatchHudBuilder::kTimeText, "", kCentre, Vector2(0.f, 0.f), Vector2(140.f, 56.f), 36);
    auto& timeUI = time.gameObject().AddComponent<TimeUI>();
    // The timer is looked up, not added, so the driver's object needs its RoomTimer before the HUD
    // is built.
    timeUI._timer = gameManager.GetComponent<RoomTimer>();

    // The widths are fitted to the bar. The time covers -70 to 70 around the centre, and a score
    // 90 wide at 125 covers 80 to 170. That leaves 10 between the texts and 10 to the bar's edge
    // at 180, so a wider text needs a new offset.
    auto scoreText = [&](const char* name, float x, Color color, bool opponent) -> TeamScoreUI& {
        auto& text = SceneWidgets::Label(bar, name, "0", kCentre, Vector2(x, 0.f), Vector2(90.f, 56.f), 40);
        text.color = color;
        auto& ui = text.gameObject().AddComponent<TeamScoreUI>();
        ui._opponent = opponent;
        return ui;
    };
    TeamScoreUI& own = scoreText(MatchHudBuilder::kOwnScoreText, -125.f, Color(0.35f, 0.6f, 1.f, 1.f), false);
    TeamScoreUI& opponent = scoreText(MatchHudBuilder::kOpponentScoreText, 125.f, Color(1.f, 0.35f, 0.3f, 1.f), true);
    // Each team's score gets both labels, red for the opponent and blue for the own side. Neither
    // label is tied to Alpha or Beta here, since either may be the local player's team.
    for (TeamScore* team : {score.alpha, score.beta}) {
        team->_redUI = &opponent;
        team->_blueUI = &own;
    }

    auto& countdown = SceneWidgets::Label(screen, MatchHudBuilder::kCountdownText, "", kCentre, Vector2(0.f, 140.f),
                                          Vector2(300.f, 160.f), 120);
    countdown.color = Color(1.f, 0.85f, 0.3f, 1.f);
    gameManager.AddComponent<FewSecondsLeftUI>()._text = &countdown;
}

// The board: three columns (name, kills, deaths) of cells, hidden until asked for.
void BuildScoreboard(RectTransform& screen, StatsSync& stats) {
    auto& board = SceneWidgets::Place(screen, MatchHudBuilder::kScoreboard, kCentre, Vector2(0.f, 0.f), Vector2(620.f, 460.f));
    board.gameObject().AddComponent<engine::ui::Image>().color = Color(0.05f, 0.07f, 0.1f, 0.9f);
    // Column headings over the grid's three columns of 190 (with 4 between them).
    const char* headings[] = {"PLAYER", "KILLS", "DEATHS"};
    for (int column = 0; column < 3; ++column) {
        // The cell area is 580 wide and centred on a board of 620, so it starts at 20. A step of
        // 194, one cell of 190 and a gap of 4, puts the headings at 20, 214 and 408. A change to
        // the grid's cell width or spacing has to be repeated here.
        auto& heading = SceneWidgets::Label(board, headings[column], headings[column], Vector2(0.f, 1.f),
                                            Vector2(20.f + 194.f * static_cast<float>(column), -12.f), Vector2(190.f, 36.f), 24);
        heading.alignment = engine::ui::TextAnchor::MiddleLeft;
    }
    // Three cells and two gaps take 578 of the 580 width. In height, 12 rows of 30 with gaps of 2
    // take 382 of the 400, while a 13th would need 414.
    auto& cells = SceneWidgets::Place(board, "Cells", Vector2(0.5f, 1.f), Vector2(0.f, -52.f), Vector2(580.f, 400.f));
    auto& grid = cells.gameObject().AddComponent<engine::ui::LayoutGroup>();
    grid.arrangement = engine::ui::LayoutGroup::Arrangement::Grid;
    grid.constraintCount = 3;
    grid.cellSize = Vector2(190.f, 30.f);
    grid.spacing = Vector2(4.f, 2.f);
    auto cell = [&](const char* name, Color color) -> GameObject& {
        GameObject& made = TextTemplate(cells, name, grid.cellSize, 22, engine::ui::TextAnchor::MiddleLeft, color).gameObject();
        // Switched off so that the template does not show up as a cell of the board itself.
        made.SetActive(false);
        return made;
    };
    stats._ownTeamCellTemplate = &cell("OwnTeamCell", Color(0.55f, 0.75f, 1.f, 1.f));
    stats._otherTeamCellTemplate = &cell("OtherTeamCell", Color(1.f, 0.55f, 0.5f, 1.f));
    // This is the board's root object, so the headings and the cells, being its children, are
    // shown and hidden with it.
    stats._playerListCanvas = &board.gameObject();
}

// KilledBy and KillerName must already stand under DeathView, as they are only looked up. The line
// for a suicide is created here, and the label component receives one object for each of the two
// cases.
void BuildDeathLabel(GameObject& matchCanvas) {
    auto& death = Child(matchCanvas, "DeathView");
    auto& label = death.gameObject().AddComponent<KilledByLabel>();
    label._goToEnableOnDeath = &Child(matchCanvas, "DeathView/KilledBy").gameObject();
    label._killerNameText = Child(matchCanvas, "DeathView/KillerName").gameObject().GetComponent<engine::ui::Text>();
    auto& suicide = SceneWidgets::Label(death, "Suicide", "YOU KILLED YOURSELF", kCentre, Vector2(0.f, 60.f),
                                        Vector2(600.f, 50.f), 34);
    label._goToEnableOnSuicide = &suicide.gameObject();
}

void BuildResults(GameObject& matchCanvas, const Score& score) {
    auto& results = Child(matchCanvas, MainSceneBuilder::kResults);
    auto* view = results.gameObject().GetComponent<MatchFinishedView>();
    // The view is created together with the results, not here. This step only fills in its sources
    // and text fields.
    if (!view) throw std::logic_error("MatchHudBuilder: the results have no MatchFinishedView");
    view->_scoreManager = score.awards;
    view->_stats = score.stats;

    struct Row {
        const char* name;
        const char* caption;
        // A pointer to member lets one loop fill a different field of the view for each row. A new
        // counter needs only a new entry in the table, as long as the layout has room for it.
        engine::Handle<engine::ui::Text> MatchFinishedView::*field;
    };
    const Row rows[] = {
        {MatchHudBuilder::kKillsText, "KILLS", &MatchFinishedView::_killCountText},
        {MatchHudBuilder::kDeathsText, "DEATHS", &MatchFinishedView::_deathCountText},
        {"Assists", "ASSISTS", &MatchFinishedView::_assistsCountText},
        {"Headshots", "HEADSHOTS", &MatchFinishedView::_headshotCountText},
        {"DoubleKills", "DOUBLE KILLS", &MatchFinishedView::_doubleKillCountText},
        {"TripleKills", "TRIPLE KILLS", &MatchFinishedView::_tripleKillCountText},
        {"QuadraKills", "QUADRA KILLS", &MatchFinishedView::_multiKillCountText},
        {"Revenges", "REVENGES", &MatchFinishedView::_revengeCountText},
        {"KnifeKills", "KNIFE KILLS", &MatchFinishedView::_knifeKillCountText},
        {"GrenadeKills", "GRENADE KILLS", &MatchFinishedView::_grenadeKillCountText},
        {MatchHudBuilder::kRankText, "RANK", &MatchFinishedView::_rankText},
        {MatchHudBuilder::kMoneyEarnedText, "COINS EARNED", &MatchFinishedView::_moneyEarnedText},
    };
    // Two columns of six rows between the outcome and the main-menu button.
    constexpr int kRowsPerColumn = 6;
    // The first six rows go left, the next six right. Row 7 ("Revenges") gets x = 200 and y = 66 -
    // 26 * 1 = 40, with its caption centred at 140 and its value at 310. The caption ends at x +
    // 60, where the value begins. A 13th entry would come out at index 12 with the position of
    // index 6, so more rows need a new layout.
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const float x = i < kRowsPerColumn ? -200.f : 200.f;
        const float y = 66.f - 26.f * static_cast<float>(i % kRowsPerColumn);
        // The suffix keeps the caption's name apart from the value's, so a search for kKillsText
        // finds the number and not its caption.
        auto& caption = SceneWidgets::Label(results, std::string(rows[i].name) + "Label", rows[i].caption, kCentre,
                                            Vector2(x - 60.f, y), Vector2(240.f, 28.f), 22);
        caption.alignment = engine::ui::TextAnchor::MiddleLeft;
        auto& value = SceneWidgets::Label(results, rows[i].name, "0", kCentre, Vector2(x + 110.f, y), Vector2(100.f, 28.f), 22);
        value.alignment = engine::ui::TextAnchor::MiddleRight;
        view->*rows[i].field = &value;
    }

    auto& bonus = results.gameObject().AddComponent<AfterMatchAdBonusManager>();
    bonus.scoreManager = score.awards;
    auto& doubled = SceneWidgets::Label(results, "DoubledCoins", "", Vector2(0.5f, 0.f), Vector2(0.f, 40.f), Vector2(600.f, 40.f), 26);
    doubled.color = Color(1.f, 0.85f, 0.3f, 1.f);
    // A child of the line that is enabled after the advert, so the amount appears together with
    // its caption.
    auto& doubledAmount = SceneWidgets::Label(doubled.rectTransform(), "Amount", "", kCentre, Vector2(150.f, 0.f),
                                              Vector2(120.f, 40.f), 26);
    doubledAmount.color = doubled.color;
    doubled.text = "COINS DOUBLED: +";
    bonus.bonusAmountText = &doubledAmount;
    bonus.gameObjectsToEnableAfterAd.emplace_back(&doubled.gameObject());
    auto& offer = SceneWidgets::Panel(results, MatchHudBuilder::kDoubleCoinsButton, "WATCH AD: DOUBLE COINS", Vector2(0.5f, 0.f),
                                      Vector2(0.f, 100.f), Vector2(420.f, 64.f), kButtonColor);
    // The offer and the bonus manager sit on different objects, and this pointer is what connects
    // the button to the manager on the results.
    offer.AddComponent<PlayAdButton>().adBonusManager = &bonus;
}

}  // namespace

void MatchHudBuilder::Build(engine::Scene& scene, GameObject& gameManager) {
    GameObject* matchCanvas = GameObject::Find("MatchCanvas");
    // Checked before BuildScore, so a missing canvas throws before a score object has been added
    // to the scene.
    if (!matchCanvas) throw std::logic_error("MatchHudBuilder: no \"MatchCanvas\" to complete");
    const Score score = BuildScore(scene);
    // The HUD goes on the in-match screen, under the views that cover it.
    auto& screen = Child(*matchCanvas, MainSceneBuilder::kGameScreen);
    BuildTopBar(screen, gameManager, score);

    auto& feed = MessageList(screen, kKillFeed, Vector2(0.f, 1.f), Vector2(20.f, -20.f), Vector2(460.f, 30.f), 24,
                             engine::ui::TextAnchor::MiddleLeft);
    // Placed on the list's own object, after the list, because no pointer between the two is set
    // here.
    feed.gameObject().AddComponent<InfoConsole>();
    // The one field of the award counter that BuildScore leaves open, because the list needs the
    // screen as its parent.
    score.awards->_ui = &MessageList(screen, kAwardMessages, kCentre, Vector2(0.f, -150.f), Vector2(500.f, 32.f), 28,
                                     engine::ui::TextAnchor::MiddleCenter);
    auto& notice = SceneWidgets::Label(screen, "ScreenMessage", "", kCentre, Vector2(0.f, 60.f), Vector2(800.f, 50.f), 34);
    screen.gameObject().AddComponent<ScreenMessageUI>()._text = &notice;

    BuildScoreboard(screen, *score.stats);
    BuildDeathLabel(*matchCanvas);
    BuildResults(*matchCanvas, score);
}

}  // namespace torvex
