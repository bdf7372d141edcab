// "replay": runs a recorded pin sample file through the capture engine, as capture would, and
// prints the counters and log positions as JSON. Time runs on a virtual clock (the start time
// plus the sample index at 1170 samples per second), so every run gives the same output.

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "cli/clicommands.h"
#include "cli/clidatalog.h"
#include "core/messagepresenter.h"
#include "core/tdatetime.h"
#include "datalog/session/headlessdatalogsession.h"
#include "machineconfig/machineconfigfile.h"
#include "speechlink/boulinkengineevents.h"
#include "speechlink/boulinkmessages.h"
#include "speechlink/boulinksetting.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// The shown start time is the same string as DefaultStartTime, which parsing uses when
// --start-time is absent.
const QString UsageText = QStringLiteral("usage: replay --config FILE.rlbkmc --samples FILE.pins "
                                         "[--start-time 2026-01-01T00:00:00] [--json OUT|-] "
                                         "[--rows] [--save OUT.rlbkz] "
                                         "[--speech-settings F.BouLinkSetting --speech-log OUT]");
const QString DefaultStartTime = QStringLiteral("2026-01-01T00:00:00");
const QString StandardOutputName = QStringLiteral("-");

// Samples per processing cycle: what the 200 ms timer takes at 1170 samples per second.
constexpr qsizetype CycleSamples = 234;
// Samples read from the file at a time.
constexpr qsizetype ReadBlockSamples = CycleSamples * 4096;

// Dialogs have no window here: they become lines on stderr; questions are answered "no".
class TCliMessagePresenter : public TMessagePresenter {
public:
    // Every question counts as answered "no". The dialog text still reaches stderr through Report.
    int ShowMyMsgDialog(TMsgDialogType /*type*/, const QString& caption, const QString& text) override {
        Report(caption, text);
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType /*type*/, const QString& caption,
                                const QString& text) override {
        Report(caption, text);
    }
    void CloseMyMsgDialog() override {}

private:
    // CRLF pairs become spaces first. simplified() then folds any remaining line breaks and runs
    // of spaces into single spaces, so each dialog takes one stderr line.
    static void Report(const QString& caption, const QString& text) {
        QString line = text;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        CliError(QStringLiteral("replay: %1: %2").arg(caption, line.simplified()));
    }
};

// A single-precision value as its shortest decimal form, so that the JSON shows 97.8 rather
// than the widened 97.80000305175781.
QJsonValue FloatValue(float value) {
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // float. The buffer starts zeroed and is ended by hand. strtod then gives the double nearest
    // that decimal, which Qt's JSON writer prints in short form.
    char text[32] = {};
    const std::to_chars_result result = std::to_chars(std::begin(text), std::end(text), value);
    *result.ptr = '\0';
    return QJsonValue(std::strtod(text, nullptr));
}

// Each element is widened to qint64, so arrays and vectors of any integer type become JSON
// numbers.
template <typename TRange> QJsonArray NumberArray(const TRange& values) {
    QJsonArray array;
    for (const auto value : values)
        array.append(static_cast<qint64>(value));
    return array;
}

// Keys are the member names as written, so the JSON follows the struct.
QJsonObject GamesValueJson(const TGamesValue& g) {
    return QJsonObject{
        {"Total_AllStartGames", g.Total_AllStartGames}, {"Total_TotalGames", g.Total_TotalGames},
        {"Total_Games1st", g.Total_Games1st},           {"Total_Games2nd", g.Total_Games2nd},
        {"NowGames_Games1st", g.NowGames_Games1st},     {"NowGames_Games2nd", g.NowGames_Games2nd},
        {"AtTheStart_Games1st", g.AtTheStart_Games1st}, {"AtTheStart_Games2nd", g.AtTheStart_Games2nd},
        {"ModeTotal_Normal", g.ModeTotal_Normal},       {"ModeTotal_BonusBIG", g.ModeTotal_BonusBIG},
        {"ModeTotal_BonusREG", g.ModeTotal_BonusREG},   {"ModeTotal_BonusART", g.ModeTotal_BonusART},
        {"ModeTotal_BonusOPT", g.ModeTotal_BonusOPT},
    };
}

