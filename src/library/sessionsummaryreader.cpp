/*
 * Builds a library session summary from a data log archive by reading only a few small members,
 * never the full logs. Read opens the zip and decodes the last status snapshot, either the current
 * record or the legacy layout converted to it; only a failure there, or in opening the zip, yields
 * an error and no session. Every later step is best-effort: a missing or damaged member only
 * leaves its fields at the session's defaults. TSummaryArchive wraps the zip reader so that Read
 * and the helpers see a missing member as an empty optional, while Read gets an error text only
 * where it passes one in.
 */
#include "library/sessionsummaryreader.h"

#include "capture/counterderivedvalues.h"
#include "capture/datacapture.h"
#include "capture/settingestimate.h"
#include "capture/virtualbalance.h"
#include "core/settingsdocument.h"
#include "core/tdatetime.h"
#include "core/xmlinifile.h"
#include "datalog/datalogformat.h"
#include "datalog/dataloghallinfo.h"
#include "datalog/dataloglegacy.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/ziparchivereader.h"
#include "machineconfig/machineconfigfile.h"

#include <QByteArrayView>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The virtual balance window's settings document and its keys.
const QString BalanceSection = QStringLiteral("Setting");
// Both keys must be present; BalanceOf gives no balance when either is missing, rather than using
// ReadInteger's default.
const QString BalanceLendingKey = QStringLiteral("LendingRate");
const QString BalanceExchangeKey = QStringLiteral("ExchangeRate");

// TDateTime values of the years 1900 to 9999; anything else is not a time.
constexpr double FirstValidDay = 1.0;
constexpr double LastValidDay = 2958465.0;

// Checks only that the buffer holds at least one T and begins with the magic; callers that need an
// exact layout compare the size themselves.
template <typename T> bool HasMagic(const QByteArray& bytes, const TDataLogMagic& magic) {
    return bytes.size() >= static_cast<qsizetype>(sizeof(T)) &&
           std::memcmp(bytes.constData(), magic.data(), magic.size()) == 0;
}

// memcpy instead of a pointer cast means the record needs no alignment inside the byte array; the
// caller must have checked that offset plus sizeof(T) fits.
template <typename T> T RecordAt(const QByteArray& bytes, qsizetype offset) {
    T record;
    std::memcpy(&record, bytes.constData() + offset, sizeof(T));
    return record;
}

// Out-of-range, NaN or infinite values give an invalid QDateTime, so a damaged counter time shows
// as no time.
QDateTime TimeOf(double value) {
    if (!std::isfinite(value) || value < FirstValidDay || value > LastValidDay)
        return {};
    return TDateTimeConv::ToQDateTime(value);
}

