/*
 * Exercises the machine-config editor form end to end. It covers loading files into the pages,
 * saving them back, the checks made before a save, the links between controls on different pages,
 * the zone table, the setting-estimate page, and the note and uploader actions. The fixture gives
 * the editor a temporary folder, a fake message presenter whose captions and texts the tests read,
 * and two hooks: one returns UploaderAddress and the other records each opened address in Opened.
 * Its file chooser returns Chosen. Files are written with WriteMachineConfig and read back with
 * ReadMachineConfigFromFile, and expected values come from the model functions, not from the
 * widgets.
 */
#include "core/appfolders.h"
#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigjson.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/ui/formmachineconfigeditor.h"
#include "machineconfig/ui/machineconfigeditorpages.h"

#include "../app/fakemessagepresenter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QString Json(const TXMLMachineConfigSetting& S) {
    return QString::fromUtf8(QJsonDocument(MachineConfigToJson(S)).toJson());
}

class MachineConfigEditor : public ::testing::Test {
protected:
    // Dir is declared before Folders, so declaration order guarantees the temporary directory
    // exists when Folders takes its path.
    MachineConfigEditor() : Folders(Dir.path()) {
        // Both hooks capture this: the first reads UploaderAddress at the moment it is called, and
        // the second appends each address it is given to Opened.
        Editor = std::make_unique<TForm_MachineConfigEditor>(
            Folders, Messages,
            TForm_MachineConfigEditor::THooks{[this] { return UploaderAddress; },
                                              [this](const QString& A) { Opened << A; }});
        // Returns Chosen as it is when the chooser is called, so a test can set it just before a
        // dialog command.
        Editor->SetFileChooser(
            [this](TForm_MachineConfigEditor::TFileRole, const QString&) { return Chosen; });
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; a failed
    // write is recorded and the path is still returned.
    QString Write(const QString& Name, const TXMLMachineConfigSetting& S) {
        const QString path = Dir.filePath(Name);
        EXPECT_TRUE(WriteMachineConfig(path, S));
        return path;
    }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TFakeMessagePresenter Messages;
    QString UploaderAddress;
    QStringList Opened;
    QString Chosen;
    std::unique_ptr<TForm_MachineConfigEditor> Editor;
};

// Every page shows its fields and writes them back: what the editor saves after loading a file is
// what the model says the editor saves.
TEST_F(MachineConfigEditor, LoadThenSaveKeepsEveryControlledValue) {
    // The sample settings plus one setting that turns on many options the samples leave off, so
    // every page has non-default values to carry through.
    std::vector<TXMLMachineConfigSetting> records;
    for (const TMachineConfigSample& sample : MachineConfigSamples())
        records.push_back(sample.Setting);
    TXMLMachineConfigSetting busy = QuickSetupSetting(QuickSetupArtType2);
    busy.BonusPinUseExpertMode = true;
    busy.BonusPinUseOPTDetect = true;
    busy.BonusPinOPTDetectSetting = {true, false, true, 0, 3, 12, 9, 14, 6};
    busy.SignalDetectTimingSetting = {true, 1, 2, 3, 4, 5, 6, 7, true};
    busy.BonusChainCountUPSetting = {true, false, true, false, true, 77};
    busy.GamesCountAdd_Normal_NowGames2nd = true;
    busy.AdditionalLoadFiles = {QStringLiteral("a.RLBK_Layout"), QStringLiteral("memo.txt")};
    busy.BonusHitZoneCounterCalcTargetEnabled = {true, false, true, false, true, false};
    for (std::size_t t = 0; t < 4; ++t) {
        TBonusPinSetting& p = busy.BonusPinSetting[t];
        p.ExpertMode_SignalOFF_DetectTypeIndex = 1;
        p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = static_cast<std::int32_t>(5 + t);
        p.CounterUp_PayoutCheck_AfterCheckType = TPayoutCheckAfterCheckType::pacPayoutCoins;
        p.CounterUp_PayoutCount[4] = {123, true};
        p.CounterUp_PayoutCount_CounterBlinkCount = 6;
        p.Job_BonusStart_DisabledSlumpGraphSeparator = true;
        p.Job_BonusStart_ShowGetCoinsInBonus = true;
        p.Job_BonusStart_ShowCoinCountType = TShowCoinCountType::sccPayoutCoins;
        p.Job_BonusStart_GetCoinsFix_FixType = gcfAddFixValue;
        p.Job_BonusStart_GetCoinsFix_FixValue = 11;
        p.Job_InBonus_CountUpNowGames2nd = true;
        p.Job_BonusEnd_ResetNowGames2nd = true;
        p.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = true;
        p.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = 1;
        p.CounterUp_SignalOn_CounterBlinkTypeIndex = 2;
        p.CounterUp_SignalOn_CounterBlinkCount = 7;
    }
    // Only the second bonus type gets payout-check timing, so the four types also differ in this
    // field and the pages must keep per-type values apart.
    busy.BonusPinSetting[1].CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
    // One estimate element whose source is one past the first bonus counter and whose last
    // denominator is not a whole number.
    busy.SettingEstimate.ElementCount = 1;
    busy.SettingEstimate.Elements[0] = {
        QStringLiteral("REG"), sesBonusCounter1 + 1, sebTotalGames, {400, 390, 380, 370, 360, 350.5}};
    busy.SettingEstimate.PriorWeight = {1, 1, 1, 1, 0.5, 0.5};
    records.push_back(busy);

    // The status check after the loop expects in3.rlbkmc, the file written for i = 3, so it passes
    // only when busy is the fourth and last record.
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const QString path = Write(QStringLiteral("in%1.rlbkmc").arg(i), records[i]);
        ASSERT_TRUE(Editor->LoadFile(path));
        TXMLMachineConfigSetting read;
        ASSERT_TRUE(ReadMachineConfigFromFile(path, read));
        // The expected value starts from what the file reads back, not from records[i], so fields
        // the file does not store are not held against the editor. EditorPagesFromSetting followed
        // by EditorSaveSetting gives what the pages should save.
        EXPECT_EQ(Json(Editor->SavedSetting()), Json(EditorSaveSetting(EditorPagesFromSetting(read))));
    }
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("機種定義ファイル読み込み成功"));
    EXPECT_TRUE(Editor->StatusText().endsWith(QStringLiteral("機種定義ファイル読み込み。") +
                                              Dir.filePath(QStringLiteral("in3.rlbkmc"))));
}

