/*
 * Provides the shared helpers for the machine-config tests: paths into the test data folder,
 * reading bytes, writing files into a fixture's temporary folder, hand-built XML texts for the
 * reader, two fixed records, and an xmllint check. ConfigWithSections and ConfigWithHeader produce
 * UTF-8 text with CR LF line ends and two-space indents. Section produces one section body that is
 * meant to be passed into ConfigWithSections. ReferenceSetting fills a record field by field, and
 * SentinelSetting starts from it and overwrites a few fields. Read and write failures are reported
 * through gtest macros, so these helpers only work inside a running test.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigjson.h"
#include "machineconfig/machineconfigtables.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace MachineConfigTest {

// Name is appended unchanged, so it may include subfolders; RORA_TEST_DATA_DIR must be a string
// literal.
QString DataPath(const QString& Name) {
    return QStringLiteral(RORA_TEST_DATA_DIR "/machineconfig/") + Name;
}

// WriteOnly on a QFile truncates any existing file of that name; if opening fails, the EXPECT
// records the failure and the path is still returned.
QString TempFileTest::WriteTemp(const QString& Name, const QByteArray& Bytes) {
    const QString path = Dir.filePath(Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return path;
}

// For a missing or unreadable file this records a non-fatal failure and returns an empty array, so
// callers that need the content check that it is non-empty.
QByteArray ReadBytes(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << Path.toStdString();
        return {};
    }
    return file.readAll();
}

// The header always names maker RLBKMC and version 1, and Sections is spliced in verbatim before
// the closing tag, so it must bring its own indentation and CR LF ends.
QByteArray ConfigWithSections(const QString& Sections) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MachineConfig>\r\n"
                           "  <General>\r\n"
                           "    <General Name=\"ConfigMaker\">RLBKMC</General>\r\n"
                           "    <General Name=\"ConfigVersion\">1</General>\r\n"
                           "  </General>\r\n") +
            Sections + QStringLiteral("</MachineConfig>\r\n"))
        .toUtf8();
}

// isNull, not isEmpty, decides whether a key is written: QString() leaves the line out, while an
// empty non-null string writes the key with empty content.
QByteArray ConfigWithHeader(const QString& Maker, const QString& Version) {
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MachineConfig>\r\n  <General>\r\n");
    if (!Maker.isNull())
        text += QStringLiteral("    <General Name=\"ConfigMaker\">%1</General>\r\n").arg(Maker);
    if (!Version.isNull())
        text += QStringLiteral("    <General Name=\"ConfigVersion\">%1</General>\r\n").arg(Version);
    text += QStringLiteral("  </General>\r\n</MachineConfig>\r\n");
    return text.toUtf8();
}

QString Section(const QString& Name, const QString& Key, const QString& Value) {
    // The multi-argument arg fills %1, %2 and %3 in one pass, so a Value containing %1 is not
    // substituted again; for example ("G", "K", "5") gives the lines <G>, <G Name="K">5</G> and
    // </G>.
    return QStringLiteral("  <%1>\r\n    <%1 Name=\"%2\">%3</%1>\r\n  </%1>\r\n").arg(Name, Key, Value);
}

TXMLMachineConfigSetting ReferenceSetting() {
    TXMLMachineConfigSetting s;
    // The leading and trailing spaces, the ampersand and the angle brackets exercise the writer's
    // trimming and escaping; the round-trip test expects the spaces removed and the markup kept.
    s.MachineName = QStringLiteral("  リファレンス機 & <Test>  ");
    s.MachineConfigMemo = QStringLiteral(" 設定メモ \"A\" > B\t");
    s.GamesCounter = {QStringLiteral(" 累計スタート数"), QStringLiteral("総ゲーム数"),
                      QStringLiteral("ボーナス間\t"), QStringLiteral("　ゲーム数２")};

    auto& c = s.BonusCounter.CounterSetting;
    // Each counter gets a different content type and ratio base, and counter 3 has a null caption;
    // the two bools follow the struct's field order.
    c[0] = {QStringLiteral("BIG"), btiBIG, rbiTotalGames, true, true};
    c[1] = {QStringLiteral(" REG "), btiREG, rbiNormalGames, true, false};
    c[2] = {QStringLiteral("SIN"), btiSIN, rbiAllStartGames, false, true};
    c[3] = {QString(), btiNEW, rbiNoRatio, false, false};
    c[4] = {QStringLiteral("ART"), btiART, rbiSignalType1Games, true, true};
    c[5] = {QStringLiteral("ETC"), btiETC, rbiSignalType2Games, false, false};
    s.BonusCounter.BonusRatioCalc1_CalcBaseIndex = rbiSignalType3Games;
    s.BonusCounter.BonusRatioCalc2_CalcBaseIndex = rbiNoRatio;

    // Each pair is a ratio and a flag; 97.8F and 112.3F have no exact single-precision value,
    // which the writer's widened text makes visible.
    s.RatioSetting = {
        {{97.8F, true}, {100.0F, false}, {75.0F, true}, {150.0F, true}, {112.3F, false}, {104.5F, true}}};

    // Every zone is first set to the end marker with no name, then zones 0 to 3 are overwritten;
    // zone 0 at 50 shows that the writer puts zone 0 at 1.
    for (TBonusHitZoneItem& zone : s.BonusHitZoneItem)
        zone = {BonusHitZoneEndMarker, QString()};
    s.BonusHitZoneItem[0] = {50, QStringLiteral("序盤")};
    s.BonusHitZoneItem[1] = {100, QStringLiteral("A")};
    s.BonusHitZoneItem[2] = {300, QStringLiteral("B")};
    s.BonusHitZoneItem[3] = {1000, QStringLiteral("C")};
    s.BonusHitZoneCounterCalcTargetEnabled = {true, false, true, false, false, true};

    TBonusPinSetting& t1 = s.BonusPinSetting[bstSignalType1];
    t1.UsePinIndex = upiPIN4;
    t1.ExpertMode_SignalOFF_DetectTypeIndex = sodGamesStartSignalOFF;
    t1.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 9999;
    t1.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 9999;
    t1.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 3;
    t1.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
    t1.CounterUp_SignalOn_UpCounterIndex = 0;
    t1.CounterUp_SignalOn_CounterBlinkTypeIndex = cbiBlinkUntilOFF;
    t1.CounterUp_SignalOn_CounterBlinkCount = 3;
    t1.CounterUp_PayoutCheck_AfterCheckType = TPayoutCheckAfterCheckType::pacPayoutCoins;
    // One threshold and enable flag per counter; the enabled -16 entry carries a negative
    // threshold through the writer and reader.
    t1.CounterUp_PayoutCount = {{{200, true}, {0, false}, {-16, true}, {0, false}, {0, false}, {800, true}}};
    t1.CounterUp_PayoutCount_CounterBlinkCount = 8;
    t1.Job_BonusStart_ResetNowGames2nd = true;
    t1.Job_BonusStart_DisabledSlumpGraphSeparator = true;
    t1.Job_BonusStart_ShowGetCoinsInBonus = true;
    t1.Job_BonusStart_ShowCoinCountType = TShowCoinCountType::sccPayoutCoins;
    t1.Job_BonusStart_GetCoinsFix_FixType = gcfAddPayoutAtSignalON;
    t1.Job_BonusStart_GetCoinsFix_FixValue = 18;
    t1.Job_InBonus_CountUpTotalGames = true;
    t1.Job_InBonus_CountUpNowGames2nd = true;
    t1.Job_BonusEnd_ResetNowGames1st = true;
    t1.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = true;
    t1.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = bspNoResetWithFix;

    TBonusPinSetting& t2 = s.BonusPinSetting[bstSignalType2];
    t2.UsePinIndex = upiPIN3;
    t2.Except_BonusPinSignalBIG = true;
    t2.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 9999;
    t2.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 9999;
    t2.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 1;
    t2.CounterUp_SignalOn_UpCounterIndex = 1;
    t2.CounterUp_SignalOn_CounterBlinkTypeIndex = cbiBlinkCount;
    t2.CounterUp_SignalOn_CounterBlinkCount = 8;
    t2.CounterUp_PayoutCount_CounterBlinkCount = 3;
    t2.Job_BonusStart_ResetNowGames2nd = true;
    t2.Job_BonusStart_GetCoinsFix_FixType = gcfAddFixValue;
    t2.Job_BonusStart_GetCoinsFix_FixValue = 5;
    t2.Job_BonusEnd_ResetNowGames1st = true;
    t2.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = bspNoResetNoFix;

    TBonusPinSetting& t3 = s.BonusPinSetting[bstSignalType3];
    t3.UsePinIndex = upiExternalInput;
    t3.Except_BonusPinSignalBIG = true;
    t3.Except_BonusPinSignalREG = true;
    t3.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 9999;
    t3.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 9999;
    t3.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 32;
    t3.CounterUp_SignalOn_UpCounterIndex = 4;
    t3.CounterUp_SignalOn_CounterBlinkTypeIndex = cbiLitUntilOFF;
    t3.Job_InBonus_CountUpTotalGames = true;
    t3.Job_InBonus_CountUpNowGames1st = true;
    t3.Job_BonusEnd_ResetNowGames2nd = true;

    TBonusPinSetting& opt = s.BonusPinSetting[bstSignalOPT];
    opt.UsePinIndex = upiNotUsed;
    opt.CounterUp_SignalOn_UpCounterIndex = 5;
    opt.CounterUp_SignalOn_CounterBlinkTypeIndex = cbiNone;
    opt.CounterUp_SignalOn_CounterBlinkCount = 3;
    opt.CounterUp_PayoutCount_CounterBlinkCount = 3;
    opt.Job_BonusStart_ResetNowGames2nd = true;
    opt.Job_BonusEnd_ResetNowGames1st = true;

    s.BonusPinUseExpertMode = true;
    s.BonusPinUseOPTDetect = true;
    s.BonusPinOPTDetectSetting = {true, false, true, odtCoinPayoutCount, opiExternalInput, 12, 9, 20, 4};
    s.GamesCountAdd_Normal_NowGames2nd = true;
    s.SignalDetectTimingSetting = {true, 1, 2, 3, 4, 5, 6, 10, true};
    s.BonusChainCountUPSetting = {true, true, false, true, false, 120};
    s.AdditionalLoadFiles = {QStringLiteral("layout.RLBK_Layout"), QStringLiteral("memo.txt")};
    return s;
}

TXMLMachineConfigSetting SentinelSetting() {
    // Starts from the reference record and then sets values a reader does not produce: a negative
    // start in zone 24, pin index 99 and a negative ratio.
    TXMLMachineConfigSetting s = ReferenceSetting();
    s.UsableMachineConfigFile = true;
    s.MachineName = QStringLiteral("sentinel");
    s.BonusHitZoneItem[24] = {-7, QStringLiteral("sentinel zone")};
    s.BonusPinSetting[bstSignalType1].UsePinIndex = 99;
    s.RatioSetting[0].Ratio = -1.5F;
    return s;
}

QString JsonText(const TXMLMachineConfigSetting& Setting) {
    // Indented JSON puts each field on its own line, so a failed string comparison points at the
    // field that differs.
    return QString::fromUtf8(QJsonDocument(MachineConfigToJson(Setting)).toJson(QJsonDocument::Indented));
}

bool XmllintAvailable() {
    // Only searches PATH for the executable; nothing is run here.
    return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
}

std::optional<QString> XmllintComplaint(const QByteArray& Bytes) {
    QProcess xmllint;
    // With --noout and -, xmllint reads the document from standard input and prints only its
    // diagnostics.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!xmllint.waitForStarted())
        return QStringLiteral("xmllint did not start");
    // Closing the write channel signals end of input; without it xmllint keeps waiting and the
    // 30-second wait below runs out.
    xmllint.write(Bytes);
    xmllint.closeWriteChannel();
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    // Success needs both a normal exit and exit code 0; a crash or any non-zero code returns
    // whatever xmllint wrote to standard error, which may be empty.
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return std::nullopt;
    return QString::fromUtf8(xmllint.readAllStandardError());
}

} // namespace MachineConfigTest