// The double whose shortest text is the float's, as the counters show and "load" reports it.
double ShortestDouble(float value) {
    // to_chars without a precision writes the shortest text that reads back as the same float,
    // e.g. 0.1f gives "0.1", so strtod returns the double 0.1 rather than 0.100000001490116...;
    // the last byte is held back so the terminator always fits.
    char text[32] = {};
    const std::to_chars_result result = std::to_chars(std::begin(text), std::end(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Either sentinel value and any non-finite float mean no ratio; every other value is returned in
// its shortest double form.
std::optional<double> Ratio(float value) {
    if (value == BonusRatioNotUsedValue || value == NoBonusRatioValue || !std::isfinite(value))
        return std::nullopt;
    return ShortestDouble(value);
}

class TSummaryArchive {
public:
    explicit TSummaryArchive(std::unique_ptr<TZipArchiveReader> archive) : Archive(std::move(archive)) {}

    // A whole member, CRC-checked; nothing when missing or damaged.
    std::optional<QByteArray> Member(const QString& name, QString* error = nullptr) const {
        const std::optional<qint64> index = Archive->Find(name);
        if (!index) {
            if (error)
                *error = name + QStringLiteral(": missing");
            return std::nullopt;
        }
        // The read is capped at a size that DataLogLimits chooses from the member's name.
        return Archive->Read(*index, DataLogLimits::MaxMemberBytes(name), error);
    }
    std::optional<QByteArray> MemberStart(const QString& name, qint64 bytes) const {
        const std::optional<qint64> index = Archive->Find(name);
        if (!index)
            return std::nullopt;
        // Reads only the first `bytes` bytes and reports no error; the caller still checks the
        // length it gets back.
        return Archive->ReadStart(*index, bytes, nullptr);
    }

private:
    std::unique_ptr<TZipArchiveReader> Archive;
};

// Exactly two layouts are accepted, each recognised by exact size plus magic: the current record
// with its status at offset 0, or the legacy magic followed by the old status struct. Any other
// size, a truncated one included, gives nothing.
std::optional<TDataCaptureNowStatus_NEW_c1> StatusOf(const QByteArray& bytes) {
    if (bytes.size() == static_cast<qsizetype>(sizeof(TDataLogStatusRecord)) &&
        HasMagic<TDataLogStatusRecord>(bytes, DataLogMagic::Status))
        return RecordAt<TDataLogStatusRecord>(bytes, 0).Status;
    if (bytes.size() ==
            static_cast<qsizetype>(sizeof(TDataLogMagic) + sizeof(TDataCaptureNowStatus_Old376)) &&
        HasMagic<TDataLogMagic>(bytes, DataLogMagic::Status_a5))
        return DataLogLegacy::ConvertStatus(
            RecordAt<TDataCaptureNowStatus_Old376>(bytes, static_cast<qsizetype>(sizeof(TDataLogMagic))));
    return std::nullopt;
}

// The time of the first game: row 1 of the first games chunk (row 0 holds the counters before it).
QDateTime FirstGameTime(const TSummaryArchive& archive, std::int32_t gamesRows) {
    // Row 1 is the first game, so with fewer than two rows no game was played and there is no
    // first time.
    if (gamesRows < 2)
        return {};
    // Enough bytes for the chunk header plus rows 0 and 1; row 1 starts one row size after the
    // header.
    constexpr qint64 wanted = sizeof(TDataLogChunkHeader) + 2 * sizeof(TGamesLogData_New_c1);
    const std::optional<QByteArray> start =
        archive.MemberStart(DataLogMember::ChunkName(DataLogMember::GamesLogChunkPrefix, 0), wanted);
    if (!start || start->size() < wanted ||
        !HasMagic<TDataLogChunkHeader>(*start, DataLogMagic::GamesLogChunk))
        return {};
    return TimeOf(
        RecordAt<TGamesLogData_New_c1>(*start, sizeof(TDataLogChunkHeader) + sizeof(TGamesLogData_New_c1))
            .DateTime);
}

// Whether the log managers agree with the snapshot, as they do in a file that loads complete.
bool ManagersAgree(const TSummaryArchive& archive, const TDataCaptureNowStatus_NEW_c1& status) {
    const std::optional<QByteArray> games = archive.Member(DataLogMember::GamesLogManager);
    const std::optional<QByteArray> bonus = archive.Member(DataLogMember::BonusLogManager);
    // The games manager must have its exact size and its magic, while the bonus manager is matched
    // by size alone.
    if (!games || games->size() != static_cast<qsizetype>(sizeof(TGamesLogManagerRecord)) ||
        !HasMagic<TGamesLogManagerRecord>(*games, DataLogMagic::GamesLogManager))
        return false;
    if (!bonus || bonus->size() != static_cast<qsizetype>(sizeof(TBonusLogManagerRecord)))
        return false;
    const auto gamesManager = RecordAt<TGamesLogManagerRecord>(*games, 0);
    const auto bonusManager = RecordAt<TBonusLogManagerRecord>(*bonus, 0);
    // Complete means both stored counts equal the snapshot's, e.g. a snapshot of 500 games rows
    // against a games manager of 498 marks the session incomplete.
    return gamesManager.GamesLogDataCount == status.GamesLogDataCount &&
           bonusManager.BonusLogDataCount == status.BonusLogDataCount;
}

std::optional<TLibraryBalance> BalanceOf(const TSummaryArchive& archive, const TCoinsValue_New_c1& coins) {
    const std::optional<QByteArray> bytes = archive.Member(DataLogMember::FormVirtualBalance);
    if (!bytes)
        return std::nullopt;
    const std::optional<QDomDocument> document = SettingsDocument::Parse(*bytes);
    if (!document)
        return std::nullopt;
    const TXmlIniFile ini(document->documentElement());
    if (!ini.ValueExists(BalanceSection, BalanceLendingKey) ||
        !ini.ValueExists(BalanceSection, BalanceExchangeKey))
        return std::nullopt;
    const int lending = ini.ReadInteger(BalanceSection, BalanceLendingKey, -1);
    const int exchange = ini.ReadInteger(BalanceSection, BalanceExchangeKey, -1);
    // Each rate index must lie inside TVirtualBalance's tables, so a bad setting gives no balance
    // instead of an out-of-range lookup.
    if (lending < 0 || lending >= TVirtualBalance::LendingRateCount || exchange < 0 ||
        exchange >= TVirtualBalance::ExchangeRateCount)
        return std::nullopt;
    TVirtualBalance balance;
    // ReCalc receives the lending rate and the coin totals; the exchange rate is used only when
    // Prizes turns the recovered coins into yen.
    balance.ReCalc(lending, coins.TotalCoinIn, coins.TotalCoinOut, coins.Result_CoinsLowestCount);
    TLibraryBalance result;
    result.LendingRateIndex = lending;
    result.ExchangeRateIndex = exchange;
    result.InvestmentYen = balance.workAdditionaInvestment;
    result.ReturnYen = balance.Prizes(exchange).RecoveredYen;
    return result;
}

void TakeConfiguration(const TSummaryArchive& archive, TLibrarySession& session,
                       const TGamesLogData_New_c1& counters) {
    const std::optional<QByteArray> bytes = archive.Member(DataLogMember::MachineConfigBackup);
    // Without a readable configuration backup the session keeps no machine name, ratios or
    // estimate.
    if (!bytes || bytes->isEmpty())
        return;
    TXMLMachineConfigSetting config;
    if (!ReadMachineConfig(*bytes, config, nullptr))
        return;
    session.Machine = config.MachineName;
    const TBonusRatios ratios =
        CalcBonusRatios(counters.BonusCount, counters.GamesCount, config.BonusCounter);
    for (std::size_t k = 0; k < ratios.CombinedRatios.size(); ++k)
        session.CombinedRatios[k] = Ratio(ratios.CombinedRatios[k]);
    // The estimate runs only when the configuration defines estimate elements, but the ratios
    // above are kept in either case.
    if (config.SettingEstimate.ElementCount <= 0)
        return;
    const TSettingEstimateResult estimate =
        EstimateFromCounters(config, counters.GamesCount, counters.BonusCount, TSubCounterSource{});
    const int likely = estimate.MostLikelySetting();
    // MostLikelySetting counts settings from 1, so likely - 1 indexes its probability.
    session.Estimate = TLibraryEstimate{likely, estimate.Probability[static_cast<std::size_t>(likely - 1)],
                                        estimate.ExpectedPayoutRatio};
}

} // namespace

SessionSummaryReader::TResult SessionSummaryReader::Read(const QString& path) {
    TResult result;
    // Each early return leaves Session empty, with Error set by the step that failed.
    std::unique_ptr<TZipArchiveReader> zip = TZipArchiveReader::Open(path, &result.Error);
    if (!zip)
        return result;
    const TSummaryArchive archive(std::move(zip));
    const std::optional<QByteArray> statusBytes = archive.Member(DataLogMember::LastStatus, &result.Error);
    if (!statusBytes)
        return result;
    const std::optional<TDataCaptureNowStatus_NEW_c1> status = StatusOf(*statusBytes);
    // A snapshot that decodes but is not usable is reported with the same layout error as one that
    // does not decode.
    if (!status || !TDataCapture::IsNowDataCaptureStatusUsable(*status)) {
        result.Error = DataLogMember::LastStatus + QStringLiteral(": unknown record layout");
        return result;
    }

    const TGamesLogData_New_c1& counters = status->GamesLog;
    TLibrarySession session;
    session.Saved = true;
    session.Complete = ManagersAgree(archive, *status);
    session.FirstTime = FirstGameTime(archive, status->GamesLogDataCount);
    // LastTime needs at least two rows, just as FirstGameTime does, so a session without games has
    // neither time.
    if (status->GamesLogDataCount >= 2)
        session.LastTime = TimeOf(counters.DateTime);
    session.AllStarts = counters.GamesCount.Total_AllStartGames;
    session.TotalGames = counters.GamesCount.Total_TotalGames;
    for (std::size_t i = 0; i < session.Bonus.size(); ++i)
        session.Bonus[i] = counters.BonusCount.BonusCount[i];
    const TCoinsValue_New_c1& coins = counters.CoinsCount;
    session.CoinsIn = coins.TotalCoinIn;
    session.CoinsOut = coins.TotalCoinOut;
    session.Difference = CalcCoinDifference(coins);
    session.Highest = coins.Result_CoinsHighestCount;
    session.Lowest = coins.Result_CoinsLowestCount;
    session.BestHolding = coins.Result_BestHoldingCoinsCount;
    // The ratio is stored, in its shortest double form, only when CalcPayoutRatio did not return
    // its no-ratio value.
    if (const float ratio = CalcPayoutRatio(coins); ratio != NoPayoutRatioValue)
        session.PayoutRatio = ShortestDouble(ratio);
    session.Balance = BalanceOf(archive, coins);
    TakeConfiguration(archive, session, counters);
    if (const std::optional<QByteArray> memo = archive.Member(DataLogMember::FileMemo)) {
        QString text = DataLogTextMember::DecodeFileMemo(*memo);
        // Only one trailing CRLF is dropped; line breaks inside the memo stay.
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        session.Memo = text;
    }
    if (const std::optional<QByteArray> bytes = archive.Member(DataLogMember::HallInfo)) {
        // Hall bytes that do not decode give an empty hall and machine number, whereas a missing
        // member leaves both at the session's defaults.
        const TDataLogHallInfo hall = TDataLogHallInfo::FromBytes(*bytes).value_or(TDataLogHallInfo{});
        session.Hall = hall.Hall;
        session.MachineNumber = hall.MachineNumber;
    }
    result.Session = std::move(session);
    return result;
}