QJsonObject CoinsValueJson(const TCoinsValue_New_c1& c) {
    return QJsonObject{
        {"TotalCoinIn", c.TotalCoinIn},
        {"TotalCoinOut", c.TotalCoinOut},
        {"InGame_InsertCoins", c.InGame_InsertCoins},
        {"InGame_PayoutCoins", c.InGame_PayoutCoins},
        {"InGame_PayoutCoinsFixed", c.InGame_PayoutCoinsFixed},
        {"InBonus_GetCoins_NowBonus", c.InBonus_GetCoins_NowBonus},
        {"InBonus_GetCoins_BIG", c.InBonus_GetCoins_BIG},
        {"InBonus_GetCoins_REG", c.InBonus_GetCoins_REG},
        {"InBonus_GetCoins_ART", c.InBonus_GetCoins_ART},
        {"InBonus_GetCoins_OPT", c.InBonus_GetCoins_OPT},
        {"InBonus_PayoutOnly_NowBonus", c.InBonus_PayoutOnly_NowBonus},
        {"InBonus_PayoutOnly_BIG", c.InBonus_PayoutOnly_BIG},
        {"InBonus_PayoutOnly_REG", c.InBonus_PayoutOnly_REG},
        {"InBonus_PayoutOnly_ART", c.InBonus_PayoutOnly_ART},
        {"InBonus_PayoutOnly_OPT", c.InBonus_PayoutOnly_OPT},
        {"Result_CoinsHighestCount", c.Result_CoinsHighestCount},
        {"Result_CoinsLowestCount", c.Result_CoinsLowestCount},
        {"Result_BestHoldingCoinsCount", c.Result_BestHoldingCoinsCount},
        {"NowHoldingCoinsCount", c.NowHoldingCoinsCount},
    };
}

QJsonObject BonusValueJson(const TBonusValue& b) {
    return QJsonObject{
        {"BonusCount", NumberArray(b.BonusCount)},
        {"BonusChainIndex", b.BonusChainStatus.BonusChainIndex},
        {"NowBonusChainCount", b.BonusChainStatus.NowBonusChainCount},
        {"Result_BestBonusChainCount", b.BonusChainStatus.Result_BestBonusChainCount},
    };
}

// AuthorizeAddCoins appears as true or false (nonzero or zero). The key "GmaesCount" keeps the
// member's spelling.
QJsonObject CoinsContinuousTotalJson(const TCoinsContinuousTotalValue_New_c1& c) {
    return QJsonObject{
        {"AuthorizeAddCoins", c.AuthorizeAddCoins != 0},
        {"GmaesCount", c.GmaesCount},
        {"ClearRemainGames", c.ClearRemainGames},
        {"ContinuousTotal", c.ContinuousTotal},
        {"ContinuousTotal_2nd", c.ContinuousTotal_2nd},
        {"Result_BestContinuousTotal", c.Result_BestContinuousTotal},
    };
}

// The order BIG, REG, ART, OPT matches the BonusLog_StartIndex array in the report.
QJsonArray JudgeWordsJson(const TBonusTypeFlag_InGamesStatus& w) {
    return QJsonArray{w.TypeBIG, w.TypeREG, w.TypeART, w.TypeOPT};
}

QJsonArray FloatArray(std::span<const float> values) {
    QJsonArray array;
    for (const float value : values)
        array.append(FloatValue(value));
    return array;
}

// The row does not carry its own position, so the caller passes index in.
QJsonObject GamesRowJson(std::int32_t index, const TGamesLogData_New_c1& row) {
    const TBonusFlagCheck& flag = row.BonusFlag;
    return QJsonObject{
        {"index", index},
        {"GamesCount", GamesValueJson(row.GamesCount)},
        {"CoinsCount", CoinsValueJson(row.CoinsCount)},
        {"BonusCount", NumberArray(row.BonusCount.BonusCount)},
        {"BonusFlag", QJsonArray{flag.NowStatus, flag.StartOfGame, flag.InGame, flag.EndOfGame}},
        {"BonusStatus_OnGameStart", JudgeWordsJson(row.BonusStatus_OnGameStart)},
        {"BonusStatus_InGames", JudgeWordsJson(row.BonusStatus_InGames)},
    };
}

// Blink mode and display state of the bonus counter and chain items, by their enum values.
QJsonArray CounterDisplayJson(const TDataCapture& engine) {
    // Walks every enum value from 0 to CounterDisplayItemCount - 1, casting the loop index to the
    // item type, one object per item in that order.
    QJsonArray items;
    for (int i = 0; i < CounterDisplayItemCount; ++i) {
        const TCounterDisplayState& state = engine.CounterDisplayState(static_cast<TCounterDisplayItem>(i));
        items.append(QJsonObject{
            {"BlinkType", static_cast<int>(state.BlinkType)},
            {"BlinkCount", state.BlinkCount},
            {"ImageType", static_cast<int>(state.ImageType)},
        });
    }
    return items;
}

