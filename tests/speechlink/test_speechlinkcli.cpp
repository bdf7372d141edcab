/*
 * Tests the speech command-line paths: the speak command, which sends one message to a listener,
 * and the replay command's optional speech log. Speak runs the speak command with stderr captured
 * and the call timed, so each speak test can check the exit code, a one-line error and a time
 * bound together. The replay fixture builds a copied machine config and a simulated samples file
 * once per suite, and both replay tests share those static paths. The log test checks the spoken
 * lines against the counts in the JSON report that the same replay writes.
 */
#include "speechlinktestsupport.h"

#include "cli/clicommands.h"
#include "speechlink/boulinksetting.h"
#include "speechlink/boulinkwire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Entry points of the commands under test. Each takes the arguments that follow the command name
// and returns an exit code, which the tests compare with 0, 1 or the CliExit values.
int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunSpeakCommand(const QStringList& args);

namespace {

// Outcome of one speak run. Exit starts at -1, but Speak always overwrites it with the command's
// return value.
struct TSpeakRun {
    int Exit = -1;
    std::string Stderr;
    qint64 ElapsedMs = 0;
};

// The clock covers the whole command, connection attempts included. Capture starts just before the
// call and is collected right after it, so Stderr holds only this run's output.
TSpeakRun Speak(const QStringList& args) {
    TSpeakRun run;
    QElapsedTimer clock;
    clock.start();
    testing::internal::CaptureStderr();
    run.Exit = RunSpeakCommand(args);
    run.Stderr = testing::internal::GetCapturedStderr();
    run.ElapsedMs = clock.elapsed();
    return run;
}

// Counts newline characters. One error line ending in '\n' gives 1, and text without a trailing
// newline counts one less than its visible lines.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// Sends to a local listener on its own port with voice 10. Delivery is asynchronous, so the test
// waits up to 3000 ms for exactly one message and then compares it with the wire encoding of the
// same text and voice.
TEST(SpeakCommand, SendsOneMessageAndExitsZero) {
    TSpeechListener listener;
    const TSpeakRun run =
        Speak({QStringLiteral("テスト"), QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
               QStringLiteral("--port"), QString::number(listener.Port()), QStringLiteral("--voice"),
               QStringLiteral("10")});
    EXPECT_EQ(run.Exit, 0);
    // A successful send writes nothing to stderr.
    EXPECT_EQ(run.Stderr, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Messages().size() == 1; }, 3000));
    EXPECT_EQ(listener.Messages()[0], BouLinkWire::Message(QStringLiteral("テスト"), 10));
}

// Two ways to fail: nothing is bound to the port, or a listener's backlog is full. The backlog
// case is skipped when Full() reports false, because a connect could then succeed.
TEST(SpeakCommand, FailuresExitOneWithOneLineWithinTheTimeouts) {
    TFullBacklogListener backlog;
    struct TCase {
        const char* Name;
        quint16 Port;
        bool Skip;
    };
    const TCase cases[] = {
        {"nothing listens", UnusedLoopbackPort(), false},
        {"backlog full", backlog.Port(), !backlog.Full()},
    };
    for (const TCase& c : cases) {
        if (c.Skip)
            continue;
        // Only --port is given, so the host is the command's default. The 2500 ms bound checks
        // that a failed connect ends the call rather than blocking it.
        const TSpeakRun run = Speak({QStringLiteral("x"), QStringLiteral("--port"), QString::number(c.Port)});
        EXPECT_EQ(run.Exit, 1) << c.Name;
        EXPECT_EQ(LineCount(run.Stderr), 1) << c.Name << ": " << run.Stderr;
        EXPECT_NE(run.Stderr.find("connection failed"), std::string::npos) << c.Name;
        EXPECT_LE(run.ElapsedMs, 2500) << c.Name;
    }
}

