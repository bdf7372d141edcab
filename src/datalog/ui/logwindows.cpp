#include "datalog/ui/logwindows.h"

#include "datalog/datalogformat.h"
#include "datalog/datalogmember.h"
#include "datalog/ui/formbonuslog.h"
#include "datalog/ui/formdataexportcsv.h"
#include "datalog/ui/formgameslog.h"
#include "datalog/ui/formpayoutcount.h"
#include "datalog/ui/formplaymemo.h"

TLogWindows::TLogWindows(TDataCapture& engine, const TAppFolders& folders, TMessagePresenter& messages,
                         TSystemSound& sound)
    : GamesLogForm(std::make_unique<TForm_GamesLog>(engine)),
      BonusLogForm(std::make_unique<TForm_BonusLog>(engine)),
      PayoutCountForm(std::make_unique<TForm_PayoutCount>(engine)) {
    DataExportForm = std::make_unique<TForm_DataExportCSV>(engine, folders, messages, sound,
                                                           [this] { return BonusLogForm->Filter(); });
    PlayMemoForm = std::make_unique<TForm_PlayMemo>(folders, messages, sound);
    PlayMemoMemberProvider = std::make_unique<TDataLogSimpleMember>(
        DataLogMember::PlayMemo,
        [this](TDataLogWriteKind) {
            return PlayMemoForm->MemoSaveStream(TForm_PlayMemo::TTargetMemo::PlayLog);
        },
        [this](const QByteArray& bytes, TUseSavedFormPos) {
            return PlayMemoForm->MemoLoadStream(TForm_PlayMemo::TTargetMemo::PlayLog, bytes);
        },
        TDataLogMemberMark::NotCounted);
    BonusLogForm->SetSelectGame([this](std::int32_t game) {
        GamesLogForm->SelectGame(game);
        Show(*GamesLogForm);
    });
}

TLogWindows::~TLogWindows() = default;

std::vector<std::pair<TDataLogMemberSlot, TFormSettingsOwner*>> TLogWindows::SettingsOwners() {
    return {{TDataLogMemberSlot::FormGamesLog, GamesLogForm.get()},
            {TDataLogMemberSlot::FormBonusLog, BonusLogForm.get()},
            {TDataLogMemberSlot::FormPayoutCount, PayoutCountForm.get()},
            {TDataLogMemberSlot::FormPlayMemo, PlayMemoForm.get()}};
}

void TLogWindows::ReadSettingsAtCreation(TFormSettingsStore& store) {
    for (const auto& [slot, owner] : SettingsOwners())
        store.ReadAtCreation(*owner);
    PlayMemoForm->LoadLastMemos();
}

void TLogWindows::WriteSettingsAtDestruction(TFormSettingsStore& store) {
    for (const auto& [slot, owner] : SettingsOwners())
        store.WriteAtDestruction(*owner);
    PlayMemoForm->SaveLastMemos();
}

void TLogWindows::AfterLoad() {
    GamesLogForm->TakeCaptions();
    GamesLogForm->GamesLogGridRefresh();
    BonusLogForm->TakeCaptions();
    BonusLogForm->RefineBonusLogGridRefresh();
    PayoutCountForm->RebuildFromLogs();
}

void TLogWindows::Show(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}
