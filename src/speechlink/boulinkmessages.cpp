/*
 * Fills the speech link's message templates from the settings and decides, event by event, which
 * announcements are due. Placeholders are replaced by plain decimal numbers or by captions. The
 * rules keep state between calls (the last games values, one check point per coin record, and the
 * coin-in check point and limit-over flag) so that each threshold is announced once as values
 * rise. CountReset returns all of that state to its start. GamesMessage notices change only by
 * comparing with its previous call.
 */
#include "speechlink/boulinkmessages.h"

namespace {

const QString PlaceholderGames = QStringLiteral("[G]");
const QString PlaceholderCoins = QStringLiteral("[C]");
const QString PlaceholderLimit = QStringLiteral("[L]");

// Coin records are announced in steps of 1000 and only up to 10000 coins.
constexpr std::int32_t CoinRecordStep = 1000;
constexpr std::int32_t CoinRecordMax = 10000;

// Remaining games that can be announced, with their switches.
struct TRemainPoint {
    std::int32_t Remain;
    bool TBouLinkRemainGames::*Switch;
};
// Each remaining-games point is announced only while its own switch in the settings is on.
constexpr TRemainPoint RemainPoints[] = {
    {500, &TBouLinkRemainGames::RemainSend500G}, {400, &TBouLinkRemainGames::RemainSend400G},
    {300, &TBouLinkRemainGames::RemainSend300G}, {200, &TBouLinkRemainGames::RemainSend200G},
    {100, &TBouLinkRemainGames::RemainSend100G}, {50, &TBouLinkRemainGames::RemainSend50G},
};

int RecordIndex(TBouLinkCoinRecord record) {
    return static_cast<int>(record);
}

} // namespace

// Counters are numbered from 1 in the texts: "[C1]" is the count of counter 0 and "[T1]" its
// caption.
QString TBouLinkMessages::ReplaceCounterTexts(QString text, const TBouLinkCounterTexts& texts) {
    for (int i = 0; i < BouLinkBonusCounterCount; ++i)
        text.replace(QStringLiteral("[C%1]").arg(i + 1), texts.Counts[i]);
    for (int i = 0; i < BouLinkBonusCounterCount; ++i)
        text.replace(QStringLiteral("[T%1]").arg(i + 1), texts.Captions[i]);
    return text;
}

QString TBouLinkMessages::ReplaceGames(QString text, std::int32_t games) {
    return text.replace(PlaceholderGames, QString::number(games));
}

QString TBouLinkMessages::ReplaceCoins(QString text, std::int32_t coins) {
    return text.replace(PlaceholderCoins, QString::number(coins));
}

QString TBouLinkMessages::ReplaceLimit(QString text, std::int32_t limit) {
    return text.replace(PlaceholderLimit, QString::number(limit));
}

// Any cycle other than blagc500G gives a step of 1000.
std::int32_t TBouLinkMessages::ArriveGamesStep(TBouLinkArriveGamesCycle cycle) {
    return cycle == TBouLinkArriveGamesCycle::blagc500G ? 500 : 1000;
}

// Index 1 gives 3000; every other index, out-of-range ones included, gives 1000.
std::int32_t TBouLinkMessages::TotalCoinInStep(std::int32_t cycleCountIndex) {
    return cycleCountIndex == 1 ? 3000 : 1000;
}

// Indices 0, 1 and 2 give 10, 5 and 3 games; any other index gives 1.
std::int32_t TBouLinkMessages::CountDownGames(std::int32_t valueIndex) {
    switch (valueIndex) {
    case 0:
        return 10;
    case 1:
        return 5;
    case 2:
        return 3;
    default:
        return 1;
    }
}

// The base text comes first, then the item's text; "[G]" becomes the item's configured games,
// which equals the current count when the item was chosen.
QString TBouLinkMessages::GamesItemText(const TBouLinkGamesMessageItem& item) const {
    return ReplaceGames(Setting.GamesMessageBase.SendMessage + item.SendMessage, item.Games);
}

// BestContinuousCoin, and any value outside the three named records, falls through to the
// continuous setting.
const TBouLinkUpdateCoins& TBouLinkMessages::UpdateCoinsSetting(TBouLinkCoinRecord record) const {
    switch (record) {
    case TBouLinkCoinRecord::HighestTotalCoin:
        return Setting.UpdateHighestTotalCoinMessage;
    case TBouLinkCoinRecord::BestHoldingCoin:
        return Setting.UpdateBestHoldingCoinMessage;
    case TBouLinkCoinRecord::BestContinuousCoin:
        break;
    }
    return Setting.UpdateBestContinuousCoinMessage;
}

