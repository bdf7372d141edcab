/*
 * Keeps the bonus hit zone table: up to 24 game ranges plus an end marker, with hit and stay
 * counts and the currently highlighted zone. Zones come from the constructor's defaults or from
 * CreateFromMachineConfig(). The counts come from BonusHitZoneCalcRatio(), which reads the bonus
 * log through the callbacks set by SetBonusLog(). BonusHitZoneNowGames() is fed the games count at
 * each game start; it recounts when a new count begins and reports when the highlighted zone
 * moves.
 */
#include "layout/bonushitzone.h"

#include "capture/logrecords.h"
#include "machineconfig/machineconfigsetting.h"

#include <algorithm>

QString BonusHitZoneGamesText(const TBonusHitZone& zone) {
    return QString::asprintf("%4d", zone.ZoneStart) + QStringLiteral("～") +
           QString::asprintf("%4d", zone.ZoneEnd);
}

QString BonusHitZoneCountText(const TBonusHitZone& zone) {
    return QString::asprintf("%4d/%4d", zone.ZoneHitCount, zone.ZoneStayCount);
}

int BonusHitZoneBarWidth(int fullWidth, std::int32_t count, std::int32_t maxCount) {
    if (maxCount <= 0 || count <= 0)
        return 0;
    // Multiplies in 64 bits before dividing and clamps count to maxCount: width 200, count 30 and
    // max 120 give 50.
    return static_cast<int>(static_cast<std::int64_t>(fullWidth) * std::min(count, maxCount) / maxCount);
}

TBonusHitZoneTable::TBonusHitZoneTable() {
    for (int i = 0; i < BonusHitZoneShownCount; ++i)
        SetZone(i, i == 0 ? 1 : 100 * i, 100 * i + 99, QString());
    SetZone(BonusHitZoneShownCount, BonusHitZoneEndGames, BonusHitZoneEndGames, QString());
}

void TBonusHitZoneTable::SetZone(int index, std::int32_t start, std::int32_t end, const QString& name) {
    // Index 24 is the end marker; indexes outside 0 … 24 are ignored.
    if (index < 0 || index > BonusHitZoneShownCount)
        return;
    TBonusHitZone& zone = BonusHitZone[static_cast<std::size_t>(index)];
    zone.ZoneStart = start;
    zone.ZoneEnd = end;
    zone.ZoneName = name;
    zone.ZoneHitCount = 0;
    zone.ZoneStayCount = 0;
}

void TBonusHitZoneTable::CreateFromMachineConfig(const TXMLMachineConfigSetting& config) {
    for (int i = 0; i < BonusHitZoneShownCount; ++i) {
        const auto& item = config.BonusHitZoneItem[static_cast<std::size_t>(i)];
        const auto& next = config.BonusHitZoneItem[static_cast<std::size_t>(i + 1)];
        // Each zone ends one game before the next item starts, so zone 23 reads item 24 and the
        // configuration must hold at least 25 items.
        SetZone(i, item.ZoneStartGame, next.ZoneStartGame - 1, item.ZoneName);
    }
    SetZone(BonusHitZoneShownCount, BonusHitZoneEndGames, BonusHitZoneEndGames, QString());
    for (std::size_t n = 0; n < workCounterCalcTargetEnabled.size(); ++n)
        workCounterCalcTargetEnabled[n] = n < config.BonusHitZoneCounterCalcTargetEnabled.size() &&
                                          config.BonusHitZoneCounterCalcTargetEnabled[n];
    workBonusHitTotalCount = 0;
    workMaxCount = 0;
}

void TBonusHitZoneTable::SetBonusLog(TBonusLogRows count, TBonusLogRow row) {
    LogRows = std::move(count);
    LogRow = std::move(row);
}

void TBonusHitZoneTable::BonusHitZoneCalcRatio() {
    workBonusHitTotalCount = 0;
    workMaxCount = 0;
    for (TBonusHitZone& zone : BonusHitZone) {
        zone.ZoneHitCount = 0;
        zone.ZoneStayCount = 0;
    }
    if (!LogRows || !LogRow)
        return;
    const std::int32_t rows = LogRows();
    for (std::int32_t r = 0; r < rows; ++r) {
        const TBonusLogData& row = LogRow(r);
        if (row.IsStartRecord != 1)
            continue;
        const int counter = BonusCounterNoOf(row.BonusJudgeStatus);
        if (counter < 1 || counter > 6 ||
            !workCounterCalcTargetEnabled[static_cast<std::size_t>(counter - 1)])
            continue;
        std::int32_t g = row.GamesLog.GamesCount.NowGames_Games1st;
        // A games count of 0 counts as game 1, so it lands in a zone starting at 1.
        if (g == 0)
            g = 1;
        for (int i = 0; i < BonusHitZoneShownCount; ++i) {
            TBonusHitZone& zone = BonusHitZone[static_cast<std::size_t>(i)];
            // Each zone passed on the way gains a stay, the hit zone included: g = 250 with the
            // default zones adds a stay to zones 0, 1 and 2 and a hit to zone 2. A g beyond every
            // zone adds a stay to all 24 and no hit.
            ++zone.ZoneStayCount;
            workMaxCount = std::max(workMaxCount, zone.ZoneStayCount);
            if (zone.ZoneStart <= g && g <= zone.ZoneEnd) {
                ++zone.ZoneHitCount;
                ++workBonusHitTotalCount;
                break;
            }
        }
    }
}

bool TBonusHitZoneTable::BonusHitZoneNowGames(std::int32_t NowGames) {
    // A repeated value does no work and reports no change.
    if (NowGames == workLastGames)
        return false;
    int found = 0;
    for (int i = 0; i < BonusHitZoneShownCount; ++i) {
        const TBonusHitZone& zone = BonusHitZone[static_cast<std::size_t>(i)];
        if (zone.ZoneStart <= NowGames && NowGames <= zone.ZoneEnd) {
            found = i;
            break;
        }
    }
    if (NowGames <= 1) {
        // A new games count has begun: the bonus that ended the last one is in the log now.
        workLastZoneIdx = -1;
        BonusHitZoneCalcRatio();
    }
    bool changed = false;
    if (found != workLastZoneIdx) {
        changed = true;
        // A negative value reports a change but leaves no zone highlighted.
        if (NowGames >= 0)
            workLastZoneIdx = found;
    }
    // Stored as at least 0.
    workLastGames = NowGames < 0 ? 0 : NowGames;
    return changed;
}

void TBonusHitZoneTable::BonusHitDataReset() {
    for (TBonusHitZone& zone : BonusHitZone) {
        zone.ZoneHitCount = 0;
        zone.ZoneStayCount = 0;
    }
    workBonusHitTotalCount = 0;
    workMaxCount = 0;
    // The -1 clears the highlight and, being at most 1, also rebuilds the counts from the log.
    BonusHitZoneNowGames(-1);
}
