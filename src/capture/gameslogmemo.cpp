/*
 * Builds the texts added to a games memo at a bonus start and end from the items the setting
 * enables, then joins them to a memo and cuts the result to GamesMemoMaxLength. Both builders
 * return an empty string when BonusAddText_Enabled is off. Items are appended in a fixed order and
 * each ends in a space.
 */
#include "capture/gameslogmemo.h"

namespace {
const QString SignalTypeItem = QStringLiteral("信号種別:");
const QString Games1stItem = QStringLiteral("ボーナス間1:");
const QString Games2ndItem = QStringLiteral("ボーナス間2:");
const QString GamesUnit = QStringLiteral("G ");
const QString StartSuffixBIG = QStringLiteral("：開始 "); // full-width colon, as the BIG text has always been
const QString StartSuffix = QStringLiteral(":開始 ");
const QString JudgingStartText = QStringLiteral("ボーナス判断開始 ");
const QString EndSuffix = QStringLiteral(":終了 ");
const QString JudgedEndPrefix = QStringLiteral("ボーナス判断終了:");
const QString MissedText = QStringLiteral("枚数未達 ");
const QString GetCoinsItem = QStringLiteral("獲得枚数:");
const QString CoinsUnit = QStringLiteral("枚 ");
const QChar ItemSeparator = QLatin1Char(' ');

// The first items of both texts: signal type, then the first and second games counters. Example: a
// first counter of 120 adds Games1stItem, "120" and GamesUnit.
void AddCommonItems(QString& text, bool signalType, bool games1st, bool games2nd, std::uint16_t signalBit,
                    const TGamesValue& games) {
    if (signalType)
        text += SignalTypeItem + SignalTypeText(signalBit) + ItemSeparator;
    if (games1st)
        text += Games1stItem + QString::number(games.NowGames_Games1st) + GamesUnit;
    if (games2nd)
        text += Games2ndItem + QString::number(games.NowGames_Games2nd) + GamesUnit;
}
} // namespace

QString SignalTypeText(std::uint16_t signalBit) {
    switch (signalBit) {
    case SignalBit_BIG:
        return QStringLiteral("BIG");
    case SignalBit_REG:
        return QStringLiteral("REG");
    case SignalBit_ART:
        return QStringLiteral("ART");
    case SignalBit_OPT:
        return QStringLiteral("OPT");
    default:
        // Any value other than exactly one known bit, including a word with several bits set,
        // gives the fallback.
        return QStringLiteral("xxx");
    }
}

QString BonusStartMemoText(const TGamesLogMemoSetting& setting, std::uint16_t signalBit,
                           const TGamesValue& games, TBonusStartAssignment assignment,
                           const QString& counterCaption) {
    QString text;
    if (!setting.BonusAddText_Enabled)
        return text;
    AddCommonItems(text, setting.BonusAddText_BonusStart_AddItem_BonusSignalType_Enabled,
                   setting.BonusAddText_BonusStart_AddItem_NowGames1st_Enabled,
                   setting.BonusAddText_BonusStart_AddItem_NowGames2nd_Enabled, signalBit, games);
    if (setting.BonusAddText_BonusStart_AddItem_BonusCaption_Enabled) {
        // While the bonus is being judged no counter is known, so counterCaption is not used.
        if (assignment == TBonusStartAssignment::BeingJudged)
            text += JudgingStartText;
        else
            text += counterCaption + (signalBit == SignalBit_BIG ? StartSuffixBIG : StartSuffix);
    }
    return text;
}

QString BonusEndMemoText(const TGamesLogMemoSetting& setting, std::uint16_t signalBit,
                         const TGamesValue& games, TBonusEndJudgement judgement,
                         const QString& counterCaption, std::int32_t getCoinsNowBonus) {
    QString text;
    if (!setting.BonusAddText_Enabled)
        return text;
    AddCommonItems(text, setting.BonusAddText_BonusEnd_AddItem_BonusSignalType_Enabled,
                   setting.BonusAddText_BonusEnd_AddItem_NowGames1st_Enabled,
                   setting.BonusAddText_BonusEnd_AddItem_NowGames2nd_Enabled, signalBit, games);
    if (setting.BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled) {
        // Each judgement adds its own wording; JudgedMissed uses no caption.
        switch (judgement) {
        case TBonusEndJudgement::CountedAtStart:
            text += counterCaption + EndSuffix;
            break;
        case TBonusEndJudgement::JudgedCounted:
            text += JudgedEndPrefix + counterCaption + ItemSeparator;
            break;
        case TBonusEndJudgement::JudgedMissed:
            text += JudgedEndPrefix + MissedText;
            break;
        }
    }
    // The count is signed; a negative value prints with a minus sign.
    if (setting.BonusAddText_BonusEnd_AddItem_BonusGetCoins_Enabled)
        text += GetCoinsItem + QString::number(getCoinsNowBonus) + CoinsUnit;
    return text;
}

QString AddBonusTextToMemo(const QString& memo, const QString& addText) {
    // The separator is added even to an empty memo, so the result then starts with a space.
    return CutToGamesMemoLength(memo + ItemSeparator + addText);
}

QString CutToGamesMemoLength(QString text) {
    // size counts UTF-16 code units, not characters. Example: a 300-unit text whose unit at index
    // 255 is a high surrogate is cut to 255 units, not 256.
    if (text.size() > GamesMemoMaxLength) {
        qsizetype length = GamesMemoMaxLength;
        // A cut between the two halves of a surrogate pair would leave half a character.
        if (text.at(length - 1).isHighSurrogate())
            --length;
        text.truncate(length);
    }
    return text;
}