// Each list is wrong in one way: no text, two texts, voice 65536 (one past the 16-bit maximum), a
// voice with a trailing letter, port 0, and a blank host. Each must exit 1 with exactly one line
// of stderr.
TEST(SpeakCommand, RefusesBadArguments) {
    const QStringList cases[] = {
        {},
        {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("a"), QStringLiteral("--voice"), QStringLiteral("65536")},
        {QStringLiteral("a"), QStringLiteral("--voice"), QStringLiteral("1x")},
        {QStringLiteral("a"), QStringLiteral("--port"), QStringLiteral("0")},
        {QStringLiteral("a"), QStringLiteral("--host"), QStringLiteral(" ")},
    };
    for (const QStringList& args : cases) {
        const TSpeakRun run = Speak(args);
        EXPECT_EQ(run.Exit, 1) << args.join(' ').toStdString();
        EXPECT_EQ(LineCount(run.Stderr), 1) << run.Stderr;
    }
}

// Inputs shared by the whole suite: a copy of the demo machine config, and 2600 simulated games
// with seed 5 written to a samples file. Static members keep them across tests, and
// TearDownTestSuite deletes the temporary directory with its contents.
class ReplaySpeechLogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Dir = std::make_unique<QTemporaryDir>();
        Config = Dir->filePath(QStringLiteral("demo.rlbkmc"));
        QFile::copy(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), Config);
        Samples = Dir->filePath(QStringLiteral("session.pins"));
        // The fixed seed makes the samples, and so the expected speech lines, the same on every
        // run.
        ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), Config, QStringLiteral("--games"),
                                      QStringLiteral("2600"), QStringLiteral("--seed"), QStringLiteral("5"),
                                      QStringLiteral("--out"), Samples}),
                  CliExit::Ok);
    }
    static void TearDownTestSuite() { Dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> Dir;
    static inline QString Config;
    static inline QString Samples;
};