TEST_F(MachineConfigEditor, SaveRefusesDuplicatePins) {
    // Each case sets the pin index of the first three signal rows and states whether saving must
    // succeed.
    struct TCase {
        const char* Name;
        std::array<int, 3> Pins;
        bool Saved;
    };
    const std::vector<TCase> cases{
        {"types 1 and 2 on PIN4", {upiPIN4, upiPIN4, upiNotUsed}, false},
        {"types 1 and 2 not used", {upiNotUsed, upiNotUsed, upiPIN5}, true},
        {"types 1 and 3 on the external input", {upiExternalInput, upiPIN3, upiExternalInput}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (std::size_t t = 0; t < 3; ++t)
            Editor->SignalDetectPage->BasicRows[t].Pin->setCurrentIndex(c.Pins[t]);
        // The file is named after the first pin's index, and the captions are cleared so that
        // exactly one message per save can be checked.
        const QString path = Dir.filePath(QStringLiteral("%1.rlbkmc").arg(c.Pins[0]));
        Messages.Captions.clear();
        EXPECT_EQ(Editor->SaveFile(path), c.Saved);
        // A refused save must leave no file behind.
        EXPECT_EQ(QFile::exists(path), c.Saved);
        ASSERT_EQ(Messages.Captions.size(), 1);
        EXPECT_EQ(Messages.Captions[0],
                  c.Saved ? QStringLiteral("機種定義ファイル保存成功") : QStringLiteral("設定の重複"));
    }
    // The save command checks before asking for a name.
    Editor->SignalDetectPage->BasicRows[1].Pin->setCurrentIndex(upiPIN3);
    Editor->SignalDetectPage->BasicRows[2].Pin->setCurrentIndex(upiPIN3);
    bool asked = false;
    Editor->SetFileChooser([&asked](TForm_MachineConfigEditor::TFileRole, const QString&) {
        asked = true;
        return QString();
    });
    Editor->SaveWithDialog();
    EXPECT_FALSE(asked);
}

// Loads 3 and 4 into two payout-count fields and expects 9999 in both after saving, so for these
// fields the editor writes its own value instead of the loaded one.
TEST_F(MachineConfigEditor, SavedFileCarriesTheUncontrolledValues) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    for (TBonusPinSetting& p : s.BonusPinSetting) {
        p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 3;
        p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 4;
    }
    ASSERT_TRUE(Editor->LoadFile(Write(QStringLiteral("other.rlbkmc"), s)));
    Chosen = Dir.filePath(QStringLiteral("saved"));
    Editor->SaveWithDialog();
    // SaveWithDialog adds the .rlbkmc extension to a chosen name that has none, so the file lands
    // at Dir/saved.rlbkmc.
    const QString saved = Chosen + QStringLiteral(".rlbkmc");
    TXMLMachineConfigSetting back;
    ASSERT_TRUE(ReadMachineConfigFromFile(saved, back));
    for (const TBonusPinSetting& p : back.BonusPinSetting) {
        EXPECT_EQ(p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames, 9999);
        EXPECT_EQ(p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames, 9999);
    }
    EXPECT_TRUE(Editor->StatusText().contains(QStringLiteral("機種定義ファイル保存。")));
}