// The bonus counter placeholders are filled in every bonus template, so that a user who writes
// "[C1]" into the coin-judging texts hears the count as well.
QStringList TBouLinkMessages::BonusStartMessage(int CounterIdx, const TBouLinkCounterTexts& texts) const {
    // Index -1 picks the payout-check message; any other index outside the counters gives no
    // message.
    const TBouLinkBonusStartEndMessage* message = nullptr;
    if (CounterIdx >= 0 && CounterIdx < BouLinkBonusCounterCount)
        message = &Setting.BonusStartMessage_Counter[CounterIdx];
    else if (CounterIdx == -1)
        message = &Setting.BonusStartMessage_PayoutCheck;
    if (message == nullptr || !message->SendEnabled)
        return {};
    return {ReplaceCounterTexts(message->SendMessage, texts)};
}

QStringList TBouLinkMessages::BonusEndMessage(int CounterIdx, const TBouLinkCounterTexts& texts) const {
    // Index -1 picks the message for an unreached threshold; any other index outside the counters
    // gives nothing.
    const TBouLinkBonusStartEndMessage* message = nullptr;
    if (CounterIdx >= 0 && CounterIdx < BouLinkBonusCounterCount)
        message = &Setting.BonusEndMessage_Counter[CounterIdx];
    else if (CounterIdx == -1)
        message = &Setting.BonusEndMessage_UnReadchedThreshold;
    if (message == nullptr || !message->SendEnabled)
        return {};
    return {ReplaceCounterTexts(message->SendMessage, texts)};
}

// blgctAllStartGames picks the all-start total; any other type picks the total games.
std::int32_t TBouLinkMessages::ChosenTotal(const TGamesValue& games, TBouLinkGamesCountType type) const {
    return type == TBouLinkGamesCountType::blgctAllStartGames ? games.Total_AllStartGames
                                                              : games.Total_TotalGames;
}

QStringList TBouLinkMessages::GamesMessage(const TGamesValue& games) {
    QStringList out;

    // Games counter 1 items: the last item with the value wins.
    if (Setting.GamesMessageBase.SendEnabled &&
        games.NowGames_Games1st != BouLastGamesCount.NowGames_Games1st) {
        // A repeat call with an unchanged first counter says nothing, because of the comparison
        // with the last games above.
        const TBouLinkGamesMessageItem* found = nullptr;
        for (const TBouLinkGamesMessageItem& item : Setting.GamesMessageItem) {
            if (item.Games == games.NowGames_Games1st)
                found = &item;
        }
        if (found != nullptr)
            out << GamesItemText(*found);
    }

    const TBouLinkArriveGames& arrive = Setting.ArriveGamesMessage;
    if (arrive.SendEnabled) {
        const std::int32_t now = ChosenTotal(games, arrive.CountType);
        // An unchanged total becomes 0, which the next check rejects. Example with the 500 cycle:
        // total going from 999 to 1000 gives 1000 % 500 == 0, so "[G]" is said as 1000.
        const std::int32_t total = now != ChosenTotal(BouLastGamesCount, arrive.CountType) ? now : 0;
        if (total > 0 && total % ArriveGamesStep(arrive.SendCycle) == 0)
            out << ReplaceGames(arrive.SendMessage, total);
    }

    const TBouLinkRemainGames& remain = Setting.RemainGamesMessage;
    const std::int32_t total = ChosenTotal(games, remain.CountType);
    const bool totalChanged = total != ChosenTotal(BouLastGamesCount, remain.CountType) && total > 0;
    // Computed in 64 bits so that the subtraction cannot overflow. Example: value 3000 and total
    // 2500 give 500, announced if RemainSend500G is on.
    const std::int64_t remainGames = static_cast<std::int64_t>(remain.RemainGamesValue) - total;
    if (remain.RemainSendEnabled && totalChanged) {
        for (const TRemainPoint& point : RemainPoints) {
            if (remainGames == point.Remain && remain.*point.Switch)
                out << ReplaceGames(remain.RemainSendMessage, point.Remain);
        }
    }
    if (remain.LastSendEnabled && totalChanged) {
        QString text;
        // Example: ValueIndex 1 allows 5, so the totals that leave 5, 4, 3, 2 and 1 games are said
        // as bare numbers.
        if (remain.LastSend_CountDown_Enabled && remainGames >= 1 &&
            remainGames <= CountDownGames(remain.LastSend_CountDown_ValueIndex))
            text = QString::number(remainGames);
        // At exactly the value remainGames is 0, so the countdown left the text empty and this
        // message is the one said.
        if (total == remain.RemainGamesValue)
            text = ReplaceGames(remain.LastSendMessage, remain.RemainGamesValue);
        if (!text.isEmpty())
            out << text;
    }

    // Stored whatever fired, so the next call detects change against this call's values.
    BouLastGamesCount = games;
    return out;
}