// Turns on start and end messages for every bonus counter, the payout-check start and
// threshold-miss end messages, a message every 500 total games, and a coin-in cycle message. It
// saves them to a settings file, replays the shared samples with a speech log, and then classifies
// every logged line.
TEST_F(ReplaySpeechLogTest, WritesEveryMessageInOrderOnePerLine) {
    TBouLinkSetting setting;
    for (int i = 0; i < BouLinkBonusCounterCount; ++i) {
        // Each message is a fixed tag, the counter number and a placeholder. The end lines are
        // matched below on the expectation that the placeholder becomes a plain decimal count.
        setting.BonusStartMessage_Counter[i] = {true, QStringLiteral("開始%1:[C%1]").arg(i + 1)};
        setting.BonusEndMessage_Counter[i] = {true, QStringLiteral("終了%1:[C%1]").arg(i + 1)};
    }
    setting.BonusStartMessage_PayoutCheck = {true, QStringLiteral("判断開始")};
    setting.BonusEndMessage_UnReadchedThreshold = {true, QStringLiteral("未達")};
    // The [G] placeholder is expected to become the game count at each 500-game step, for example
    // 到達500 and then 到達1000.
    setting.ArriveGamesMessage = {true, TBouLinkGamesCountType::blgctTotalGames,
                                  TBouLinkArriveGamesCycle::blagc500G, QStringLiteral("到達[G]")};
    setting.UpdateLimitTotalCoinIn.CycleSendEnabled = true;
    setting.UpdateLimitTotalCoinIn.CycleCountIndex = 0;
    // Checked below as producing 投入1000, 投入2000, and so on, so cycle index 0 must yield steps of
    // 1000.
    setting.UpdateLimitTotalCoinIn.CycleSendMessage = QStringLiteral("投入[C]");
    const QString settings = Dir->filePath(QStringLiteral("s.BouLinkSetting"));
    ASSERT_TRUE(BouLinkSettingDocument::SaveFile(setting, settings));

    const QString log = Dir->filePath(QStringLiteral("speech.txt"));
    const QString json = Dir->filePath(QStringLiteral("replay.json"));
    ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), Config, QStringLiteral("--samples"), Samples,
                                QStringLiteral("--json"), json, QStringLiteral("--speech-settings"), settings,
                                QStringLiteral("--speech-log"), log}),
              CliExit::Ok);

    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = logFile.readAll();
    // Lines must end in a bare '\n', and the file must end with one. chopped(1) drops that final
    // newline, so split yields no empty last element.
    EXPECT_FALSE(bytes.contains('\r'));
    ASSERT_TRUE(bytes.endsWith('\n'));
    const QStringList lines = QString::fromUtf8(bytes).chopped(1).split(QLatin1Char('\n'));
    QFile jsonFile(json);
    ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(jsonFile.readAll()).object();
    // The report supplies the reference totals. Total games bound the list of milestones, and each
    // bonus count must equal the number of end lines for its counter.
    const int totalGames = report["GamesCount"].toObject()["Total_TotalGames"].toInt();
    const QJsonArray bonusCount = report["BonusCount"].toObject()["BonusCount"].toArray();

    QStringList milestones;
    QStringList coinsIn;
    std::array<int, BouLinkBonusCounterCount> ends{};
    // The first group is the single-digit counter number, and the second is the number the
    // placeholder became.
    const QRegularExpression end(QStringLiteral("^終了(\\d):(\\d+)$"));
    for (const QString& line : lines) {
        // Sorts each line by its tag. A line that fits no tag and no end pattern fails the
        // expectation in the last branch.
        if (line.startsWith(QStringLiteral("到達")))
            milestones << line;
        else if (line.startsWith(QStringLiteral("投入")))
            coinsIn << line;
        else if (const QRegularExpressionMatch m = end.match(line); m.hasMatch()) {
            // Each counter's end lines count up 1, 2, 3, … as plain decimal digits.
            const int counter = m.captured(1).toInt() - 1;
            // ends[counter] is incremented before the comparison, so counter 1's first end line
            // must carry 1, its second 2, and so on.
            EXPECT_EQ(m.captured(2).toInt(), ++ends[counter]) << line.toStdString();
        } else
            EXPECT_TRUE(line.startsWith(QStringLiteral("開始")) || line == QStringLiteral("判断開始") ||
                        line == QStringLiteral("未達"))
                << line.toStdString();
    }
    QStringList expectedMilestones;
    // If totalGames were 2600, this would yield 500 to 2500, five lines. The lists must match
    // exactly, so a missing, repeated or misordered milestone fails.
    for (int games = 500; games <= totalGames; games += 500)
        expectedMilestones << QStringLiteral("到達%1").arg(games);
    EXPECT_EQ(milestones, expectedMilestones);
    ASSERT_FALSE(coinsIn.isEmpty());
    // The i-th coin-in line must carry (i+1)*1000: index 0 gives 投入1000 and index 1 gives 投入2000.
    for (int i = 0; i < coinsIn.size(); ++i)
        EXPECT_EQ(coinsIn[i], QStringLiteral("投入%1").arg((i + 1) * 1000));
    // Each counter's end-line count must equal its bonus count in the report, so every bonus end
    // was spoken exactly once.
    for (int i = 0; i < BouLinkBonusCounterCount; ++i)
        EXPECT_EQ(ends[i], bonusCount[i].toInt()) << "counter " << i + 1;
}

// Only one of --speech-log or --speech-settings is a usage error, whichever one it is. Both
// together with a settings file that does not exist is a bad-input error. Stderr is captured and
// discarded unchecked.
TEST_F(ReplaySpeechLogTest, SpeechOptionsGoTogetherAndNeedAReadableSettingsFile) {
    const QString log = Dir->filePath(QStringLiteral("unused.txt"));
    const QStringList base{QStringLiteral("--config"),  Config,
                           QStringLiteral("--samples"), Samples,
                           QStringLiteral("--json"),    Dir->filePath(QStringLiteral("r.json"))};
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunReplayCommand(base + QStringList{QStringLiteral("--speech-log"), log}), CliExit::Usage);
    EXPECT_EQ(RunReplayCommand(base + QStringList{QStringLiteral("--speech-settings"), log}), CliExit::Usage);
    EXPECT_EQ(RunReplayCommand(base + QStringList{QStringLiteral("--speech-settings"),
                                                  Dir->filePath(QStringLiteral("missing.BouLinkSetting")),
                                                  QStringLiteral("--speech-log"), log}),
              CliExit::BadInput);
    testing::internal::GetCapturedStderr();
}
