/*
 * Derives the virtual OPT signal from the games log. OPTDetectExceptBonusFlag gathers the excluded
 * bonus bits from the setting. JudgeOPTSignal picks the ON or OFF window and threshold by the
 * current state, counts the games that paid out in the newest finished rows, and compares that
 * count with the threshold.
 */
#include "capture/optsignaldetect.h"

#include "capture/countervalues.h"

std::uint16_t OPTDetectExceptBonusFlag(const TBonusOPTDetectSetting& setting) {
    std::uint16_t flag = 0;
    if (setting.DetectExceptPIN_BIG)
        flag |= SignalBit_BIG;
    if (setting.DetectExceptPIN_REG)
        flag |= SignalBit_REG;
    if (setting.DetectExceptPIN_ART)
        flag |= SignalBit_ART;
    return flag;
}

TOPTSignalState JudgeOPTSignal(const TCaptureLogs& logs, const TBonusOPTDetectSetting& setting,
                               TOPTSignalState now) {
    const bool active = now == TOPTSignalState::ON;
    const std::int32_t n = logs.GamesLogDataCount;
    // While ON the OFF window and threshold apply, and while OFF the ON ones. For example, with n
    // 10 and a length of 10 the state comes back unchanged, while a length of 9 scans rows 9 down
    // to 1.
    const std::int32_t length =
        active ? setting.SignalOFF_CheckGamesLength : setting.SignalON_CheckGamesLength;
    if (length >= n)
        return now;

    const std::uint16_t except = OPTDetectExceptBonusFlag(setting);
    std::int32_t paidGames = 0;
    // The window is rows n-1 down to n-length, all finished and never row 0, since length < n.
    // An empty window (length 0 or below) counts no game.
    const std::int32_t lastRow = length > 0 ? n - length : n;
    for (std::int32_t j = n - 1; j >= lastRow; --j) {
        const TGamesLogData_New_c1& row = logs.GamesLogData(j);
        if ((row.BonusFlag.StartOfGame & except) != 0) {
            // An excluded bonus game stops the scan. While ON the count becomes the full window
            // length, which keeps ON as long as SignalOFF_ThresholdCount is at most that length.
            // While OFF the count becomes 0.
            paidGames = active ? length : 0;
            break;
        }
        if (row.CoinsCount.InGame_PayoutCoinsFixed > 0)
            ++paidGames;
    }
    if (active)
        return paidGames < setting.SignalOFF_ThresholdCount ? TOPTSignalState::OFF : TOPTSignalState::ON;
    return paidGames >= setting.SignalON_ThresholdCount ? TOPTSignalState::ON : TOPTSignalState::OFF;
}