TEST_F(MachineConfigEditor, ZonesShowSortedAndAddOnlyNewStarts) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    // A start of 10000 marks an item the view leaves out: only the three items set below appear,
    // giving three rows.
    for (TBonusHitZoneItem& z : s.BonusHitZoneItem)
        z = {10000, QString()};
    s.BonusHitZoneItem[0].ZoneStartGame = 1;
    s.BonusHitZoneItem[1] = {500, QStringLiteral("深い")};
    s.BonusHitZoneItem[2] = {300, QStringLiteral("中")};
    TXMLMachineConfigSetting unsorted = s;
    ASSERT_TRUE(Editor->LoadFile(Write(QStringLiteral("zones.rlbkmc"), unsorted)));
    // The same model pointer is read after every click, so the edits must update this model in
    // place rather than replace it.
    const QAbstractItemModel* model = Editor->BasicPage->ZoneView->model();
    ASSERT_EQ(model->rowCount(), 3);
    // Rows are sorted by start, and each range ends one before the next start, with the last
    // ending at 9999. For example, starts 1, 300 and 500, stored as 1, 500, 300, show as 1～299,
    // 300～499 and 500～9999.
    const QStringList ranges{QStringLiteral("1 ～ 299"), QStringLiteral("300 ～ 499"),
                             QStringLiteral("500 ～ 9999")};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model->index(row, 1).data().toString(), ranges[row]);
    // The name given with start 500 appears on the third row after sorting, so names move with
    // their starts.
    EXPECT_EQ(model->index(2, 2).data().toString(), QStringLiteral("深い"));

    // A start already in the table (300) adds nothing; a new start (400) adds a row placed in
    // sorted order, at row 2 between 300 and 500.
    Editor->BasicPage->NewZoneStart->setValue(300);
    Editor->BasicPage->ZoneAdd->click();
    EXPECT_EQ(model->rowCount(), 3);
    Editor->BasicPage->NewZoneStart->setValue(400);
    Editor->BasicPage->ZoneAdd->click();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(2, 0).data().toInt(), 400);

    // After a reset the table holds 24 rows and Add is disabled, so a click with 150 adds nothing;
    // row 1 then starts at 100.
    Editor->BasicPage->ZoneReset->click();
    EXPECT_EQ(model->rowCount(), 24);
    EXPECT_FALSE(Editor->BasicPage->ZoneAdd->isEnabled());
    Editor->BasicPage->NewZoneStart->setValue(150);
    Editor->BasicPage->ZoneAdd->click();
    EXPECT_EQ(model->rowCount(), 24);
    EXPECT_EQ(model->index(1, 0).data().toInt(), 100);
}

