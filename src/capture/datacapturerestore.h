#pragma once

#include "capture/capturelogs.h"
#include "capture/datacapturestate.h"
#include "capture/logrecords.h"
#include "capture/pinstatechangelog.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

class TDataCapture;

// An open restore of the capture engine from stored data (a data log file): the logs, the games
// memos, the pin state change log, the counters and the status snapshot go back in through its typed
// operations. Rows arrive in bulk and go straight into the logs' storage, and the listeners hear
// nothing of the rows, counters and memos as they go in: when the outermost restore ends, the engine
// renews every counter item once. Restores nest, so that each reader of one load can open its own and the
// load still ends with that one renewal.
//
// Opened by TDataCapture::BeginRestore; ended by Finish or Discard, or as by Finish when it goes out
// of scope. Main thread only; the engine must outlive it.
class TDataCaptureRestore {
public:
    TDataCaptureRestore(const TDataCaptureRestore&) = delete;
    TDataCaptureRestore& operator=(const TDataCaptureRestore&) = delete;
    ~TDataCaptureRestore();

    // What the engine holds so far.
    const TCaptureLogs& Logs() const;
    const TDataCaptureLiveValues& Values() const;
    const TPinStateChangeLog& PinStateChangeLog() const;

    // The games log's current row (GamesLogDataCount); false and nothing changed outside the log.
    bool SetGamesLogDataCount(std::int32_t count);
    // The counters a games log carries with its rows.
    void SetGamesCounters(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                          const TCoinsContinuousTotalValue_New_c1& coinsContinuousTotal);
    // Rows stored byte for byte, from row first on, copied straight into the log; rows past its
    // capacity are dropped. Returns how many went in.
    std::int32_t CopyGamesLogRows(std::int32_t first, QByteArrayView rows);
    // One row, written unless the log holds exactly that already (so a row that stays zero takes no
    // storage). False outside the log.
    bool StoreGamesLogRow(std::int32_t index, const TGamesLogData_New_c1& row);
    // The memo of one game; false outside the memos.
    bool SetGamesMemo(std::int32_t index, const QString& text);

    // The bonus log's row count and the start rows of the running bonuses (-1 for none); false and
    // nothing changed when a position lies outside the log.
    bool SetBonusLogPosition(std::int32_t count, const TBonusLog_StartIndexs& starts);
    void SetBonusValue(const TBonusValue& bonus);
    std::int32_t CopyBonusLogRows(std::int32_t first, QByteArrayView rows);
    bool StoreBonusLogRow(std::int32_t index, const TBonusLogData& row);

    // Empties the pin state change log; a log that is empty already keeps its storage (taking new
    // storage for millions of entries is not free).
    void ClearPinStateChangeLog();
    // Appends entries stored byte for byte, in order and as they were logged: raw line entries go
    // in whether or not raw recording is on. Stops when the log is full; returns how many went in.
    std::uint32_t AppendPinStateChanges(QByteArrayView entries);

    // The status snapshot, once the logs are in (as TDataCapture::LoadNowDataCaptureStatusFromBuffer).
    bool LoadNowDataCaptureStatus(const TDataCaptureNowStatus_NEW_c1& status);

    // Ends the restore; the outermost one renews every counter item (CounterValueAllRenew).
    void Finish();
    // Gives the restore up: resets the engine as DataReset does without a question, so nothing of
    // what was restored stays, and tells the listeners that. The restores around this one then end
    // without a renewal of their own.
    void Discard();

private:
    friend class TDataCapture;
    explicit TDataCaptureRestore(TDataCapture& engine);

    TDataCapture& Engine;
    bool IsOpen = true;
};
