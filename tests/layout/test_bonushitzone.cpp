/*
 * Tests TBonusHitZoneTable against bonus logs built in memory. TZoneFixture writes each bonus as a
 * start row followed by an equal end row, from row 1 on. It then gives the table two callbacks
 * that read the row count and rows from Logs, so later changes to Logs show through. Counts
 * returns a zone's hit count and stay count. The tests check which zones a bonus hits and reaches,
 * counter filtering, zones taken from machine configuration, current-zone tracking and reset.
 */
#include "capture/capturelogs.h"
#include "layout/bonushitzone.h"
#include "machineconfig/machineconfigsetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TBonus {
    std::int32_t Games1st = 0;
    int Counter = 1; // 0: no counter number
};

// A bonus log of start and end rows (row 0 is the log's head row) and a zone table reading it.
struct TZoneFixture {
    std::unique_ptr<TCaptureLogs> Logs = std::make_unique<TCaptureLogs>();
    TBonusHitZoneTable Table;

    // By default only the first counter is enabled; the other five entries are false.
    explicit TZoneFixture(const std::vector<TBonus>& bonuses, std::array<bool, 6> enabled = {true}) {
        // Row 0 is the head row, so rows begin at 1. BonusLogDataCount ends as 1 + 2 per bonus,
        // for example 5 for two bonuses.
        std::int32_t n = 1;
        for (const TBonus& b : bonuses) {
            TBonusLogData& start = *Logs->BonusLogDataForWrite(n++);
            start.IsStartRecord = 1;
            // The counter number goes into bits 12 to 15, so counter 2 gives 0x2000 and 0 means no
            // counter.
            start.BonusJudgeStatus = static_cast<std::uint16_t>(b.Counter << 12);
            start.GamesLog.GamesCount.NowGames_Games1st = b.Games1st;
            TBonusLogData& end = *Logs->BonusLogDataForWrite(n++);
            // The end row copies the start row, so it carries the same games and counter.
            end = start;
            end.IsStartRecord = 0;
        }
        Logs->BonusLogDataCount = n;
        Table.SetCounterCalcTargetEnabled(enabled);
        Table.SetBonusLog([this] { return Logs->BonusLogDataCount; },
                          [this](std::int32_t i) -> const TBonusLogData& { return Logs->BonusLogData(i); });
    }
    std::pair<std::int32_t, std::int32_t> Counts(int zone) const {
        const TBonusHitZone& z = Table.Zones()[static_cast<std::size_t>(zone)];
        return {z.ZoneHitCount, z.ZoneStayCount};
    }
};

TEST(BonusHitZone, HitsOnAZonesFirstAndLastGameCountInThatZone) {
    struct TCase {
        std::int32_t Games;
        int Zone;
    };
    // Built-in zones: 1 … 99, 100 … 199, …; games 0 counts as game 1.
    for (const TCase& c :
         {TCase{1, 0}, TCase{99, 0}, TCase{100, 1}, TCase{199, 1}, TCase{0, 0}, TCase{2399, 23}}) {
        TZoneFixture f(std::vector<TBonus>{{c.Games}});
        // Counts are built here. Later tests show they are also rebuilt when the current zone
        // moves back to zone 0.
        f.Table.BonusHitZoneCalcRatio();
        // For example, a bonus at game 150 is a hit and a stay in zone 1, and only a stay (0, 1)
        // in zone 0 below it.
        EXPECT_EQ(f.Counts(c.Zone), std::make_pair(1, 1)) << c.Games;
        if (c.Zone > 0) {
            EXPECT_EQ(f.Counts(c.Zone - 1), std::make_pair(0, 1)) << c.Games;
        }
        EXPECT_EQ(f.Table.BonusHitTotalCount(), 1);
    }
}

TEST(BonusHitZone, TwoBonusesReachAndHitTheirZones) {
    TZoneFixture f(std::vector<TBonus>{{50}, {150}});
    f.Table.BonusHitZoneCalcRatio();
    // Zone 0 has one hit (the bonus at 50) and two stays, because the bonus at 150 also passes
    // through it.
    EXPECT_EQ(f.Counts(0), std::make_pair(1, 2));
    EXPECT_EQ(f.Counts(1), std::make_pair(1, 1));
    EXPECT_EQ(f.Counts(2), std::make_pair(0, 0));
    EXPECT_EQ(f.Table.MaxStayCount(), 2);
    // Zone 0's bars: hits half, reached full width.
    EXPECT_EQ(BonusHitZoneBarWidth(70, 1, 2), 35);
    EXPECT_EQ(BonusHitZoneBarWidth(70, 2, 2), 70);
    // When the maximum is zero, the bar width is 0.
    EXPECT_EQ(BonusHitZoneBarWidth(70, 0, 0), 0);
}

