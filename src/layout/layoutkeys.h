#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

// The keys of the layout document, per section family: one table that the default layout, the
// layout reader, the writer and the editor's setting groups all use, so that no key is spelled
// twice.

enum class TLayoutSectionFamily : std::uint8_t {
    lsfGeneral,
    lsfWindowClient,
    lsfPicturePanel, // object masks and background panels
    lsfLayerPanel,   // base panels of the games, bonus, coins and sub counter layers
    lsfCaption,
    lsfCounterValue,
    lsfRatio,
    lsfScenePicture,     // the scene picture's frame
    lsfScenePictureMode, // the picture of one play mode
    lsfUserCounterImage, // the eight user digit image files
    lsfCoinPayoutLog,
    lsfSlumpGraph,
    lsfUserPayoutLogIconImage, // the ten user payout icon files
    lsfTextInfomation,
    lsfTextInfomationDetail, // which lines the text information list shows
    lsfCoinChart,
    lsfBonusHitZone,
};
inline constexpr int LayoutSectionFamilyCount = 17;

enum class TLayoutValueKind : std::uint8_t {
    lvkInteger,
    lvkBoolean,
    lvkString,
    lvkColour,     // signed 32-bit ARGB
    lvkPopupIndex, // 0-based position in a choice list
};

using TLayoutValue = std::variant<std::int32_t, bool, QString>;

// Whether the embedded default layout carries the key (every key is written on saving).
enum class TDefaultLayoutPresence : std::uint8_t { dlpPresent, dlpAbsent };

struct TLayoutKeyDef {
    QString Key;
    TLayoutValueKind Kind = TLayoutValueKind::lvkInteger;
    TLayoutValue Missing;       // taken when the document lacks the key
    TLayoutValue DefaultLayout; // the embedded default layout's value for the family
    std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    TDefaultLayoutPresence Presence = TDefaultLayoutPresence::dlpPresent;
};

class TLayoutKeyTable {
public:
    explicit TLayoutKeyTable(std::vector<TLayoutKeyDef> keys);
    // Keys in writing order.
    const std::vector<TLayoutKeyDef>& Keys() const { return KeyDefs; }
    // The key's definition, or nullptr for a key the family does not have.
    const TLayoutKeyDef* Find(const QString& key) const;

private:
    std::vector<TLayoutKeyDef> KeyDefs;
    QHash<QString, std::size_t> IndexByKey;
};

const TLayoutKeyTable& LayoutKeyTable(TLayoutSectionFamily family);

// Names of the five display state colour groups of counters and ratios, in state order.
inline constexpr const char* CounterStateKeyNames[] = {"Normal", "BonusAlwaysON", "BonusBlinkON",
                                                       "BonusBlinkOFF", "BonusPayoutCheck"};
// Names of the user image keys of user digit image N (1 … 8).
QString UserImageFileNameKey(int n);
QString UserImageUseTransparentKey(int n);
// The file name key of user payout icon N (1 … 10).
QString UserPayoutLogIconImageFileNameKey(int n);

// Play mode names of the coin payout log's keys, in mode order (Normal, BIG, REG, ART, OPT).
inline constexpr const char* PayoutPlayModeKeyNames[] = {"Normal", "BIG", "REG", "ART", "OPT"};
QString PayoutIconTypeKey(int mode, int count);
QString PayoutIconBGColorKey(int mode);
// The slump graph's detail colour keys, in bonus type order, then now checking and not reached.
inline constexpr const char* SlumpGraphDetailKeyNames[] = {"BIG", "NBB", "SBB", "HBB",         "REG",
                                                           "MID", "ART", "AT",  "RT",          "CT",
                                                           "SIN", "NEW", "ETC", "NowChecking", "NotReached"};

// The coin chart's line keys by series, in TCoinChartSeries order, and in writing order.
inline constexpr const char* CoinChartSeriesKeyNames[] = {"Expectation", "Normal", "OPT",
                                                          "ART",         "REG",    "BIG"};
inline constexpr int CoinChartSeriesKeyWriteOrder[] = {1, 5, 4, 3, 2, 0};

// The document version this program writes, and the one assumed when a document names none.
inline constexpr std::int32_t LayoutSettingVersion_Current = 120;
inline constexpr std::int32_t LayoutSettingVersion_Missing = 100;

// The value clamped into the key's range (numbers and indices; others unchanged).
TLayoutValue ClampLayoutValue(const TLayoutKeyDef& def, const TLayoutValue& value);