QStringList TBouLinkMessages::UpdateCoinCount(TBouLinkCoinRecord record, std::int32_t coins) {
    const TBouLinkUpdateCoins& setting = UpdateCoinsSetting(record);
    std::int32_t& checkPoint = CoinRecordCheckPointValue[RecordIndex(record)];
    // Fires only for 1..10000 coins at least 1000 above the check point; since the check point is
    // never negative, coins are at least 1000 here, so the timing index below runs from 1 to 10.
    if (!setting.UpdateCoinsSendEnabled || coins <= 0 || coins > CoinRecordMax ||
        coins < checkPoint + CoinRecordStep)
        return {};
    // Example: check point 0 and 1500 coins give check point 1000 and "[C]" said as 1000, not
    // 1500; the next announcement waits for 2000.
    checkPoint = coins / CoinRecordStep * CoinRecordStep;
    // The check point has already moved, so a step whose timing switch is off is passed over
    // silently, not said later.
    if (!setting.UpdateCoinsSendTiming[coins / CoinRecordStep])
        return {};
    return {ReplaceCoins(setting.UpdateCoinsSendMessage, checkPoint)};
}

QStringList TBouLinkMessages::UpdateTotalCoinIn(std::int32_t totalCoinIn) {
    QStringList out;
    const TBouLinkUpdateTotalCoinIn& s = Setting.UpdateLimitTotalCoinIn;
    if (s.CycleSendEnabled) {
        const std::int32_t step = TotalCoinInStep(s.CycleCountIndex);
        // A check point of 0 or less, as after CountReset, starts at the first step.
        if (UpdateLimitTotalCoinInCheckPointValue <= 0)
            UpdateLimitTotalCoinInCheckPointValue = step;
        if (totalCoinIn >= UpdateLimitTotalCoinInCheckPointValue) {
            // Steps skipped between calls are said once, as the latest reached multiple. Example
            // with step 1000: 2350 gives 2000, next check point 3000.
            const std::int32_t reached = totalCoinIn / step * step;
            out << ReplaceCoins(s.CycleSendMessage, reached);
            UpdateLimitTotalCoinInCheckPointValue = reached + step;
        }
    }
    if (s.CountDownSendEnabled) {
        const std::int32_t limit = s.LimitTotalCoinInCount;
        // Dropping back to the limit or below re-arms the limit-over message.
        if (totalCoinIn <= limit)
            UpdateLimitTotalCoinInCheckLimitOver = false;
        // 64 bits keep limit minus the notice period from overflowing. Example: limit 10000 and
        // notice 500 give remaining counts for 9500..9999, the just-message at 10000, and the
        // over-message once above it.
        if (static_cast<std::int64_t>(totalCoinIn) >=
            static_cast<std::int64_t>(limit) - s.LimitNoticePeriodCount) {
            if (totalCoinIn < limit) {
                out << ReplaceCoins(s.CountDownSendMessage, limit - totalCoinIn);
            } else if (totalCoinIn == limit) {
                out << ReplaceLimit(s.LimitJustMessage, limit);
            } else if (!UpdateLimitTotalCoinInCheckLimitOver) {
                out << ReplaceLimit(s.LimitOverMessage, limit);
                UpdateLimitTotalCoinInCheckLimitOver = true;
            }
        }
    }
    return out;
}

// After this the coin-in check point restarts at the first step and every coin record can be
// announced again from 1000.
void TBouLinkMessages::CountReset() {
    BouLastGamesCount = TGamesValue{};
    CoinRecordCheckPointValue.fill(0);
    UpdateLimitTotalCoinInCheckPointValue = 0;
    UpdateLimitTotalCoinInCheckLimitOver = false;
}