QJsonObject BonusRowJson(const TBonusLogData& row) {
    const TBonusLogCoinsInBonus& c = row.CoinsInBonus;
    // The fixed order of this list is the order of the "CoinsInBonus" array.
    const std::vector<std::int32_t> coins{
        c.TotalCoinIn,
        c.TotalCoinOut,
        c.InBonus_GetCoins_NowBonus,
        c.InBonus_GetCoins_BIG,
        c.InBonus_GetCoins_REG,
        c.InBonus_GetCoins_ART,
        c.InBonus_GetCoins_OPT,
        c.InBonus_PayoutOnly_NowBonus,
        c.InBonus_PayoutOnly_BIG,
        c.InBonus_PayoutOnly_REG,
        c.InBonus_PayoutOnly_ART,
        c.InBonus_PayoutOnly_OPT,
    };
    // Only the EndOfGame flag is given here, while GamesRowJson gives all four flags.
    return QJsonObject{
        {"LogIndex", row.LogIndex},
        {"SignalType", row.SignalType},
        {"IsStartRecord", row.IsStartRecord},
        {"GamesLogIndex", row.GamesLogIndex},
        {"StartLogIndex", row.StartLogIndex},
        {"EndLogIndex", row.EndLogIndex},
        {"BonusJudgeStatus", row.BonusJudgeStatus},
        {"CoinsInBonus", NumberArray(coins)},
        {"GamesCount", GamesValueJson(row.GamesLog.GamesCount)},
        {"BonusCount", BonusValueJson(row.GamesLog.BonusCount)},
        {"BonusFlag", row.GamesLog.BonusFlag.EndOfGame},
        {"CoinsContinuousTotal", CoinsContinuousTotalJson(row.CoinsContinuousTotal)},
        {"BonusModeLog", NumberArray(row.BonusModeLog.GamesSection)},
    };
}

enum class TReplayRows { Without, With };

// The counters, logs summary, ratios and counter display are always included. Per-row arrays are
// added only for TReplayRows::With.
QJsonObject ReplayReport(const TDataCapture& engine, TReplayRows rows) {
    const TDataCaptureLiveValues& v = engine.Values();
    const TCaptureLogs& logs = engine.Logs();
    const TBonusLog_StartIndexs& starts = logs.BonusLog_StartIndex;
    const TBonusRatios ratios = engine.BonusRatios();
    QJsonObject report{
        {"GamesCount", GamesValueJson(v.GamesValue)},
        {"CoinsCount", CoinsValueJson(v.CoinsValue)},
        {"BonusCount", BonusValueJson(v.BonusValue)},
        {"CoinsContinuousTotal", CoinsContinuousTotalJson(v.CoinsContinuousTotalValue)},
        {"NowBonusFlag", v.NowBonusFlag},
        {"LastBonusFlag", v.LastBonusFlag},
        {"CoinsInBonusShowMode", v.CoinsInBonusShowMode},
        {"BonusStatus_InGames", JudgeWordsJson(v.BonusStatus_InGames)},
        {"BonusStatus_OnGameStart", JudgeWordsJson(v.BonusStatus_OnGameStart)},
        {"NowSectionOfBonusModeLog", NumberArray(v.NowSectionOfBonusModeLog.GamesSection)},
        {"GamesLogDataCount", logs.GamesLogDataCount},
        {"BonusLogDataCount", logs.BonusLogDataCount},
        {"BonusLog_StartIndex", QJsonArray{starts.BonusBIG_StartIndex, starts.BonusREG_StartIndex,
                                           starts.BonusART_StartIndex, starts.BonusOPT_StartIndex}},
        {"PinStateChangeLogCount", static_cast<qint64>(engine.PinStateChangeLog().Count())},
        {"BonusRatios", FloatArray(ratios.BonusRatios)},
        {"CombinedRatios", FloatArray(ratios.CombinedRatios)},
        {"PayoutRatio", FloatValue(CalcPayoutRatio(v.CoinsValue))},
        {"CounterDisplay", CounterDisplayJson(engine)},
    };
    if (rows == TReplayRows::With) {
        QJsonArray games;
        // Games rows start at index 1, so entry 0 is never printed. Bonus rows start at 0.
        for (std::int32_t i = 1; i < logs.GamesLogDataCount; ++i)
            games.append(GamesRowJson(i, logs.GamesLogData(i)));
        QJsonArray bonuses;
        for (std::int32_t i = 0; i < logs.BonusLogDataCount; ++i)
            bonuses.append(BonusRowJson(logs.BonusLogData(i)));
        report.insert(QStringLiteral("games"), games);
        report.insert(QStringLiteral("bonuses"), bonuses);
    }
    return report;
}

