/*
 * Judges a coin-judged bonus at its end. The coins pick a counter from the type's threshold table,
 * and that counter becomes a judgement word. The word then replaces the judging marks on the
 * bonus's games rows, and the lowest row replaced is returned for the SIN correction.
 */
#include "capture/bonusjudgement.h"

#include "capture/signaltypefields.h"

std::int32_t JudgeBonusCounter(const TBonusTypeJudgmentTable& table, std::int32_t coins) {
    std::int32_t counter = NoBonusCounter;
    // From the lowest threshold up, so the highest one reached decides; among equal thresholds
    // the entry sorted first.
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        if (coins >= entry->Threshold)
            counter = entry->CounterIndex;
    }
    return counter;
}

std::uint16_t JudgedBonusWord(std::int32_t CounterIndex) {
    // Counter numbers in the word are one-based: CounterIndex 0 is encoded as 1.
    if (CounterIndex < 0 || CounterIndex >= BonusCounterCount)
        return BonusJudge_Missed;
    return static_cast<std::uint16_t>(BonusJudge_Counted | BonusCounterNoBits(CounterIndex + 1));
}

std::int32_t RelabelJudgedGames(TCaptureLogs& logs, int signalType, std::uint16_t judgedWord) {
    std::int32_t firstRow = -1;
    // Starts at the game in progress and walks back only through an unbroken run of judging rows.
    for (std::int32_t row = logs.GamesLogDataCount; row >= 0; --row) {
        TGamesLogData_New_c1* games = logs.GamesLogDataForWrite(row);
        if (games == nullptr)
            break;
        std::uint16_t& inGames = JudgeWordOf(games->BonusStatus_InGames, signalType);
        std::uint16_t& onGameStart = JudgeWordOf(games->BonusStatus_OnGameStart, signalType);
        const bool inGamesJudging = (inGames & BonusJudge_Judging) != 0;
        const bool onGameStartJudging = (onGameStart & BonusJudge_Judging) != 0;
        if (!inGamesJudging && !onGameStartJudging)
            break;
        if (inGamesJudging)
            inGames = judgedWord;
        if (onGameStartJudging)
            onGameStart = judgedWord;
        firstRow = row;
    }
    return firstRow;
}
