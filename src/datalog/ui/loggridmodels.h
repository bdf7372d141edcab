#pragma once

// Table models of the games log and bonus log windows. They read the engine's logs when a cell is
// drawn, so a session of a million games opens at once: a finished game inserts one row at the top,
// nothing is rebuilt per game.

#include "capture/capturelogs.h"
#include "datalog/logrowtexts.h"
#include "layout/slumpgraphlooks.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

// The row colour kinds of the log windows: normal, the signal kinds and the detail kinds up to
// sgtbtDetail_NotReached (shared with the slump graph's colour settings).
inline constexpr int BonusTypeColorCount =
    static_cast<int>(TSlumpGraphTargetBonusType::sgtbtDetail_NotReached) + 1;

struct TGridCellColor {
    QRgb TextColor = 0xFF000000;
    QRgb BGColor = 0xFFFFFFFF;
    bool operator==(const TGridCellColor&) const = default;
};

// Colours of the rows of one log window.
struct TLogRowColors {
    std::array<TGridCellColor, BonusTypeColorCount> Colors = Defaults();
    TSlumpGraphBonusTypeBGColorMode Mode = TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusSignal;
    int BGColorOpacityPercent = 40;

    static std::array<TGridCellColor, BonusTypeColorCount> Defaults();
    // The background of a kind at the configured opacity over white.
    QColor Background(TSlumpGraphTargetBonusType kind) const;
    QColor Text(TSlumpGraphTargetBonusType kind) const;
    bool operator==(const TLogRowColors&) const = default;
};

// The colour kind of a games row in signal mode.
TSlumpGraphTargetBonusType GamesRowColorKind(const TGamesLogData_New_c1& row);

class TGamesLogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column keys in their default order.
    enum TColumn : int {
        DataIndex,
        TotalGames,
        NowGames1st,
        NowGames2nd,
        BonusMode1,
        BonusMode2,
        VirtualSignal,
        Bonus1Value,
        Bonus2Value,
        Bonus3Value,
        Bonus4Value,
        Bonus5Value,
        Bonus6Value,
        TotalCoinOut,
        TotalCoinIn,
        TotalCoins,
        InsertCoins,
        PayoutCoins,
        PayoutCoinsFixed,
        GetCoinsNowBonus,
        GetCoinsBIG,
        GetCoinsREG,
        GetCoinsART,
        GetCoinsOPT,
        PayoutOnlyNowBonus,
        PayoutOnlyBIG,
        PayoutOnlyREG,
        PayoutOnlyART,
        PayoutOnlyOPT,
        CoinsHighestCount,
        CoinsLowestCount,
        BestHoldingCoinsCount,
        NowHoldingCoinsCount,
        ContinuousTotal,
        ContinuousTotal2nd,
        ClearRemainGames,
        GamesMemo,
        StoreDateTime,
        CountUpCounter,
        PinOriginalStatus,
        ColumnCount
    };
    static QString ColumnKey(int column);
    static QString ColumnHeader(int column);

    explicit TGamesLogTableModel(const TCaptureLogs& logs, QObject* parent = nullptr);

    void SetCaptions(const TLogCounterCaptions& captions);
    void SetColors(const TLogRowColors& colors);
    const TLogRowColors& Colors() const { return workColors; }

    // The game being played is game N (the log's row count): rows N-1 … 1 are shown, newest on top.
    // More games insert rows at the top; fewer (a reset) rebuild the model.
    void SetNowGames(std::int32_t nowGames);
    std::int32_t NowGames() const { return workNowGames; }
    // Rebuilds after the logs changed as a whole (a load).
    void ResetFromLogs(std::int32_t nowGames);
    // Earlier rows changed in place.
    void RowsChanged();

    // The games log index of a grid row, and back; -1 outside.
    std::int32_t LogIndexOfRow(int row) const;
    int RowOfLogIndex(std::int32_t index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of one cell of a games row, as the grid shows it.
    QString CellText(const TGamesLogData_New_c1& row, std::int32_t logIndex, int column) const;

private:
    const TCaptureLogs& Logs;
    TLogCounterCaptions workCaptions;
    TLogRowColors workColors;
    std::int32_t workNowGames = 0;
};

class TBonusLogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn : int {
        DataIndex,
        GamesAllStart,
        GamesAllStartStartToEnd,
        TotalGames,
        TotalGamesStartToEnd,
        Games1st,
        Games2nd,
        BonusName,
        BonusType,
        SignalType,
        VirtualBonusFlag,
        GetCoinsInNowBonus,
        GetCoinsInBIG,
        GetCoinsInREG,
        GetCoinsInART,
        GetCoinsInOPT,
        PayoutOnlyInNowBonus,
        PayoutOnlyInBIG,
        PayoutOnlyInREG,
        PayoutOnlyInART,
        PayoutOnlyInOPT,
        ContinuousCoins,
        StoreDate,
        ColumnCount
    };
    static QString ColumnKey(int column);
    static QString ColumnHeader(int column);

    explicit TBonusLogTableModel(const TCaptureLogs& logs, QObject* parent = nullptr);

    void SetCaptions(const TLogCounterCaptions& captions);
    void SetColors(const TLogRowColors& colors);
    const TLogRowColors& Colors() const { return workColors; }
    void SetFilter(const TBonusLogFilter& filter);
    const TBonusLogFilter& Filter() const { return workFilter; }

    // Rebuilds the list from the bonus log (RefineBonusLogData).
    void RefineBonusLogGridRefresh();
    const std::vector<std::int32_t>& RefineBonusLogData() const { return Rows; }
    // The games log index the list row stands for (for selecting the game); -1 outside.
    std::int32_t GamesLogIndexOfRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString CellText(int row, int column) const;
    TSlumpGraphTargetBonusType RowColorKind(const TBonusLogData& row) const;

    const TCaptureLogs& Logs;
    TLogCounterCaptions workCaptions;
    TLogRowColors workColors;
    TBonusLogFilter workFilter;
    std::vector<std::int32_t> Rows;
};