// Expert mode is checked first to show that the preset turns it off; the basic pins must match the
// preset, and the whole saved setting must equal QuickSetupSetting for it.
TEST_F(MachineConfigEditor, PresetSetsBasicModePinsFromExpertMode) {
    Editor->SignalDetectPage->UseExpert->setChecked(true);
    Editor->ApplyQuickSetup(QuickSetupArtType1);
    EXPECT_FALSE(Editor->SignalDetectPage->UseExpert->isChecked());
    EXPECT_EQ(Editor->SignalDetectPage->BasicRows[0].Pin->currentIndex(), upiPIN4);
    EXPECT_EQ(Editor->SignalDetectPage->BasicRows[1].Pin->currentIndex(), upiNotUsed);
    EXPECT_EQ(Editor->SignalDetectPage->BasicRows[2].Pin->currentIndex(), upiPIN3);
    EXPECT_EQ(Json(Editor->SavedSetting()), Json(QuickSetupSetting(QuickSetupArtType1)));
}

TEST_F(MachineConfigEditor, LinkedControlsFollowEachOther) {
    TFPMCE_SignalDetectPage* detect = Editor->SignalDetectPage;
    // Basic and expert rows mirror each other in both directions, for the pin choice and for the
    // exception boxes.
    detect->BasicRows[2].Pin->setCurrentIndex(upiPIN8);
    EXPECT_EQ(detect->ExpertRows[2].Pin->currentIndex(), upiPIN8);
    detect->ExpertRows[0].Except[1]->setChecked(true);
    EXPECT_TRUE(detect->BasicRows[0].Except[1]->isChecked());

    // The job boxes for a signal on the games-count page and on that signal's own page follow each
    // other, both when checked and when unchecked.
    Editor->GamesCountPage->Jobs[2][mjCountTotal]->setChecked(true);
    EXPECT_TRUE(Editor->SignalPages[2]->Jobs[mjCountTotal]->isChecked());
    Editor->SignalPages[3]->Jobs[mjEndReset1]->setChecked(false);
    EXPECT_FALSE(Editor->GamesCountPage->Jobs[3][mjEndReset1]->isChecked());

    // Changing a counter caption and type on the basic page relabels the threshold and zone
    // counters, while the up-counter choice stays at index 0 through the relabel.
    Editor->BasicPage->CounterCaptions[1]->setText(QStringLiteral("ＲＥＧ中"));
    Editor->BasicPage->CounterTypes[1]->setCurrentIndex(btiMID);
    EXPECT_TRUE(Editor->SignalPages[0]->ThresholdCounters[1]->text().contains(QStringLiteral("ＲＥＧ中")));
    EXPECT_TRUE(Editor->SignalPages[0]->ThresholdCounters[1]->text().contains(QStringLiteral("ＭＩＤ")));
    EXPECT_TRUE(Editor->BasicPage->ZoneCounters[1]->text().contains(QStringLiteral("ＲＥＧ中")));
    EXPECT_EQ(Editor->SignalPages[0]->UpCounter->currentIndex(), 0) << "the choice survives the refresh";

    Editor->SignalPages[0]->Timing->setCurrentIndex(1);
    // isVisibleTo judges visibility relative to the page, which works while the editor window is
    // not shown; timing index 1 hides the on box and shows the coin box.
    EXPECT_FALSE(Editor->SignalPages[0]->TimingOnBox->isVisibleTo(Editor->SignalPages[0]));
    EXPECT_TRUE(Editor->SignalPages[0]->TimingCoinBox->isVisibleTo(Editor->SignalPages[0]));
}

TEST_F(MachineConfigEditor, UnusableFileLeavesThePagesAndResetAsks) {
    Editor->BasicPage->MachineName->setText(QStringLiteral("編集中"));
    const QString bad = Dir.filePath(QStringLiteral("bad.rlbkmc"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A root element with no content is readable XML that the loader must still reject; the name
    // typed beforehand stays, so a failed load leaves the pages alone.
    file.write("<MachineConfig/>");
    file.close();
    EXPECT_FALSE(Editor->LoadFile(bad));
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("機種定義ファイル読み込み失敗"));
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("機種定義ファイルが正しくありません。"));
    EXPECT_EQ(Editor->BasicPage->MachineName->text(), QStringLiteral("編集中"));
    // A missing file gets its own text, different from the malformed case, and also leaves the
    // pages unchanged.
    EXPECT_FALSE(Editor->LoadFile(Dir.filePath(QStringLiteral("missing.rlbkmc"))));
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("機種定義ファイルが見つかりません。"));
    EXPECT_EQ(Editor->BasicPage->MachineName->text(), QStringLiteral("編集中"));

    // ResetSettings(true) asks through the presenter first: No returns false and changes nothing,
    // while Yes empties the pages so that saving gives MachineConfigResetSetting.
    Messages.Answer = TMsgDialogResult::No;
    EXPECT_FALSE(Editor->ResetSettings(true));
    EXPECT_EQ(Editor->BasicPage->MachineName->text(), QStringLiteral("編集中"));
    Messages.Answer = TMsgDialogResult::Yes;
    EXPECT_TRUE(Editor->ResetSettings(true));
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("設定リセット"));
    EXPECT_TRUE(Editor->BasicPage->MachineName->text().isEmpty());
    EXPECT_TRUE(Editor->StatusText().endsWith(QStringLiteral("設定リセット実施")));
    EXPECT_EQ(Json(Editor->SavedSetting()), Json(MachineConfigResetSetting()));
}

