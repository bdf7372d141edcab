#pragma once

#include "capture/datacapture.h"

// Puts live values into the engine the way loading a data log file does: change edits a copy of
// the live values, which go back in through a restore of the counters, the carry-over record and
// the status snapshot. The restore ends by renewing the counter items. What no file holds stays as
// it was (the unsaved mark, the pin debounce counts); the snapshot zeroes the payout and game start
// waits and keeps only the lasting blink modes, as a load does.
template <typename TChange> void RestoreLiveValues(TDataCapture& engine, TChange change) {
    TDataCaptureLiveValues values = engine.Values();
    change(values);

    TDataCaptureNowStatus_NEW_c1 status{};
    engine.SaveNowDataCaptureStatusToBuffer(status);
    status.GamesLog.GamesCount = values.GamesValue;
    status.GamesLog.CoinsCount = values.CoinsValue;
    status.GamesLog.BonusCount = values.BonusValue;
    status.GamesLog.BonusStatus_OnGameStart = values.BonusStatus_OnGameStart;
    status.GamesLog.BonusStatus_InGames = values.BonusStatus_InGames;
    status.NowSectionOfBonusModeLog = values.NowSectionOfBonusModeLog;
    status.NowBonusFlag = values.NowBonusFlag;
    status.LastBonusFlag = values.LastBonusFlag;
    status.CoinsInBonusShowMode = values.CoinsInBonusShowMode;

    TDataCaptureRestore restore = engine.BeginRestore();
    restore.LoadNowDataCaptureStatus(status);
    restore.SetGamesCounters(values.GamesValue, values.CoinsValue, values.CoinsContinuousTotalValue);
}