TEST(BonusHitZone, BonusesOfCountersNotCountedAreSkipped) {
    // Only counter 1 is enabled, so the bonuses with counter 2 and with no counter are skipped.
    // The bonus at 70 is the only hit.
    TZoneFixture f(std::vector<TBonus>{{50, 2}, {60, 0}, {70, 1}}, {true, false, false, false, false, false});
    f.Table.BonusHitZoneCalcRatio();
    EXPECT_EQ(f.Counts(0), std::make_pair(1, 1));
}

TEST(BonusHitZone, BonusBeyondAllZonesReachesEveryZone) {
    // 5000 games is past the last zone (2399 is still zone 23), so this bonus is a stay in every
    // zone and a hit in none.
    TZoneFixture f(std::vector<TBonus>{{5000}});
    f.Table.BonusHitZoneCalcRatio();
    EXPECT_EQ(f.Counts(0), std::make_pair(0, 1));
    EXPECT_EQ(f.Counts(23), std::make_pair(0, 1));
    EXPECT_EQ(f.Table.BonusHitTotalCount(), 0);
}

TEST(BonusHitZone, ZonesFromTheMachineConfiguration) {
    TXMLMachineConfigSetting config;
    for (auto& z : config.BonusHitZoneItem)
        z.ZoneStartGame = BonusHitZoneEndMarker;
    config.BonusHitZoneItem[0] = {1, QStringLiteral("朝一")};
    config.BonusHitZoneItem[1] = {100, QString()};
    config.BonusHitZoneItem[2] = {300, QString()};
    TBonusHitZoneTable table;
    table.CreateFromMachineConfig(config);
    const auto& zones = table.Zones();
    // A zone ends one game before the next zone's start, and the last zone in use ends at 9999,
    // padded to four characters.
    EXPECT_EQ(BonusHitZoneGamesText(zones[0]), QStringLiteral("   1～  99"));
    EXPECT_EQ(BonusHitZoneGamesText(zones[1]), QStringLiteral(" 100～ 299"));
    EXPECT_EQ(BonusHitZoneGamesText(zones[2]), QStringLiteral(" 300～9999"));
    EXPECT_EQ(zones[0].ZoneName, QStringLiteral("朝一"));
    EXPECT_FALSE(zones[3].InUse());
}

TEST(BonusHitZone, CurrentZoneFollowsTheGamesAndCountsRebuildWhenGamesStartAgain) {
    TZoneFixture f(std::vector<TBonus>{{150}});
    // Returns true when the current zone changes, and game 120 lies in zone 1.
    EXPECT_TRUE(f.Table.BonusHitZoneNowGames(120));
    EXPECT_EQ(f.Table.LastZoneIndex(), 1);
    EXPECT_FALSE(f.Table.BonusHitZoneNowGames(150)); // same zone
    EXPECT_EQ(f.Counts(1), std::make_pair(0, 0));    // counts are not rebuilt per game
    // Moving back to zone 0, as games start again, rebuilds the counts, so zone 1 now shows the
    // bonus at 150.
    f.Table.BonusHitZoneNowGames(1);
    EXPECT_EQ(f.Table.LastZoneIndex(), 0);
    EXPECT_EQ(f.Counts(1), std::make_pair(1, 1));
    f.Table.BonusHitZoneNowGames(20000); // outside every zone: zone 0
    EXPECT_EQ(f.Table.LastZoneIndex(), 0);
}

TEST(BonusHitZone, ResetAfterTheLogWasEmptiedZeroesCounts) {
    TZoneFixture f(std::vector<TBonus>{{50}, {150}});
    f.Table.BonusHitZoneNowGames(1);
    EXPECT_EQ(f.Counts(0), std::make_pair(1, 2));
    // The log is emptied before the reset, so no rows remain to count. A LastZoneIndex of -1 means
    // there is no current zone, so the next call counts as a change.
    f.Logs->Clear();
    f.Table.BonusHitDataReset();
    EXPECT_EQ(f.Counts(0), std::make_pair(0, 0));
    EXPECT_EQ(f.Table.LastZoneIndex(), -1);
    // The next game start highlights again.
    EXPECT_TRUE(f.Table.BonusHitZoneNowGames(1));
    EXPECT_EQ(f.Table.LastZoneIndex(), 0);
}

} // namespace