TEST_F(MachineConfigEditor, UploaderNeedsAWebAddress) {
    struct TCase {
        QString Address;
        bool Enabled;
    };
    // An empty value, a file URL and text that is not a URL all leave the uploader disabled; only
    // the https address enables it.
    const std::vector<TCase> cases{{QString(), false},
                                   {QStringLiteral("file:///bin/sh"), false},
                                   {QStringLiteral("not an address"), false},
                                   {QStringLiteral("https://example.org/machineconfig"), true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address.toStdString());
        UploaderAddress = c.Address;
        // The editor is shown after the address is set and hidden at the end of each case;
        // OpenUploader calls the opener hook once when the action is enabled and not at all
        // otherwise.
        Editor->show();
        EXPECT_EQ(Editor->UploaderAction()->isEnabled(), c.Enabled);
        Opened.clear();
        Editor->OpenUploader();
        EXPECT_EQ(Opened.size(), c.Enabled ? 1 : 0);
        Editor->hide();
    }
}

TEST_F(MachineConfigEditor, NoteShowsUntilAcknowledged) {
    Editor->show();
    ASSERT_TRUE(Editor->NoteVisible());
    // The acknowledge button is found by its text among all child push buttons; if several match,
    // the last one found is used.
    const QList<QPushButton*> buttons = Editor->findChildren<QPushButton*>();
    QPushButton* ok = nullptr;
    for (QPushButton* b : buttons)
        if (b->text() == QStringLiteral("了解"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_FALSE(Editor->NoteVisible());
    // Once acknowledged, hiding and showing the editor again must not bring the note back.
    Editor->hide();
    Editor->show();
    EXPECT_FALSE(Editor->NoteVisible());
}

} // namespace

namespace {

// A table that uses every kind of field: a missing denominator, a source outside the list, both
// base types and weights other than 1.
TSettingEstimateTable SampleEstimateTable() {
    TSettingEstimateTable t;
    t.ElementCount = 3;
    t.Elements[0] = {
        QStringLiteral("BIG"), sesBonusCounter1, sebOwnRatioBase, {300, 290, 280, 270, 260, 250}};
    // sesSubCounter1 + 7 is the source the page labels as sub counter 8, and the 0 at the end is
    // the missing denominator.
    t.Elements[1] = {
        QStringLiteral("ぶどう"), sesSubCounter1 + 7, sebTotalGames, {7.5, 7.25, 7, 6.75, 6.5, 0}};
    t.Elements[2] = {QStringLiteral("合算"), sesNone, sebOwnRatioBase, {150, 145, 140, 135, 130, 125.25}};
    t.PriorWeight = {2, 1, 1, 0.5, 0, 0.25};
    return t;
}

} // namespace

TEST_F(MachineConfigEditor, EstimatePageShowsTheLoadedTableAndSavesItBack) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.SettingEstimate = SampleEstimateTable();
    const QString path = Write(QStringLiteral("estimate.rlbkmc"), s);
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfigFromFile(path, read));
    // The file round trip is checked first, so a later mismatch points at the page rather than at
    // reading or writing.
    ASSERT_EQ(read.SettingEstimate, s.SettingEstimate);
    ASSERT_TRUE(Editor->LoadFile(path));
    ASSERT_TRUE(Editor->SelectPage(QStringLiteral("設定推測")));

    const TFPMCE_SettingEstimatePage& page = *Editor->SettingEstimatePage;
    EXPECT_EQ(page.ElementCount->value(), 3);
    // Only the first ElementCount rows of the fixed-capacity table are shown; with a count of 3,
    // rows 3 and above are hidden.
    for (int r = 0; r < SettingEstimateElementCapacity; ++r)
        EXPECT_EQ(page.Table->isRowHidden(r), r >= 3) << r;
    EXPECT_EQ(page.Rows[1].Name->text(), QStringLiteral("ぶどう"));
    // Sources are numbered from one on screen: sesSubCounter1 + 7 shows with the number 8.
    EXPECT_EQ(page.Rows[1].Source->currentText(), QStringLiteral("サブカウンタ8"));
    EXPECT_EQ(page.Rows[1].BaseType->currentText(), QStringLiteral("総ゲーム数"));
    EXPECT_EQ(page.Rows[0].Source->currentText(), QStringLiteral("ボーナスカウンタ1"));
    EXPECT_EQ(page.Rows[0].BaseType->currentText(), QStringLiteral("そのボーナスの確率の分母"));
    EXPECT_EQ(page.Rows[2].Source->currentIndex(), -1) << "a source outside the list selects nothing";
    EXPECT_DOUBLE_EQ(page.Rows[1].Denominators[1]->value(), 7.25);
    // A stored denominator of 0 is shown as the placeholder text checked here instead of a number.
    EXPECT_EQ(page.Rows[1].Denominators[5]->text(), QStringLiteral("未設定"));
    EXPECT_DOUBLE_EQ(page.PriorWeights[3]->value(), 0.5);

    // The page must give back the table exactly as it was read, both from SavedSetting and after a
    // save through SaveFile.
    EXPECT_EQ(Editor->SavedSetting().SettingEstimate, read.SettingEstimate);
    const QString saved = Dir.filePath(QStringLiteral("estimate-saved.rlbkmc"));
    ASSERT_TRUE(Editor->SaveFile(saved));
    TXMLMachineConfigSetting back;
    ASSERT_TRUE(ReadMachineConfigFromFile(saved, back));
    EXPECT_EQ(back.SettingEstimate, read.SettingEstimate);
}

