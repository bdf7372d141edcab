/*
 * Builds the log tool windows together and wires them to one another through lambdas that capture
 * this, so every hook needs TLogWindows to outlive the windows it owns. The constructor makes the
 * games, bonus and payout count windows, the CSV export and the play memo, and links a bonus log
 * selection to the games log. The settings windows are made later, in ReadSettingsAtCreation,
 * after each window has read its own settings document. Until then the accessors and hooks that
 * reach them must not be used.
 */
#include "datalog/ui/logwindows.h"

#include "datalog/datalogformat.h"
#include "datalog/datalogmember.h"
#include "datalog/ui/formbonuslog.h"
#include "datalog/ui/formdataexportcsv.h"
#include "datalog/ui/formgameslog.h"
#include "datalog/ui/formloggridsetting.h"
#include "datalog/ui/formpayoutcount.h"
#include "datalog/ui/formpayoutcountsetting.h"
#include "datalog/ui/formplaymemo.h"
#include <QTableView>

TLogWindows::TLogWindows(TDataCapture& engine, const TAppFolders& folders, TMessagePresenter& messages,
                         TSystemSound& sound)
    : GamesLogForm(std::make_unique<TForm_GamesLog>(engine)),
      BonusLogForm(std::make_unique<TForm_BonusLog>(engine)),
      PayoutCountForm(std::make_unique<TForm_PayoutCount>(engine)), Folders(folders), Messages(messages) {
    // The export asks for the bonus log filter each time it calls the lambda, so it sees the
    // current filter, not the one at construction.
    DataExportForm = std::make_unique<TForm_DataExportCSV>(engine, folders, messages, sound,
                                                           [this] { return BonusLogForm->Filter(); });
    PlayMemoForm = std::make_unique<TForm_PlayMemo>(folders, messages, sound);
    // The memo joins data log files through the play log memo: saving and loading both delegate to
    // PlayMemoForm, and the write kind and form position arguments are ignored.
    PlayMemoMemberProvider = std::make_unique<TDataLogSimpleMember>(
        DataLogMember::PlayMemo,
        [this](TDataLogWriteKind) {
            return PlayMemoForm->MemoSaveStream(TForm_PlayMemo::TTargetMemo::PlayLog);
        },
        [this](const QByteArray& bytes, TUseSavedFormPos) {
            return PlayMemoForm->MemoLoadStream(TForm_PlayMemo::TTargetMemo::PlayLog, bytes);
        },
        TDataLogMemberMark::NotCounted);
    // Picking a row in the bonus log selects that game in the games log and brings that window to
    // the front.
    BonusLogForm->SetSelectGame([this](std::int32_t game) {
        GamesLogForm->SelectGame(game);
        Show(*GamesLogForm);
    });
}

TLogWindows::~TLogWindows() {
    // The settings window refers to the payout count window.
    PayoutCountSettingForm.reset();
    GamesLogSettingForm.reset();
    BonusLogSettingForm.reset();
}

std::vector<std::pair<TDataLogMemberSlot, TFormSettingsOwner*>> TLogWindows::SettingsOwners() {
    // The CSV export keeps no settings document, so it is not listed.
    return {{TDataLogMemberSlot::FormGamesLog, GamesLogForm.get()},
            {TDataLogMemberSlot::FormBonusLog, BonusLogForm.get()},
            {TDataLogMemberSlot::FormPayoutCount, PayoutCountForm.get()},
            {TDataLogMemberSlot::FormPlayMemo, PlayMemoForm.get()}};
}

