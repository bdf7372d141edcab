#pragma once

#include "capture/capturelogs.h"
#include "machineconfig/machineconfigsetting.h"

#include <cstdint>

// The virtual OPT signal has no line: it is judged from how many of the last finished games
// paid out, leaving out games that started inside an excluded bonus.

enum class TOPTSignalState { OFF, ON };

// The bonus flag bits (1 BIG, 2 REG, 4 ART) whose games the OPT detection leaves out.
std::uint16_t OPTDetectExceptBonusFlag(const TBonusOPTDetectSetting& setting);

// The OPT state after looking at the finished games rows before the current one. While OFF, OPT
// turns ON when at least SignalON_ThresholdCount of the last SignalON_CheckGamesLength games paid
// out; while ON, it turns OFF when fewer than SignalOFF_ThresholdCount of the last
// SignalOFF_CheckGamesLength did. A window of L games is only judged once more than L rows (the
// row before the first game included) are finished, so OPT never changes earlier. A game that
// started inside an excluded bonus ends the count: an ON stays ON, an OFF stays OFF.
TOPTSignalState JudgeOPTSignal(const TCaptureLogs& logs, const TBonusOPTDetectSetting& setting,
                               TOPTSignalState now);
