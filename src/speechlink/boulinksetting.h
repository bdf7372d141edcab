#pragma once

#include "speechlink/boulinktexts.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TXmlIniFile;

// Which games total the milestone, remaining-games and last-game messages follow.
enum class TBouLinkGamesCountType : std::int32_t { blgctAllStartGames = 0, blgctTotalGames = 1 };
// Every how many games a milestone is read.
enum class TBouLinkArriveGamesCycle : std::int32_t { blagc500G = 0, blagc1000G = 1 };

inline constexpr int BouLinkBonusCounterCount = 6;
inline constexpr int BouLinkGamesItemLimit = 50;
// Coin record messages are read at each thousand from 1000 to 10000.
inline constexpr int BouLinkUpdateCoinsTimingCount = 10;

struct TBouLinkBonusStartEndMessage {
    bool SendEnabled = false;
    QString SendMessage;

    bool operator==(const TBouLinkBonusStartEndMessage&) const = default;
};

// One games counter 1 value with the text read after the base text.
struct TBouLinkGamesMessageItem {
    std::int32_t Games = -1;
    QString SendMessage;

    bool operator==(const TBouLinkGamesMessageItem&) const = default;
};

struct TBouLinkArriveGames {
    bool SendEnabled = false;
    TBouLinkGamesCountType CountType = TBouLinkGamesCountType::blgctTotalGames;
    TBouLinkArriveGamesCycle SendCycle = TBouLinkArriveGamesCycle::blagc1000G;
    QString SendMessage = BouLinkTexts::DefaultArriveGames;

    bool operator==(const TBouLinkArriveGames&) const = default;
};

struct TBouLinkRemainGames {
    TBouLinkGamesCountType CountType = TBouLinkGamesCountType::blgctTotalGames;
    std::int32_t RemainGamesValue = 3000;
    bool RemainSendEnabled = false;
    QString RemainSendMessage = BouLinkTexts::DefaultRemainGames;
    bool RemainSend500G = false;
    bool RemainSend400G = false;
    bool RemainSend300G = false;
    bool RemainSend200G = false;
    bool RemainSend100G = false;
    bool RemainSend50G = false;
    bool LastSendEnabled = false;
    QString LastSendMessage = BouLinkTexts::DefaultLastGame;
    bool LastSend_CountDown_Enabled = false;
    // 0 ten games, 1 five games, 2 three games.
    std::int32_t LastSend_CountDown_ValueIndex = 1;

    bool operator==(const TBouLinkRemainGames&) const = default;
};

struct TBouLinkUpdateCoins {
    bool UpdateCoinsSendEnabled = false;
    QString UpdateCoinsSendMessage;
    // Index t (1-10): read when the record passes t thousand coins. Index 0 is unused.
    std::array<bool, BouLinkUpdateCoinsTimingCount + 1> UpdateCoinsSendTiming{
        false, true, true, true, true, true, true, true, true, true, true};

    bool operator==(const TBouLinkUpdateCoins&) const = default;
};

struct TBouLinkUpdateTotalCoinIn {
    bool CycleSendEnabled = false;
    QString CycleSendMessage = BouLinkTexts::DefaultTotalCoinInCycle;
    // 0 every 1000 coins, 1 every 3000 coins.
    std::int32_t CycleCountIndex = 1;
    bool CountDownSendEnabled = false;
    QString CountDownSendMessage = BouLinkTexts::DefaultTotalCoinInCountDown;
    std::int32_t LimitTotalCoinInCount = 30000;
    std::int32_t LimitNoticePeriodCount = 30;
    QString LimitJustMessage = BouLinkTexts::DefaultLimitJust;
    QString LimitOverMessage = BouLinkTexts::DefaultLimitOver;

    bool operator==(const TBouLinkUpdateTotalCoinIn&) const = default;
};

// Where the speech program listens and which voice reads.
struct TBouLinkConnection {
    QString LinkHost = QStringLiteral("127.0.0.1");
    std::int32_t LinkPort = 50001;
    // Up to five digits; empty means the speech program's default voice.
    QString VoiceID;

    bool operator==(const TBouLinkConnection&) const = default;
};

// Every setting of the speech link, as the settings window edits it and the settings document
// stores it.
struct TBouLinkSetting {
    TBouLinkSetting();

    TBouLinkConnection Connection;
    // The link state a stored document carries (written for the record; loading never acts on it).
    bool BouLinkStatusEnabled = false;
    std::array<TBouLinkBonusStartEndMessage, BouLinkBonusCounterCount> BonusStartMessage_Counter;
    TBouLinkBonusStartEndMessage BonusStartMessage_PayoutCheck;
    std::array<TBouLinkBonusStartEndMessage, BouLinkBonusCounterCount> BonusEndMessage_Counter;
    TBouLinkBonusStartEndMessage BonusEndMessage_UnReadchedThreshold;
    TBouLinkBonusStartEndMessage GamesMessageBase;
    // At most BouLinkGamesItemLimit items, each with Games above 0.
    std::vector<TBouLinkGamesMessageItem> GamesMessageItem;
    TBouLinkArriveGames ArriveGamesMessage;
    TBouLinkRemainGames RemainGamesMessage;
    TBouLinkUpdateCoins UpdateHighestTotalCoinMessage;
    TBouLinkUpdateCoins UpdateBestHoldingCoinMessage;
    TBouLinkUpdateCoins UpdateBestContinuousCoinMessage;
    TBouLinkUpdateTotalCoinIn UpdateLimitTotalCoinIn;

    bool operator==(const TBouLinkSetting&) const = default;
};

// Ranges the settings window accepts; a stored value outside them reads as the default.
namespace BouLinkLimits {
inline constexpr std::int32_t PortMin = 49152;
inline constexpr std::int32_t PortMax = 65535;
inline constexpr int VoiceIdMaxDigits = 5;
inline constexpr std::int32_t VoiceMax = 65535;
inline constexpr std::int32_t ItemGamesMin = 1;
inline constexpr std::int32_t ItemGamesMax = 2500;
inline constexpr std::int32_t RemainGamesMin = 50;
inline constexpr std::int32_t RemainGamesMax = 100000;
inline constexpr std::int32_t LimitTotalCoinInMin = 1000;
inline constexpr std::int32_t LimitTotalCoinInMax = 99999;
inline constexpr std::int32_t LimitNoticePeriodMin = 10;
} // namespace BouLinkLimits

// The settings document "BouLinkSetting" (file extension ".BouLinkSetting").
namespace BouLinkSettingDocument {

inline const QString RootTag = QStringLiteral("BouLinkSetting");
inline const QString FileExtension = QStringLiteral(".BouLinkSetting");

// Reads every key, taking the default for what is missing or out of range.
TBouLinkSetting Read(const TXmlIniFile& ini);
// Writes every section and key in the document's order.
void Write(TXmlIniFile& ini, const TBouLinkSetting& setting);

// The whole document as bytes, and back; nothing when the bytes are not a document.
QByteArray ToBytes(const TBouLinkSetting& setting);
std::optional<TBouLinkSetting> FromBytes(const QByteArray& bytes);

// File load and save; false with a reason on failure.
std::optional<TBouLinkSetting> LoadFile(const QString& path, QString* error = nullptr);
bool SaveFile(const TBouLinkSetting& setting, const QString& path, QString* error = nullptr);

} // namespace BouLinkSettingDocument

// The voice number of the wire format: 0 when the text is empty, not a number or above 65535.
std::uint16_t BouLinkVoiceNumber(const QString& voiceId);