// Feeds the file to the engine in processing cycles until it ends or capture stops.
bool FeedSamples(QFile& file, TDataCapture& engine) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(ReadBlockSamples));
    for (;;) {
        // QFile::read returns -1 on error and 0 at end of file.
        const qint64 read = file.read(reinterpret_cast<char*>(block.data()), ReadBlockSamples);
        if (read < 0) {
            CliError(QStringLiteral("replay: %1: %2").arg(file.fileName(), file.errorString()));
            return false;
        }
        if (read == 0)
            return true;
        const std::span<const std::uint8_t> samples(block.data(), static_cast<std::size_t>(read));
        // The last piece of a short read can be smaller than a cycle. For example, 500 bytes give
        // cycles of 234, 234 and 32.
        for (std::size_t offset = 0; offset < samples.size(); offset += CycleSamples) {
            const std::span<const std::uint8_t> cycle =
                samples.subspan(offset, std::min<std::size_t>(CycleSamples, samples.size() - offset));
            // When capture stops, the rest of the file is ignored and the replay still counts as
            // successful.
            if (engine.processSamples(cycle) == TProcessSamplesResult::CaptureStopped)
                return true;
        }
    }
}

// The speech link during a replay, as if the link were on: every message it would queue is
// written as one UTF-8 line (LF), in order, without the queue limit or the send timer.
class TReplaySpeechLog {
public:
    // Members are built in declaration order. Messages is built from the copied Setting member,
    // which lives as long as this object. Events comes last because it uses Messages and the Write
    // callback. The first callback always returns true.
    TReplaySpeechLog(TDataCapture& engine, const TBouLinkSetting& setting, QFile& out)
        : Setting(setting), Messages(Setting), Out(out),
          Events(
              engine, Messages, [] { return true; }, [this](const QString& text) { Write(text); }) {}

    bool Ok() const { return !Failed; }

private:
    // Failed latches on the first short write. After that, no further lines are written and Ok()
    // stays false.
    void Write(const QString& text) {
        // A line end inside a template would split one message over two lines.
        QString line = text;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray bytes = line.toUtf8() + '\n';
        if (!Failed && Out.write(bytes) != bytes.size())
            Failed = true;
    }

    TBouLinkSetting Setting;
    TBouLinkMessages Messages;
    QFile& Out;
    bool Failed = false;
    TBouLinkEngineEvents Events;
};

bool WriteReport(const QString& outName, const QByteArray& json) {
    // An absent --json gives an empty value, so the report goes to stdout just as with "-".
    if (outName.isEmpty() || outName == StandardOutputName) {
        CliOut(QString::fromUtf8(json));
        return true;
    }
    QFile out(outName);
    // Truncate replaces an existing report completely. A short write counts as failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(json) != json.size()) {
        CliError(QStringLiteral("replay: %1: %2").arg(outName, out.errorString()));
        return false;
    }
    return true;
}

} // namespace

QJsonObject CaptureReportJson(const TDataCapture& engine, TCaptureReportRows rows) {
    // Maps the public rows choice onto the internal one and builds the same report that replay
    // prints.
    return ReplayReport(engine, rows == TCaptureReportRows::With ? TReplayRows::With : TReplayRows::Without);
}