void TLogWindows::ReadSettingsAtCreation(TFormSettingsStore& store) {
    // Each window reads its document before the settings windows below are built from its grid,
    // colours and filter.
    for (const auto& [slot, owner] : SettingsOwners())
        store.ReadAtCreation(*owner);
    PlayMemoForm->LoadLastMemos();
    // Needs the store as well, so it can only be made here and not in the constructor.
    PayoutCountSettingForm =
        std::make_unique<TForm_PayoutCountSetting>(*PayoutCountForm, store, Folders, Messages);
    PayoutCountForm->SetShowSettingWindow([this] { Show(*PayoutCountSettingForm); });

    // The games window sets no filter hooks; only the bonus window has a filter to edit.
    TForm_LogGridSetting::THooks games;
    games.Colors = [this] { return GamesLogForm->Model().Colors(); };
    games.SetColors = [this](const TLogRowColors& colors) { GamesLogForm->SetColors(colors); };
    games.ColumnWidthReset = [this] { GamesLogForm->ColumnWidthReset(); };
    games.ColumnOrderReset = [this] { GamesLogForm->ColumnOrderReset(); };
    GamesLogSettingForm = std::make_unique<TForm_LogGridSetting>(QStringLiteral("ゲーム履歴 表示項目設定"),
                                                                 GamesLogForm->Grid(), games);
    // Presets are kept under the given folder with the given extension, and the remaining texts
    // title the load and save dialogs and name the file filter.
    GamesLogSettingForm->EnablePresets(
        *GamesLogForm, store, Folders, Messages,
        {QStringLiteral("FormSetting/FormGamesLog/"), QStringLiteral(".GamesLogSetting"),
         QStringLiteral("ゲーム履歴表示設定読み込み"), QStringLiteral("ゲーム履歴表示設定保存"),
         QStringLiteral("ゲーム履歴表示設定(*.GamesLogSetting)")});
    GamesLogForm->SetShowSettingWindow([this] { Show(*GamesLogSettingForm); });

    TForm_LogGridSetting::THooks bonus;
    bonus.Colors = [this] { return BonusLogForm->Model().Colors(); };
    bonus.SetColors = [this](const TLogRowColors& colors) { BonusLogForm->SetColors(colors); };
    bonus.ColumnWidthReset = [this] { BonusLogForm->ColumnWidthReset(); };
    bonus.ColumnOrderReset = [this] { BonusLogForm->ColumnOrderReset(); };
    bonus.Filter = [this] { return BonusLogForm->Filter(); };
    bonus.SetFilter = [this](const TBonusLogFilter& filter) { BonusLogForm->SetFilter(filter); };
    // The bonus window keeps the detail colours and the colour mode as well as the signal colours.
    bonus.Kinds = LogGridSettings::TColorKinds::SignalAndDetail;
    BonusLogSettingForm = std::make_unique<TForm_LogGridSetting>(QStringLiteral("ボーナス履歴 表示項目設定"),
                                                                 BonusLogForm->Grid(), bonus);
    BonusLogSettingForm->EnablePresets(
        *BonusLogForm, store, Folders, Messages,
        {QStringLiteral("FormSetting/FormBonusLog/"), QStringLiteral(".BonusLogSetting"),
         QStringLiteral("ボーナス履歴表示設定読み込み"), QStringLiteral("ボーナス履歴表示設定保存"),
         QStringLiteral("ボーナス履歴表示設定(*.BonusLogSetting)")});
    BonusLogForm->SetShowSettingWindow([this] { Show(*BonusLogSettingForm); });
}

// Mirrors ReadSettingsAtCreation: every owner is written, then the last memos are saved.
void TLogWindows::WriteSettingsAtDestruction(TFormSettingsStore& store) {
    for (const auto& [slot, owner] : SettingsOwners())
        store.WriteAtDestruction(*owner);
    PlayMemoForm->SaveLastMemos();
}

void TLogWindows::SetSlumpGraphColorSource(const std::function<QRgb(TSlumpGraphTargetBonusType)>& source) {
    // Both settings windows are dereferenced, so this may only run after ReadSettingsAtCreation.
    GamesLogSettingForm->SetSlumpGraphColorSource(source);
    BonusLogSettingForm->SetSlumpGraphColorSource(source);
}

void TLogWindows::AfterLoad() {
    // Captions are taken before each refresh, so the rebuilt rows already show the loaded
    // captions.
    GamesLogForm->TakeCaptions();
    GamesLogForm->GamesLogGridRefresh();
    BonusLogForm->TakeCaptions();
    BonusLogForm->RefineBonusLogGridRefresh();
    PayoutCountForm->RebuildFromLogs();
}

// Showing alone would leave an already open but covered window behind others; raise and
// activateWindow bring it to the front with focus.
void TLogWindows::Show(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}