TEST_F(MachineConfigEditor, EditingTheEstimatePageChangesTheSavedTable) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.SettingEstimate = SampleEstimateTable();
    struct TCase {
        const char* Name;
        std::function<void(TFPMCE_SettingEstimatePage&)> Edit;
        std::function<void(TSettingEstimateTable&)> Expected;
    };
    // Each case edits one control and states how the expected table differs from the loaded one.
    // Source combo index 7 maps to sesCombinedRatio1 + 1 and index 8 to sesSubCounter1. A
    // denominator set to 0.5 is saved as 0.
    const std::vector<TCase> cases{
        {"name", [](auto& P) { P.Rows[0].Name->setText(QStringLiteral("ビッグ")); },
         [](auto& T) { T.Elements[0].Name = QStringLiteral("ビッグ"); }},
        {"source", [](auto& P) { P.Rows[2].Source->setCurrentIndex(7); },
         [](auto& T) { T.Elements[2].Source = sesCombinedRatio1 + 1; }},
        {"base type", [](auto& P) { P.Rows[0].BaseType->setCurrentIndex(1); },
         [](auto& T) { T.Elements[0].BaseType = sebTotalGames; }},
        {"denominator", [](auto& P) { P.Rows[1].Denominators[5]->setValue(6.25); },
         [](auto& T) { T.Elements[1].Denominator[5] = 6.25; }},
        {"denominator cleared", [](auto& P) { P.Rows[0].Denominators[2]->setValue(0.5); },
         [](auto& T) { T.Elements[0].Denominator[2] = 0; }},
        {"prior weight", [](auto& P) { P.PriorWeights[4]->setValue(3); },
         [](auto& T) { T.PriorWeight[4] = 3; }},
        {"fewer elements", [](auto& P) { P.ElementCount->setValue(1); },
         [](auto& T) {
             // Lowering the count to 1 saves elements 1 and 2 as empty, not just hidden.
             T.ElementCount = 1;
             T.Elements[1] = T.Elements[2] = {};
         }},
        {"a new element",
         [](auto& P) {
             P.ElementCount->setValue(4);
             P.Rows[3].Name->setText(QStringLiteral("チェリー"));
             P.Rows[3].Source->setCurrentIndex(8);
             P.Rows[3].Denominators[0]->setValue(36);
         },
         [](auto& T) {
             // The new fourth row starts from defaults, base type sebOwnRatioBase and zero
             // denominators, except for the fields set in the edit.
             T.ElementCount = 4;
             T.Elements[3] = {
                 QStringLiteral("チェリー"), sesSubCounter1, sebOwnRatioBase, {36, 0, 0, 0, 0, 0}};
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads the original file, overwriting edit.rlbkmc, so earlier edits do not
        // carry into the next case.
        ASSERT_TRUE(Editor->LoadFile(Write(QStringLiteral("edit.rlbkmc"), s)));
        c.Edit(*Editor->SettingEstimatePage);
        TSettingEstimateTable expected = s.SettingEstimate;
        c.Expected(expected);
        const QString saved = Dir.filePath(QStringLiteral("edit-saved.rlbkmc"));
        ASSERT_TRUE(Editor->SaveFile(saved));
        TXMLMachineConfigSetting back;
        ASSERT_TRUE(ReadMachineConfigFromFile(saved, back));
        EXPECT_EQ(back.SettingEstimate, expected);
    }

    // Rows hidden by a lower count come back as they were.
    ASSERT_TRUE(Editor->LoadFile(Write(QStringLiteral("edit.rlbkmc"), s)));
    // Lowering the count to hide rows and raising it again keeps their contents, so the saved
    // table equals the original; only saving while the count is lower empties them.
    Editor->SettingEstimatePage->ElementCount->setValue(0);
    EXPECT_TRUE(Editor->SettingEstimatePage->Table->isRowHidden(0));
    Editor->SettingEstimatePage->ElementCount->setValue(3);
    EXPECT_FALSE(Editor->SettingEstimatePage->Table->isRowHidden(2));
    EXPECT_EQ(Editor->SavedSetting().SettingEstimate, s.SettingEstimate);
}

TEST_F(MachineConfigEditor, ResetEmptiesTheEstimateTable) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.SettingEstimate = SampleEstimateTable();
    ASSERT_TRUE(Editor->LoadFile(Write(QStringLiteral("reset.rlbkmc"), s)));
    // ResetSettings(false) must succeed here, and the estimate table must come back empty with a
    // count of 0.
    ASSERT_TRUE(Editor->ResetSettings(false));
    EXPECT_EQ(Editor->SettingEstimatePage->ElementCount->value(), 0);
    EXPECT_EQ(Editor->SavedSetting().SettingEstimate, TSettingEstimateTable{});
    const QString saved = Dir.filePath(QStringLiteral("reset-saved.rlbkmc"));
    ASSERT_TRUE(Editor->SaveFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty table leaves no SettingEstimate text anywhere in the saved file.
    EXPECT_FALSE(file.readAll().contains("SettingEstimate"));
}

// With RORA_SCREENSHOT_DIR set, saves a picture of the estimate page showing the demo machine's
// table.
TEST_F(MachineConfigEditor, EstimatePageScreenshot) {
    // Skipped unless the variable names a folder. Every sample with a non-empty estimate table is
    // loaded in turn, so the last such sample is the one pictured.
    const QString dir = qEnvironmentVariable("RORA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "RORA_SCREENSHOT_DIR not set";
    for (const TMachineConfigSample& sample : MachineConfigSamples()) {
        if (sample.Setting.SettingEstimate.ElementCount > 0) {
            ASSERT_TRUE(Editor->LoadFile(Write(sample.FileName, sample.Setting)));
        }
    }
    ASSERT_TRUE(Editor->SelectPage(QStringLiteral("設定推測")));
    Editor->show();
    // The note is dismissed through its acknowledge button, and NoteVisible must be false before
    // the picture is taken.
    for (QPushButton* button : Editor->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("了解"))
            button->click();
    ASSERT_FALSE(Editor->NoteVisible());
    // QWidget::grab renders the editor into a pixmap, which is saved as PNG because of the file
    // suffix.
    EXPECT_TRUE(
        Editor->grab().save(QDir(dir).filePath(QStringLiteral("machineconfig-editor-setting-estimate.png"))));
}
