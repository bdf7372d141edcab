#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigconverter.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigjson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace MachineConfigTest;

namespace {

struct TCliRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

TCliRun RunCli(const QStringList& Args) {
    QProcess cli;
    cli.start(QStringLiteral(RORA_CLI_PATH), Args);
    TCliRun run;
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the command-line program did not finish";
        return run;
    }
    run.ExitCode = cli.exitCode();
    run.Out = cli.readAllStandardOutput();
    run.Err = cli.readAllStandardError();
    return run;
}

using MachineConfigCli = TempFileTest;

TEST_F(MachineConfigCli, ShowPrintsTheRecordAsJson) {
    const QString path = DataPath(QStringLiteral("reference.rlbkmc"));
    const TCliRun run = RunCli({QStringLiteral("config"), QStringLiteral("show"), path});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty());

    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.Out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfigFromFile(path, read));
    EXPECT_EQ(json.object(), MachineConfigToJson(read));

    // Field names as the record has them, indexes as numbers.
    const QJsonObject type3 = json["BonusPinSetting"].toArray().at(2).toObject();
    EXPECT_EQ(type3["UsePinIndex"], QJsonValue(6));
    EXPECT_EQ(json["BonusCounter"]["CounterSetting"].toArray().at(2)["CounterContentTypeIndex"],
              QJsonValue(10));
    EXPECT_EQ(json["RatioSetting"].toArray().at(0)["Ratio"].toDouble(), double(97.8F));
    EXPECT_EQ(json["MachineName"].toString(), QStringLiteral("リファレンス機 & <Test>"));
}

