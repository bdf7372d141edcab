#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

struct TBonusLogData;
struct TXMLMachineConfigSetting;

inline constexpr int BonusHitZoneShownCount = 24; // zones 0 … 23; entry 24 ends the list
inline constexpr std::int32_t BonusHitZoneEndGames = 10000;

struct TBonusHitZone {
    std::int32_t ZoneStart = 0;
    std::int32_t ZoneEnd = 0;
    QString ZoneName;
    std::int32_t ZoneHitCount = 0;
    std::int32_t ZoneStayCount = 0;
    // A zone starting at the end marker is free and not shown.
    bool InUse() const { return ZoneStart < BonusHitZoneEndGames; }
};

// What one row shows: "%4d～%4d", "%4d/%4d" and the bar widths.
QString BonusHitZoneGamesText(const TBonusHitZone& zone);
QString BonusHitZoneCountText(const TBonusHitZone& zone);
// Width of a bar for count out of maxCount at the given full width (0 when maxCount is 0).
int BonusHitZoneBarWidth(int fullWidth, std::int32_t count, std::int32_t maxCount);

// The bonus hit zones: which games counter 1 ranges the counted bonuses hit, and which zone the
// current games fall in. The counts are rebuilt from the bonus log whenever games counter 1
// starts again, never per game.
class TBonusHitZoneTable {
public:
    using TBonusLogRows = std::function<std::int32_t()>;                          // rows written
    using TBonusLogRow = std::function<const TBonusLogData&(std::int32_t index)>; // one row

    // Zones of 100 games each (zone 0 from game 1), no counter enabled.
    TBonusHitZoneTable();

    // Zones and counter switches of a machine configuration; counts are zeroed.
    void CreateFromMachineConfig(const TXMLMachineConfigSetting& config);
    void SetBonusLog(TBonusLogRows count, TBonusLogRow row);

    // Counts from the bonus log: each counted bonus start reaches zones in order until the one
    // holding its games counter 1.
    void BonusHitZoneCalcRatio();
    // The games counter 1 value at a game start; returns whether the highlighted zone changed.
    bool BonusHitZoneNowGames(std::int32_t NowGames);
    // Zero counts, no zone highlighted, then the counts from the log.
    void BonusHitDataReset();

    const std::array<TBonusHitZone, BonusHitZoneShownCount + 1>& Zones() const { return BonusHitZone; }
    std::int32_t BonusHitTotalCount() const { return workBonusHitTotalCount; }
    std::int32_t MaxStayCount() const { return workMaxCount; }
    int LastZoneIndex() const { return workLastZoneIdx; }
    const std::array<bool, 6>& CounterCalcTargetEnabled() const { return workCounterCalcTargetEnabled; }
    void SetCounterCalcTargetEnabled(const std::array<bool, 6>& enabled) {
        workCounterCalcTargetEnabled = enabled;
    }
    void SetZone(int index, std::int32_t start, std::int32_t end, const QString& name);

private:
    std::array<TBonusHitZone, BonusHitZoneShownCount + 1> BonusHitZone;
    std::int32_t workBonusHitTotalCount = 0;
    std::int32_t workMaxCount = 0;
    std::array<bool, 6> workCounterCalcTargetEnabled{};
    std::int32_t workLastGames = 0;
    int workLastZoneIdx = -1;
    TBonusLogRows LogRows;
    TBonusLogRow LogRow;
};