int RunReplayCommand(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption configOption(QStringLiteral("config"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption samplesOption(QStringLiteral("samples"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption startOption(QStringLiteral("start-time"), QString(), QStringLiteral("TIME"),
                                         DefaultStartTime);
    const QCommandLineOption jsonOption(QStringLiteral("json"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"));
    const QCommandLineOption saveOption(QStringLiteral("save"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption speechSettingsOption(QStringLiteral("speech-settings"), QString(),
                                                  QStringLiteral("FILE"));
    const QCommandLineOption speechLogOption(QStringLiteral("speech-log"), QString(), QStringLiteral("OUT"));
    parser.addOptions({configOption, samplesOption, startOption, jsonOption, rowsOption, saveOption,
                       speechSettingsOption, speechLogOption});
    // Besides the required --config and --samples, --speech-settings and --speech-log must be
    // given together or not at all. One without the other is a usage error.
    if (!parser.parse(QStringList{QStringLiteral("replay")} + args) ||
        !parser.positionalArguments().isEmpty() || !parser.isSet(configOption) ||
        !parser.isSet(samplesOption) || parser.isSet(speechSettingsOption) != parser.isSet(speechLogOption)) {
        CliError(UsageText);
        return CliExit::Usage;
    }
    // If the text is not a valid ISO date and time, the replay stops with a usage error before any
    // file is opened.
    const QDateTime startTime = QDateTime::fromString(parser.value(startOption), Qt::ISODate);
    if (!startTime.isValid()) {
        CliError(QStringLiteral("replay: not a date and time: %1").arg(parser.value(startOption)));
        return CliExit::Usage;
    }

    const QString samplesName = parser.value(samplesOption);
    QFile samplesFile(samplesName);
    if (!samplesFile.open(QIODevice::ReadOnly)) {
        CliError(QStringLiteral("replay: %1: %2").arg(samplesName, samplesFile.errorString()));
        return CliExit::BadInput;
    }

    TCliMessagePresenter presenter;
    // The engine is that of a headless session, so that "--save" writes what the program saves.
    const auto session = std::make_unique<TDataLogHeadlessSession>(presenter);
    TDataCapture& engine = session->Engine();
    const TSampleDataCaptureClock clock(TDateTimeConv::FromQDateTime(startTime));
    engine.SetClock(&clock);
    engine.DataReset(TResetQuestion::WithoutQuestion);
    const QString configName = parser.value(configOption);
    TMachineConfigReadError error;
    if (!engine.LoadDataCaptureMachineConfig(configName, &error)) {
        CliError(QStringLiteral("replay: %1: %2").arg(configName, error.Message));
        return CliExit::BadInput;
    }

    // speechLogFile is declared before speechLog, so on any early return the log, which holds a
    // reference to the file, is destroyed first.
    std::unique_ptr<QFile> speechLogFile;
    std::unique_ptr<TReplaySpeechLog> speechLog;
    if (parser.isSet(speechSettingsOption)) {
        const QString settingsName = parser.value(speechSettingsOption);
        QString settingsError;
        const std::optional<TBouLinkSetting> setting =
            BouLinkSettingDocument::LoadFile(settingsName, &settingsError);
        if (!setting) {
            CliError(QStringLiteral("replay: %1: %2").arg(settingsName, settingsError));
            return CliExit::BadInput;
        }
        speechLogFile = std::make_unique<QFile>(parser.value(speechLogOption));
        if (!speechLogFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            CliError(QStringLiteral("replay: %1: %2")
                         .arg(speechLogFile->fileName(), speechLogFile->errorString()));
            return CliExit::BadInput;
        }
        // The log is attached before FeedSamples, so messages from the first cycle on are
        // captured.
        speechLog = std::make_unique<TReplaySpeechLog>(engine, *setting, *speechLogFile);
    }

    if (!FeedSamples(samplesFile, engine))
        return CliExit::BadInput;
    if (speechLog) {
        // The result is taken before the log is destroyed and the file closed. The log must go
        // first because it writes through a reference to that file.
        const bool written = speechLog->Ok() && speechLogFile->flush();
        speechLog.reset();
        speechLogFile->close();
        if (!written) {
            CliError(QStringLiteral("replay: %1: %2")
                         .arg(speechLogFile->fileName(), speechLogFile->errorString()));
            return CliExit::BadInput;
        }
    }
    // The session is saved only after all samples are fed. A failed save returns BadInput and
    // skips the report.
    if (parser.isSet(saveOption) && !SaveCapturedSession(*session, parser.value(saveOption)))
        return CliExit::BadInput;

    const TReplayRows rows = parser.isSet(rowsOption) ? TReplayRows::With : TReplayRows::Without;
    const QByteArray json = QJsonDocument(ReplayReport(engine, rows)).toJson(QJsonDocument::Indented);
    // The report is produced only after every earlier step succeeded.
    return WriteReport(parser.value(jsonOption), json) ? CliExit::Ok : CliExit::BadInput;
}
