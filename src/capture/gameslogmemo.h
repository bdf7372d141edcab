#pragma once

#include "capture/countervalues.h"

#include <QString>

#include <cstdint>

// The texts the engine adds to the games memo at bonus starts and ends. The games log window
// owns the switches and hands them to the engine.
struct TGamesLogMemoSetting {
    bool BonusAddText_Enabled = false;
    bool BonusAddText_BonusStart_AddItem_BonusSignalType_Enabled = false;
    bool BonusAddText_BonusStart_AddItem_NowGames1st_Enabled = false;
    bool BonusAddText_BonusStart_AddItem_NowGames2nd_Enabled = false;
    bool BonusAddText_BonusStart_AddItem_BonusCaption_Enabled = false;
    bool BonusAddText_BonusEnd_AddItem_BonusSignalType_Enabled = false;
    bool BonusAddText_BonusEnd_AddItem_NowGames1st_Enabled = false;
    bool BonusAddText_BonusEnd_AddItem_NowGames2nd_Enabled = false;
    bool BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled = false;
    bool BonusAddText_BonusEnd_AddItem_BonusGetCoins_Enabled = false;

    bool operator==(const TGamesLogMemoSetting&) const = default;
};

// A memo never holds more than this many characters.
inline constexpr int GamesMemoMaxLength = 256;

// "BIG", "REG", "ART" or "OPT" for a signal bit, "xxx" for anything else.
QString SignalTypeText(std::uint16_t signalBit);

// Whether the bonus was assigned to a counter when it started.
enum class TBonusStartAssignment { CounterKnown, BeingJudged };

// How the bonus ended up counted, for the end text.
enum class TBonusEndJudgement {
    CountedAtStart, // counted on its counter when the signal turned ON
    JudgedCounted,  // judged by its coins onto a counter
    JudgedMissed,   // judged by its coins, no threshold reached
};

// The start text from the enabled items, each ending in one space; empty when the texts are off.
// counterCaption is the caption of the counter the bonus was counted on (unused when being judged).
QString BonusStartMemoText(const TGamesLogMemoSetting& setting, std::uint16_t signalBit,
                           const TGamesValue& games, TBonusStartAssignment assignment,
                           const QString& counterCaption);

// The end text from the enabled items; empty when the texts are off. counterCaption is the
// caption of the counter the bonus was counted on (unused when the threshold was missed).
QString BonusEndMemoText(const TGamesLogMemoSetting& setting, std::uint16_t signalBit,
                         const TGamesValue& games, TBonusEndJudgement judgement,
                         const QString& counterCaption, std::int32_t getCoinsNowBonus);

// An existing memo with a bonus text added: the old text, one space and the new text, cut to
// GamesMemoMaxLength characters (never through the middle of a surrogate pair).
QString AddBonusTextToMemo(const QString& memo, const QString& addText);

// The memo cut to GamesMemoMaxLength characters, never through the middle of a surrogate pair.
QString CutToGamesMemoLength(QString text);
