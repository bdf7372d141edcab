#pragma once

#include "datalog/datalogregistry.h"
#include "layout/slumpgraphlooks.h"

#include <QRgb>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TAppFolders;
class TDataCapture;
class TFormSettingsOwner;
class TFormSettingsStore;
class TMessagePresenter;
class TSystemSound;
class TForm_GamesLog;
class TForm_BonusLog;
class TForm_DataExportCSV;
class TForm_PayoutCount;
class TForm_PlayMemo;
class TForm_PayoutCountSetting;
class TForm_LogGridSetting;
class TDataLogSimpleMember;

// The log tool windows made together at start-up: games log, bonus log, payout count, the CSV
// export and the play memo. Closing a window only hides it.
class TLogWindows {
public:
    TLogWindows(TDataCapture& engine, const TAppFolders& folders, TMessagePresenter& messages,
                TSystemSound& sound);
    ~TLogWindows();

    TForm_GamesLog& GamesLog() { return *GamesLogForm; }
    TForm_BonusLog& BonusLog() { return *BonusLogForm; }
    TForm_PayoutCount& PayoutCount() { return *PayoutCountForm; }
    TForm_DataExportCSV& DataExportCSV() { return *DataExportForm; }
    TForm_PlayMemo& PlayMemo() { return *PlayMemoForm; }
    // The settings windows exist after ReadSettingsAtCreation.
    TForm_LogGridSetting& GamesLogSetting() { return *GamesLogSettingForm; }
    TForm_LogGridSetting& BonusLogSetting() { return *BonusLogSettingForm; }
    // The data log memo as a member of data log files.
    TDataLogSimpleMember& PlayMemoMember() { return *PlayMemoMemberProvider; }

    // The windows that keep a settings document, with their data log member slots.
    std::vector<std::pair<TDataLogMemberSlot, TFormSettingsOwner*>> SettingsOwners();
    // Reads the documents and makes the settings windows, which use the store for their presets.
    void ReadSettingsAtCreation(TFormSettingsStore& store);
    void WriteSettingsAtDestruction(TFormSettingsStore& store);
    // The slump graph's colours, for "copy from the slump graph" of both settings windows.
    void SetSlumpGraphColorSource(const std::function<QRgb(TSlumpGraphTargetBonusType)>& source);
    // After a data log file was loaded: the grids and the payout tables are rebuilt.
    void AfterLoad();
    static void Show(QWidget& window);

private:
    std::unique_ptr<TForm_GamesLog> GamesLogForm;
    std::unique_ptr<TForm_BonusLog> BonusLogForm;
    std::unique_ptr<TForm_PayoutCount> PayoutCountForm;
    std::unique_ptr<TForm_DataExportCSV> DataExportForm;
    std::unique_ptr<TForm_PlayMemo> PlayMemoForm;
    std::unique_ptr<TForm_PayoutCountSetting> PayoutCountSettingForm;
    std::unique_ptr<TForm_LogGridSetting> GamesLogSettingForm;
    std::unique_ptr<TForm_LogGridSetting> BonusLogSettingForm;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    std::unique_ptr<TDataLogSimpleMember> PlayMemoMemberProvider;
};
