#pragma once

// Texts of games log and bonus log rows as the log windows and the CSV export show them. Every
// index read from a row (counter numbers, bonus types, start rows) is checked before use: a cell
// whose index is out of range is empty.

#include "capture/capturelogs.h"
#include "capture/logrecords.h"
#include "machineconfig/machineconfigsetting.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// What the texts need from the machine configuration: the caption and the bonus type of each
// bonus counter.
struct TLogCounterCaptions {
    std::array<QString, BonusCounterCount> Caption{};
    std::array<std::int32_t, BonusCounterCount> TypeIndex{};

    static TLogCounterCaptions FromConfig(const TXMLMachineConfigSetting& config);
    // The caption of counter 1-6; empty for any other number.
    QString CaptionOf(int counterNo) const;
};

// "BIG", "NBB", … "ETC" for a bonus type index 0-12; empty outside the list.
QString BonusTypeNameText(std::int32_t typeIndex);

// Bonus state 1 as the games log window shows it.
QString GamesBonusState1Text(const TGamesLogData_New_c1& row, const TLogCounterCaptions& captions);
// Bonus state 1 as the CSV export writes it (judgement bits taken from the start-of-game flag word).
QString GamesBonusState1ExportText(const TGamesLogData_New_c1& row, const TLogCounterCaptions& captions);
// "start/in game/end" type names, each "-" when no signal bit is set.
QString GamesBonusState2Text(const TGamesLogData_New_c1& row);
// The carry-over judgement: "----", "終了待機" or the remaining games followed by "G".
QString ClearRemainGamesText(std::int32_t clearRemainGames);

// A stored day count rounded to the millisecond and shown to the second as "yyyy/MM/dd H:mm:ss".
QString LogDateTimeText(double dayCount);
// The same appended to a byte buffer as ASCII (the CSV export's fast path).
void AppendLogDateTime(QByteArray& out, double dayCount);

// The filter of the bonus log list.
struct TBonusLogFilter {
    std::array<bool, BonusCounterCount> ShowBonusCounter{true, true, true, true, true, true};
    bool ShowBonusNotReached = true;

    bool operator==(const TBonusLogFilter&) const = default;
};

// The bonus log rows the list shows, newest first: a bonus whose start and end rows are adjacent
// shows as its end row alone; one with other rows in between as a start row and an end row.
std::vector<std::int32_t> RefineBonusLogData(const TCaptureLogs& logs, const TBonusLogFilter& filter);

// Texts of one bonus log list row R (by its index in the bonus log).
class TBonusLogRowTexts {
public:
    TBonusLogRowTexts(const TCaptureLogs& logs, std::int32_t rowIndex, const TLogCounterCaptions& captions);

    const TBonusLogData& Row() const { return R; }
    // The end row's start row sits directly before it: the row stands for the whole bonus.
    bool IsCombined() const;
    // An end row whose start row is shown as a row of its own.
    bool IsSeparateEnd() const;
    // The games log index of the bonus (the start row's game for a start or combined row).
    std::int32_t GamesLogIndexOfBonus() const;

    QString AllStartGamesStartToEnd() const;
    QString TotalGamesStartToEnd() const;
    QString BonusName() const;
    QString BonusType() const;
    QString SignalType() const;
    QString StoreDate() const;

private:
    template <typename TGetter> QString StartToEnd(TGetter value) const;
    // The start row, or nullptr when the end row's start index is outside the log.
    const TBonusLogData* StartRow() const;

    const TCaptureLogs& Logs;
    const TBonusLogData& R;
    const TLogCounterCaptions& Captions;
};