TEST_F(MachineConfigCli, BadInputFilesGiveOneLineAndExitCode2) {
    struct TCase {
        const char* Name;
        QString Path;
        const char* Hint;
    };
    const std::vector<TCase> cases{
        {"missing", Dir.filePath(QStringLiteral("missing.rlbkmc")), "not found"},
        {"not XML", WriteTemp(QStringLiteral("text.rlbkmc"), "RLBKMC\n1\n"), "XML"},
        {"header check fails",
         WriteTemp(QStringLiteral("other.rlbkmc"),
                   ConfigWithHeader(QStringLiteral("RLBKMC"), QStringLiteral("1.1"))),
         "not a machine configuration"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString out = Dir.filePath(QStringLiteral("out.rlbkmc"));
        for (const QStringList& args :
             {QStringList{QStringLiteral("config"), QStringLiteral("show"), c.Path},
              QStringList{QStringLiteral("config"), QStringLiteral("rewrite"), c.Path, out}}) {
            const TCliRun run = RunCli(args);
            EXPECT_EQ(run.ExitCode, 2);
            EXPECT_TRUE(run.Out.isEmpty());
            EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains(c.Hint)) << run.Err.toStdString();
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

TEST_F(MachineConfigCli, UsageErrorsExitWith1) {
    for (const QStringList& args :
         {QStringList{QStringLiteral("config")},
          QStringList{QStringLiteral("config"), QStringLiteral("show")},
          QStringList{QStringLiteral("config"), QStringLiteral("rewrite"), QStringLiteral("a")},
          QStringList{QStringLiteral("config"), QStringLiteral("print"), QStringLiteral("a")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const TCliRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err.count('\n'), 1);
    }
}

// Rewriting is loading and saving without change: the writer's own files come out identical, and
// any other file comes out as the writer shapes its record.
TEST_F(MachineConfigCli, RewriteWritesTheRecordAgain) {
    const QString reference = DataPath(QStringLiteral("reference.rlbkmc"));
    const QString out = Dir.filePath(QStringLiteral("rewritten.rlbkmc"));
    TCliRun run = RunCli({QStringLiteral("config"), QStringLiteral("rewrite"), reference, out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadBytes(out), ReadBytes(reference));

    const QString sparse = WriteTemp(QStringLiteral("sparse.rlbkmc"),
                                     ConfigWithSections(Section("BonusType1", "UsePinIndex", "9")));
    run = RunCli({QStringLiteral("config"), QStringLiteral("rewrite"), sparse, out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfigFromFile(sparse, read));
    EXPECT_EQ(ReadBytes(out), SerializeMachineConfig(read));
    EXPECT_TRUE(ReadBytes(out).contains("<BonusType1 Name=\"UsePinIndex\">5</BonusType1>"));
}

QStringList ConvertArgs(const QString& Old, const QString& Out, const QString& Types, const QString& S1,
                        const QString& S2, const QString& S3) {
    return {QStringLiteral("config"),
            QStringLiteral("convert"),
            Old,
            Out,
            QStringLiteral("--bonus-types"),
            Types,
            QStringLiteral("--signal1"),
            S1,
            QStringLiteral("--signal2"),
            S2,
            QStringLiteral("--signal3"),
            S3};
}

// The command line writes what the editor saves after the wizard's confirmation filled it.
TEST_F(MachineConfigCli, ConvertWritesWhatTheEditorSavesAfterTheWizard) {
    const QString old = DataPath(QStringLiteral("old-a-type.mcnf"));
    const QString out = Dir.filePath(QStringLiteral("converted.rlbkmc"));
    QStringList args = ConvertArgs(old, out, QStringLiteral("0,4,10,11"), QStringLiteral("PIN4"),
                                   QStringLiteral("PIN3"), QStringLiteral("none"));
    args << QStringLiteral("--memo") << QStringLiteral("旧ファイルから");
    const TCliRun run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty());

    TOldMachineConfig oldConfig;
    ASSERT_TRUE(ReadOldMachineConfigFile(old, oldConfig));
    TConvertPages pages = ConvertStartPages(oldConfig);
    pages.Basic.BonusType = {0, 4, 10, 11};
    pages.Basic.MachineConfigMemo = QStringLiteral("旧ファイルから");
    pages.PinAssignment = {1, 0, ConvertPinNotUsed};
    ConvertFillSignalPages(oldConfig, pages);
    EXPECT_EQ(ReadBytes(out), SerializeMachineConfig(ConvertSavedSetting(pages)));

    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfigFromFile(out, read));
    EXPECT_EQ(read.MachineName, QStringLiteral("テスト機①髙～"));
    EXPECT_EQ(read.BonusPinSetting[0].UsePinIndex, 1);
    EXPECT_EQ(read.BonusPinSetting[0].Job_BonusStart_GetCoinsFix_FixValue, 15);
    EXPECT_TRUE(read.BonusPinSetting[1].Except_BonusPinSignalBIG);
    EXPECT_EQ(read.BonusPinSetting[3].ExpertMode_SignalOFF_Type_PayoutCount_PayedGames, 9999);
    EXPECT_EQ(read.BonusCounter.CounterSetting[2].CounterContentTypeIndex, 10);
}

TEST_F(MachineConfigCli, ConvertRefusesBadChoicesWithOneLineAndWritesNothing) {
    const QString old = DataPath(QStringLiteral("old-a-type.mcnf"));
    const QString out = Dir.filePath(QStringLiteral("converted.rlbkmc"));
    struct TCase {
        const char* Name;
        QStringList Args;
    };
    const QString none = QStringLiteral("none");
    const QString pin3 = QStringLiteral("PIN3");
    const QString pin4 = QStringLiteral("PIN4");
    const QString types = QStringLiteral("0,4,6,11");
    const std::vector<TCase> cases{
        {"old file missing",
         ConvertArgs(Dir.filePath(QStringLiteral("none.mcnf")), out, types, pin4, pin3, none)},
        {"three bonus types", ConvertArgs(old, out, QStringLiteral("0,4,6"), pin4, pin3, none)},
        {"bonus type outside the list", ConvertArgs(old, out, QStringLiteral("0,4,6,13"), pin4, pin3, none)},
        {"bonus type not a number", ConvertArgs(old, out, QStringLiteral("0,4,x,1"), pin4, pin3, none)},
        {"pin not enabled", ConvertArgs(old, out, types, QStringLiteral("PIN5"), pin3, none)},
        {"pin unknown", ConvertArgs(old, out, types, QStringLiteral("PIN6"), pin3, none)},
        {"pin shared", ConvertArgs(old, out, types, pin4, pin4, none)},
        {"all none", ConvertArgs(old, out, types, none, none, none)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCliRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const TCliRun missingOption = RunCli({QStringLiteral("config"), QStringLiteral("convert"), old, out});
    EXPECT_EQ(missingOption.ExitCode, 1);
}

} // namespace
