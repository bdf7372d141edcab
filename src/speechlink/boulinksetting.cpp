/*
 * Maps TBouLinkSetting to named sections and keys of an XML ini-style document through
 * TXmlIniFile, and wraps that mapping in byte and file conversions built on SettingsDocument. Read
 * starts from a default-constructed setting; missing keys take either that default or a fixed
 * fallback, numbers outside their BouLinkLimits bounds keep the default, and fields with two
 * choices fold any nonzero value into 1. Write mirrors Read key for key, except that the
 * highest-total-coin rules, read from an older section name when it exists, are always written
 * under the newer one. BouLinkVoiceNumber turns the voice text into the number sent on the wire.
 */
#include "speechlink/boulinksetting.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

#include <algorithm>

namespace {

// These section and key strings are the stored format; changing any of them means values already
// saved under the old string are no longer found and read as defaults.
const QString SectionLink = QStringLiteral("BouyomiChanLink");
const QString SectionBonusStart = QStringLiteral("BonusStart");
const QString SectionBonusEnd = QStringLiteral("BonusEnd");
const QString SectionGamesMessage = QStringLiteral("GamesMessage");
const QString SectionArriveGames = QStringLiteral("ArriveGames");
const QString SectionRemainLastGames = QStringLiteral("RemainLastGames");
const QString SectionHighestTotalCoin = QStringLiteral("HighestTotalCoin");
// The older name of the highest-difference section; read in its place when present.
const QString SectionBestTotalCoin = QStringLiteral("BestTotalCoin");
const QString SectionBestHoldingCoin = QStringLiteral("BestHoldingCoin");
const QString SectionBestContinuousCoin = QStringLiteral("BestContinuousCoin");
const QString SectionLimitTotalCoinIn = QStringLiteral("LimitTotalCoinIn");
const QString SectionLimitCountDown = QStringLiteral("LimitTotalCoinInCountDown");

const QString KeySendEnabled = QStringLiteral("SendEnabled");
const QString KeySendMessage = QStringLiteral("SendMessage");
const QString KeyCountType = QStringLiteral("CountType");

// Example: CounterKey(3, "") gives "Counter3", which ReadMessage then extends to
// "Counter3SendEnabled" and "Counter3SendMessage".
QString CounterKey(int counterNo, const QString& suffix) {
    return QStringLiteral("Counter") + QString::number(counterNo) + suffix;
}
// Example: ItemKey(0, "_Games") gives "MessageItem0_Games"; items are numbered from 0, while
// counters are numbered from 1.
QString ItemKey(int index, const QString& suffix) {
    return QStringLiteral("MessageItem") + QString::number(index) + suffix;
}

// Count types and cycles know only 0 and 1; anything else reads as 1.
std::int32_t ZeroOrOne(std::int32_t value) {
    return value == 0 ? 0 : 1;
}

// Bounds are inclusive: with low 1 and high 10, 10 is kept and 11 or 0 gives fallback.
std::int32_t InRangeOr(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

void ReadMessage(const TXmlIniFile& ini, const QString& section, const QString& prefix,
                 TBouLinkBonusStartEndMessage& message) {
    // The enabled flag falls back to false whatever the constructor set, while the text falls back
    // to the template already in message, so a missing key keeps the built-in wording.
    message.SendEnabled = ini.ReadBool(section, prefix + KeySendEnabled, false);
    message.SendMessage = ini.ReadString(section, prefix + KeySendMessage, message.SendMessage);
}

void WriteMessage(TXmlIniFile& ini, const QString& section, const QString& prefix,
                  const TBouLinkBonusStartEndMessage& message) {
    ini.WriteBool(section, prefix + KeySendEnabled, message.SendEnabled);
    ini.WriteString(section, prefix + KeySendMessage, message.SendMessage);
}

void ReadUpdateCoins(const TXmlIniFile& ini, const QString& section, TBouLinkUpdateCoins& coins) {
    // A missing enabled flag reads as false, while each missing timing flag reads as true.
    coins.UpdateCoinsSendEnabled = ini.ReadBool(section, KeySendEnabled, false);
    coins.UpdateCoinsSendMessage = ini.ReadString(section, KeySendMessage, coins.UpdateCoinsSendMessage);
    // Timings use indices 1 to BouLinkUpdateCoinsTimingCount, so the array needs at least that
    // count plus one entries; slot 0 is neither read nor written here.
    for (int t = 1; t <= BouLinkUpdateCoinsTimingCount; ++t)
        coins.UpdateCoinsSendTiming[t] =
            ini.ReadBool(section, QStringLiteral("SendTiming") + QString::number(t), true);
}

void WriteUpdateCoins(TXmlIniFile& ini, const QString& section, const TBouLinkUpdateCoins& coins) {
    ini.WriteBool(section, KeySendEnabled, coins.UpdateCoinsSendEnabled);
    ini.WriteString(section, KeySendMessage, coins.UpdateCoinsSendMessage);
    for (int t = 1; t <= BouLinkUpdateCoinsTimingCount; ++t)
        ini.WriteBool(section, QStringLiteral("SendTiming") + QString::number(t),
                      coins.UpdateCoinsSendTiming[t]);
}

} // namespace

// The texts number the counters from 1, while the arrays are indexed from 0; the template for
// counter 1 goes to slot 0.
TBouLinkSetting::TBouLinkSetting() {
    for (int i = 0; i < BouLinkBonusCounterCount; ++i) {
        BonusStartMessage_Counter[i].SendMessage = BouLinkTexts::DefaultBonusStartCounter(i + 1);
        BonusEndMessage_Counter[i].SendMessage = BouLinkTexts::DefaultBonusEndCounter(i + 1);
    }
    BonusStartMessage_PayoutCheck.SendMessage = BouLinkTexts::DefaultBonusStartPayoutCheck;
    BonusEndMessage_UnReadchedThreshold.SendMessage = BouLinkTexts::DefaultBonusEndUnReadchedThreshold;
    GamesMessageBase.SendMessage = BouLinkTexts::DefaultGamesMessage;
    UpdateHighestTotalCoinMessage.UpdateCoinsSendMessage = BouLinkTexts::DefaultHighestTotalCoin;
    UpdateBestHoldingCoinMessage.UpdateCoinsSendMessage = BouLinkTexts::DefaultBestHoldingCoin;
    UpdateBestContinuousCoinMessage.UpdateCoinsSendMessage = BouLinkTexts::DefaultBestContinuousCoin;
}

namespace BouLinkSettingDocument {

TBouLinkSetting Read(const TXmlIniFile& ini) {
    // Starting from a constructed setting is what gives the missing keys below their default
    // templates and values.
    TBouLinkSetting s;
    TBouLinkConnection& c = s.Connection;
    c.LinkHost = ini.ReadString(SectionLink, QStringLiteral("LinkHost"), c.LinkHost);
    // A stored port outside PortMin..PortMax is ignored, and the port keeps its default.
    c.LinkPort = InRangeOr(ini.ReadInteger(SectionLink, QStringLiteral("LinkPort"), c.LinkPort),
                           BouLinkLimits::PortMin, BouLinkLimits::PortMax, c.LinkPort);
    // A missing VoiceID reads as an empty string rather than as the constructed default.
    c.VoiceID = ini.ReadString(SectionLink, QStringLiteral("VoiceID"), QString());
    // The stored link state is read as written, but the service replaces it with its live state
    // when it takes the setting.
    s.BouLinkStatusEnabled = ini.ReadBool(SectionLink, QStringLiteral("BouLinkStatusEnabled"), false);

    for (int n = 1; n <= BouLinkBonusCounterCount; ++n)
        ReadMessage(ini, SectionBonusStart, CounterKey(n, QString()), s.BonusStartMessage_Counter[n - 1]);
    ReadMessage(ini, SectionBonusStart, QStringLiteral("PayoutCheck"), s.BonusStartMessage_PayoutCheck);
    for (int n = 1; n <= BouLinkBonusCounterCount; ++n)
        ReadMessage(ini, SectionBonusEnd, CounterKey(n, QString()), s.BonusEndMessage_Counter[n - 1]);
    ReadMessage(ini, SectionBonusEnd, QStringLiteral("UnReadchedThreshold"),
                s.BonusEndMessage_UnReadchedThreshold);

    // With an empty prefix the games base message uses the plain keys SendEnabled and SendMessage
    // of its section.
    ReadMessage(ini, SectionGamesMessage, QString(), s.GamesMessageBase);
    // The item count is clamped to 0..BouLinkGamesItemLimit, so a negative count reads no items
    // and a larger one reads only the first BouLinkGamesItemLimit.
    const int itemCount = std::clamp(ini.ReadInteger(SectionGamesMessage, QStringLiteral("ItemCount"), 0), 0,
                                     BouLinkGamesItemLimit);
    for (int i = 0; i < itemCount; ++i) {
        TBouLinkGamesMessageItem item;
        // A missing Games key reads as -1, and an item with Games of 0 or less is skipped below.
        item.Games = ini.ReadInteger(SectionGamesMessage, ItemKey(i, QStringLiteral("_Games")), -1);
        item.SendMessage =
            ini.ReadString(SectionGamesMessage, ItemKey(i, QStringLiteral("_Text")), QString());
        // Skipped items close up the list: with ItemCount 3 and item 1 holding Games 0, two items
        // are kept and the next Write stores them as indices 0 and 1 with ItemCount 2.
        if (item.Games > 0)
            s.GamesMessageItem.push_back(item);
    }

    TBouLinkArriveGames& a = s.ArriveGamesMessage;
    // A missing count type or send cycle reads as 1, and any nonzero stored value also reads as 1.
    a.CountType =
        static_cast<TBouLinkGamesCountType>(ZeroOrOne(ini.ReadInteger(SectionArriveGames, KeyCountType, 1)));
    a.SendCycle = static_cast<TBouLinkArriveGamesCycle>(
        ZeroOrOne(ini.ReadInteger(SectionArriveGames, QStringLiteral("SendCycle"), 1)));
    a.SendEnabled = ini.ReadBool(SectionArriveGames, KeySendEnabled, false);
    a.SendMessage = ini.ReadString(SectionArriveGames, KeySendMessage, a.SendMessage);

    TBouLinkRemainGames& r = s.RemainGamesMessage;
    const QString& rs = SectionRemainLastGames;
    r.CountType = static_cast<TBouLinkGamesCountType>(ZeroOrOne(ini.ReadInteger(rs, KeyCountType, 1)));
    // A stored value outside RemainGamesMin..RemainGamesMax keeps the constructed value.
    r.RemainGamesValue =
        InRangeOr(ini.ReadInteger(rs, QStringLiteral("RemainGamesValue"), r.RemainGamesValue),
                  BouLinkLimits::RemainGamesMin, BouLinkLimits::RemainGamesMax, r.RemainGamesValue);
    r.RemainSendEnabled = ini.ReadBool(rs, QStringLiteral("RemainSendEnabled"), false);
    r.RemainSendMessage = ini.ReadString(rs, QStringLiteral("RemainSendMessage"), r.RemainSendMessage);
    r.RemainSend500G = ini.ReadBool(rs, QStringLiteral("RemainSend500G"), false);
    r.RemainSend400G = ini.ReadBool(rs, QStringLiteral("RemainSend400G"), false);
    r.RemainSend300G = ini.ReadBool(rs, QStringLiteral("RemainSend300G"), false);
    r.RemainSend200G = ini.ReadBool(rs, QStringLiteral("RemainSend200G"), false);
    r.RemainSend100G = ini.ReadBool(rs, QStringLiteral("RemainSend100G"), false);
    r.RemainSend50G = ini.ReadBool(rs, QStringLiteral("RemainSend50G"), false);
    r.LastSendEnabled = ini.ReadBool(rs, QStringLiteral("LastSendEnabled"), false);
    r.LastSendMessage = ini.ReadString(rs, QStringLiteral("LastSendMessage"), r.LastSendMessage);
    r.LastSend_CountDown_Enabled = ini.ReadBool(rs, QStringLiteral("LastSend_CountDown_Enabled"), false);
    // This index is read as stored, with no range check and no folding, unlike the other indices
    // here.
    r.LastSend_CountDown_ValueIndex = ini.ReadInteger(rs, QStringLiteral("LastSend_CountDown_ValueIndex"), 1);

    // Because Write only ever uses the newer name, a document saved by this code holds only the
    // newer section from then on.
    ReadUpdateCoins(ini,
                    ini.SectionExists(SectionBestTotalCoin) ? SectionBestTotalCoin : SectionHighestTotalCoin,
                    s.UpdateHighestTotalCoinMessage);
    ReadUpdateCoins(ini, SectionBestHoldingCoin, s.UpdateBestHoldingCoinMessage);
    ReadUpdateCoins(ini, SectionBestContinuousCoin, s.UpdateBestContinuousCoinMessage);

    TBouLinkUpdateTotalCoinIn& l = s.UpdateLimitTotalCoinIn;
    l.CycleSendEnabled = ini.ReadBool(SectionLimitTotalCoinIn, KeySendEnabled, false);
    l.CycleSendMessage = ini.ReadString(SectionLimitTotalCoinIn, KeySendMessage, l.CycleSendMessage);
    // Only 0 and 1 are kept; a missing index reads as 1 and any other nonzero value also becomes
    // 1.
    l.CycleCountIndex =
        ZeroOrOne(ini.ReadInteger(SectionLimitTotalCoinIn, QStringLiteral("SendCycleIndex"), 1));
    l.CountDownSendEnabled = ini.ReadBool(SectionLimitCountDown, KeySendEnabled, false);
    l.CountDownSendMessage = ini.ReadString(SectionLimitCountDown, KeySendMessage, l.CountDownSendMessage);
    l.LimitTotalCoinInCount = InRangeOr(
        ini.ReadInteger(SectionLimitCountDown, QStringLiteral("LimitTotalCoinInCount"),
                        l.LimitTotalCoinInCount),
        BouLinkLimits::LimitTotalCoinInMin, BouLinkLimits::LimitTotalCoinInMax, l.LimitTotalCoinInCount);
    // The notice period has only a lower bound: a value of LimitNoticePeriodMin or more is kept,
    // and anything lower keeps the constructed value.
    const std::int32_t period = ini.ReadInteger(
        SectionLimitCountDown, QStringLiteral("LimitNoticePeriodCount"), l.LimitNoticePeriodCount);
    l.LimitNoticePeriodCount =
        period >= BouLinkLimits::LimitNoticePeriodMin ? period : l.LimitNoticePeriodCount;
    l.LimitJustMessage =
        ini.ReadString(SectionLimitCountDown, QStringLiteral("LimitJustMessage"), l.LimitJustMessage);
    l.LimitOverMessage =
        ini.ReadString(SectionLimitCountDown, QStringLiteral("LimitOverMessage"), l.LimitOverMessage);
    return s;
}

// Values are written exactly as held, without the range checks Read applies, so an out-of-range
// value is only caught when the document is read back.
void Write(TXmlIniFile& ini, const TBouLinkSetting& s) {
    const TBouLinkConnection& c = s.Connection;
    ini.WriteString(SectionLink, QStringLiteral("LinkHost"), c.LinkHost);
    ini.WriteInteger(SectionLink, QStringLiteral("LinkPort"), c.LinkPort);
    ini.WriteString(SectionLink, QStringLiteral("VoiceID"), c.VoiceID);
    ini.WriteBool(SectionLink, QStringLiteral("BouLinkStatusEnabled"), s.BouLinkStatusEnabled);

    for (int n = 1; n <= BouLinkBonusCounterCount; ++n)
        WriteMessage(ini, SectionBonusStart, CounterKey(n, QString()), s.BonusStartMessage_Counter[n - 1]);
    WriteMessage(ini, SectionBonusStart, QStringLiteral("PayoutCheck"), s.BonusStartMessage_PayoutCheck);
    for (int n = 1; n <= BouLinkBonusCounterCount; ++n)
        WriteMessage(ini, SectionBonusEnd, CounterKey(n, QString()), s.BonusEndMessage_Counter[n - 1]);
    WriteMessage(ini, SectionBonusEnd, QStringLiteral("UnReadchedThreshold"),
                 s.BonusEndMessage_UnReadchedThreshold);

    WriteMessage(ini, SectionGamesMessage, QString(), s.GamesMessageBase);
    // At most BouLinkGamesItemLimit items are written, and ItemCount records the number actually
    // written, so Read never looks for missing item keys.
    const int itemCount = std::min<int>(static_cast<int>(s.GamesMessageItem.size()), BouLinkGamesItemLimit);
    ini.WriteInteger(SectionGamesMessage, QStringLiteral("ItemCount"), itemCount);
    for (int i = 0; i < itemCount; ++i) {
        ini.WriteInteger(SectionGamesMessage, ItemKey(i, QStringLiteral("_Games")),
                         s.GamesMessageItem[i].Games);
        ini.WriteString(SectionGamesMessage, ItemKey(i, QStringLiteral("_Text")),
                        s.GamesMessageItem[i].SendMessage);
    }

    const TBouLinkArriveGames& a = s.ArriveGamesMessage;
    // Enum values are stored as their integers, which Read folds back into 0 or 1.
    ini.WriteInteger(SectionArriveGames, KeyCountType, static_cast<std::int32_t>(a.CountType));
    ini.WriteInteger(SectionArriveGames, QStringLiteral("SendCycle"), static_cast<std::int32_t>(a.SendCycle));
    ini.WriteBool(SectionArriveGames, KeySendEnabled, a.SendEnabled);
    ini.WriteString(SectionArriveGames, KeySendMessage, a.SendMessage);

    const TBouLinkRemainGames& r = s.RemainGamesMessage;
    const QString& rs = SectionRemainLastGames;
    ini.WriteInteger(rs, KeyCountType, static_cast<std::int32_t>(r.CountType));
    ini.WriteInteger(rs, QStringLiteral("RemainGamesValue"), r.RemainGamesValue);
    ini.WriteBool(rs, QStringLiteral("RemainSendEnabled"), r.RemainSendEnabled);
    ini.WriteString(rs, QStringLiteral("RemainSendMessage"), r.RemainSendMessage);
    ini.WriteBool(rs, QStringLiteral("RemainSend500G"), r.RemainSend500G);
    ini.WriteBool(rs, QStringLiteral("RemainSend400G"), r.RemainSend400G);
    ini.WriteBool(rs, QStringLiteral("RemainSend300G"), r.RemainSend300G);
    ini.WriteBool(rs, QStringLiteral("RemainSend200G"), r.RemainSend200G);
    ini.WriteBool(rs, QStringLiteral("RemainSend100G"), r.RemainSend100G);
    ini.WriteBool(rs, QStringLiteral("RemainSend50G"), r.RemainSend50G);
    ini.WriteBool(rs, QStringLiteral("LastSendEnabled"), r.LastSendEnabled);
    ini.WriteString(rs, QStringLiteral("LastSendMessage"), r.LastSendMessage);
    ini.WriteBool(rs, QStringLiteral("LastSend_CountDown_Enabled"), r.LastSend_CountDown_Enabled);
    ini.WriteInteger(rs, QStringLiteral("LastSend_CountDown_ValueIndex"), r.LastSend_CountDown_ValueIndex);

    // Always the newer section name, even when the setting was read from the older one.
    WriteUpdateCoins(ini, SectionHighestTotalCoin, s.UpdateHighestTotalCoinMessage);
    WriteUpdateCoins(ini, SectionBestHoldingCoin, s.UpdateBestHoldingCoinMessage);
    WriteUpdateCoins(ini, SectionBestContinuousCoin, s.UpdateBestContinuousCoinMessage);

    const TBouLinkUpdateTotalCoinIn& l = s.UpdateLimitTotalCoinIn;
    ini.WriteBool(SectionLimitTotalCoinIn, KeySendEnabled, l.CycleSendEnabled);
    ini.WriteString(SectionLimitTotalCoinIn, KeySendMessage, l.CycleSendMessage);
    ini.WriteInteger(SectionLimitTotalCoinIn, QStringLiteral("SendCycleIndex"), l.CycleCountIndex);
    ini.WriteBool(SectionLimitCountDown, KeySendEnabled, l.CountDownSendEnabled);
    ini.WriteString(SectionLimitCountDown, KeySendMessage, l.CountDownSendMessage);
    ini.WriteInteger(SectionLimitCountDown, QStringLiteral("LimitTotalCoinInCount"), l.LimitTotalCoinInCount);
    ini.WriteInteger(SectionLimitCountDown, QStringLiteral("LimitNoticePeriodCount"),
                     l.LimitNoticePeriodCount);
    ini.WriteString(SectionLimitCountDown, QStringLiteral("LimitJustMessage"), l.LimitJustMessage);
    ini.WriteString(SectionLimitCountDown, QStringLiteral("LimitOverMessage"), l.LimitOverMessage);
}

// A fresh document is built on each call, so nothing from a previously loaded document, such as
// the older coin section, is carried over.
QByteArray ToBytes(const TBouLinkSetting& setting) {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    Write(ini, setting);
    return SettingsDocument::Serialize(document);
}

// Only a parse failure gives nullopt; once the document parses, Read always returns a setting,
// with defaults for anything missing.
std::optional<TBouLinkSetting> FromBytes(const QByteArray& bytes) {
    const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes);
    if (!document)
        return std::nullopt;
    return Read(TXmlIniFile(document->documentElement()));
}

// On failure the parse message is stored only when error is not null; on success error is left as
// it was.
std::optional<TBouLinkSetting> LoadFile(const QString& path, QString* error) {
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> document = SettingsDocument::LoadFile(path, &parseError);
    if (!document) {
        if (error != nullptr)
            *error = parseError.Message;
        return std::nullopt;
    }
    return Read(TXmlIniFile(document->documentElement()));
}

// As in ToBytes, the document is built from scratch, and the result of SettingsDocument::SaveFile
// is returned unchanged.
bool SaveFile(const TBouLinkSetting& setting, const QString& path, QString* error) {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    Write(ini, setting);
    return SettingsDocument::SaveFile(document, path, error);
}

} // namespace BouLinkSettingDocument

// The trimmed text is parsed as an unsigned decimal: " 3 " gives 3, while "abc", "-1" or a value
// above VoiceMax all give 0.
std::uint16_t BouLinkVoiceNumber(const QString& voiceId) {
    bool ok = false;
    const uint value = voiceId.trimmed().toUInt(&ok);
    return ok && value <= static_cast<uint>(BouLinkLimits::VoiceMax) ? static_cast<std::uint16_t>(value) : 0;
}
