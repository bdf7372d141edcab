#pragma once

#include "capture/capturelogs.h"
#include "capture/capturesignalsetup.h"

#include <cstdint>

// Judging a coin-judged bonus at its end: which bonus counter its coins reached, and the
// judgement word its games take over.

// No bonus counter was reached.
inline constexpr std::int32_t NoBonusCounter = -1;

// The counter of the highest threshold the coins reach in a table sorted highest threshold first
// (a disabled pair ranks as DisabledJudgmentThreshold); NoBonusCounter when none is reached.
std::int32_t JudgeBonusCounter(const TBonusTypeJudgmentTable& table, std::int32_t coins);

// The judgement word of a judged bonus: counted on counter CounterIndex + 1, or missed.
std::uint16_t JudgedBonusWord(std::int32_t CounterIndex);

// Gives the games of the bonus being judged their final judgement word: walks the games log from
// the current row towards row 0, replacing the signal type's words of BonusStatus_InGames and
// BonusStatus_OnGameStart that are being judged, and stops at the first row where neither was.
// Returns the lowest row replaced (the game in which the bonus started), -1 when none was.
std::int32_t RelabelJudgedGames(TCaptureLogs& logs, int signalType, std::uint16_t judgedWord);
