#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace torvex {

class Money;

// The career statistics: kills, deaths and finished matches of every match, counted from the game's
// event hub while enabled and written to the store at once (flushed by the store's next flush). When
// enabled it fills whichever of its texts are set; the rate button shows after enough finished matches.
class Stats final : public engine::Behaviour {
public:
    static constexpr std::string_view kKillsKey = "_statsKills";
    static constexpr std::string_view kDeathsKey = "_statsDeaths";
    static constexpr std::string_view kFinishedMatchesKey = "_statsFinishedMatches";

    engine::Handle<engine::ui::Text> kdRatioText;
    engine::Handle<engine::ui::Text> finishedMatchesText;
    engine::Handle<engine::ui::Text> totalKillsText;
    engine::Handle<engine::ui::Text> totalDeathsText;
    engine::Handle<engine::ui::Text> coinText;
    engine::AssetRef<Money> money;
    engine::Handle<engine::GameObject> rateButton;
    int _minFinishedMatchesToRate = 0;

    int FinishedMatches() const { return mFinishedMatches; }
    int Kills() const { return mKills; }
    int Deaths() const { return mDeaths; }
    // Positive infinity without deaths; otherwise to two decimals.
    float KDRatio() const;
    // "-" without deaths, else the ratio in its shortest decimal form ("1.5", "0.33").
    std::string KDRatioString() const;

    void AddKill();
    void AddDeath();
    void AddFinishedMatch();
    void RefreshMoney();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int mFinishedMatches = 0;
    int mKills = 0;
    int mDeaths = 0;
};

}  // namespace torvex
