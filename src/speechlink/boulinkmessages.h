#pragma once

#include "capture/countervalues.h"
#include "speechlink/boulinksetting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// What the bonus templates fill in: the text each bonus counter shows and its caption.
struct TBouLinkCounterTexts {
    std::array<QString, BouLinkBonusCounterCount> Counts;
    std::array<QString, BouLinkBonusCounterCount> Captions;
};

// The three coin records that are announced as they pass each thousand.
enum class TBouLinkCoinRecord { HighestTotalCoin, BestHoldingCoin, BestContinuousCoin };

// Builds the announcements of game and bonus events from the templates of the settings and
// keeps the run-time state they depend on (the games values seen last, the check points of the
// coin records and of the inserted coins). Each call returns the texts to queue, in order.
// Per game the work is bounded by the (at most 50) games counter 1 items.
class TBouLinkMessages {
public:
    // The setting is not owned; its current values are used at every call.
    explicit TBouLinkMessages(const TBouLinkSetting& setting) : Setting(setting) {}

    // A bonus counted on bonus counter CounterIdx (0-5), or -1 when coin-judged counting began.
    QStringList BonusStartMessage(int CounterIdx, const TBouLinkCounterTexts& texts) const;
    // A bonus counted on CounterIdx ended, or -1: a coin-judged bonus reached no threshold.
    QStringList BonusEndMessage(int CounterIdx, const TBouLinkCounterTexts& texts) const;
    // A game started with these games values.
    QStringList GamesMessage(const TGamesValue& games);
    // A coin record rose to coins.
    QStringList UpdateCoinCount(TBouLinkCoinRecord record, std::int32_t coins);
    // The inserted-coin total, told once per game.
    QStringList UpdateTotalCoinIn(std::int32_t totalCoinIn);
    // The play data was reset: forgets the games values seen and every check point.
    void CountReset();

    // Template helpers, shared with the settings window's test buttons.
    static QString ReplaceCounterTexts(QString text, const TBouLinkCounterTexts& texts);
    static QString ReplaceGames(QString text, std::int32_t games);
    static QString ReplaceCoins(QString text, std::int32_t coins);
    static QString ReplaceLimit(QString text, std::int32_t limit);
    // Games between milestones: 500 or 1000.
    static std::int32_t ArriveGamesStep(TBouLinkArriveGamesCycle cycle);
    // Coins between inserted-coin messages: 1000, or 3000 for index 1.
    static std::int32_t TotalCoinInStep(std::int32_t cycleCountIndex);
    // Games of the last-game count-down: 10, 5 or 3 by the index, 1 for any other index.
    static std::int32_t CountDownGames(std::int32_t valueIndex);
    // The games counter 1 text for value games (base text and item text), [G] filled in.
    QString GamesItemText(const TBouLinkGamesMessageItem& item) const;

    const TBouLinkUpdateCoins& UpdateCoinsSetting(TBouLinkCoinRecord record) const;

private:
    std::int32_t ChosenTotal(const TGamesValue& games, TBouLinkGamesCountType type) const;

    const TBouLinkSetting& Setting;
    TGamesValue BouLastGamesCount;
    std::array<std::int32_t, 3> CoinRecordCheckPointValue{};
    std::int32_t UpdateLimitTotalCoinInCheckPointValue = 0;
    bool UpdateLimitTotalCoinInCheckLimitOver = false;
};
