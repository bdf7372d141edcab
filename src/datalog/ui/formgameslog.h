#pragma once

#include "capture/datacapturelistener.h"
#include "capture/gameslogmemo.h"
#include "core/ui/formsettingsstore.h"
#include "datalog/ui/loggridmodels.h"

#include <QWidget>

#include <functional>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TDataCapture;

// The games log window "ゲーム履歴": one row per finished game, newest on top, the current game's
// figures above and the memo editor below. Rows are appended to the model as games finish.
class TForm_GamesLog : public QWidget, public TDataCaptureListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    static constexpr int RefreshIntervalMs = 200;
    static constexpr int UserDefinedTextCount = 5;

    explicit TForm_GamesLog(TDataCapture& engine, QWidget* parent = nullptr);
    ~TForm_GamesLog() override;

    // Marks the grid and the status labels for renewal on the next tick.
    void DataRenew();
    // Rebuilds the grid from the logs (after a load or reset) and refreshes at once.
    void GamesLogGridRefresh();
    // Runs one refresh tick now (the timer's work).
    void RefreshNow();
    // Selects the row of a game and shows it in the memo editor.
    void SelectGame(std::int32_t logIndex);
    // The captions of the machine configuration in force.
    void TakeCaptions();

    void SetUserDefinedText(int index, const QString& text);
    QString UserDefinedText(int index) const;
    void SetBonusTypeColor(TSlumpGraphTargetBonusType kind, const TGridCellColor& color);
    TGridCellColor GetBonusTypeColor(TSlumpGraphTargetBonusType kind) const;
    void SetColors(const TLogRowColors& colors);
    void ColumnWidthReset();
    void ColumnOrderReset();
    // Menu "設定" → "表示項目の設定" calls this.
    void SetShowSettingWindow(std::function<void()> show) { ShowSettingWindow = std::move(show); }

    TGamesLogTableModel& Model() { return *GridModel; }
    QTableView& Grid() { return *GridView; }
    // Memo editor parts (also for tests).
    QLineEdit& MemoEdit() { return *MemoEditBox; }
    std::int32_t MemoIndex() const { return workMemoIndex; }
    void SetMemoIndex(std::int32_t index);
    // "登録": stores the trimmed text as the memo of the indexed game.
    void StoreMemo();
    QString StatusText(const QString& caption) const;

    // TDataCaptureListener
    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnGamesLogWindowStatusRenew() override;
    void OnGamesLogRedraw() override;
    void OnBonusLogRowWritten(std::int32_t BonusLogIndex) override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override;
    QString FormSettingFileName() const override { return QStringLiteral("FormGamesLog.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {800, 480}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

private:
    void BuildStatusLabels(class QGridLayout* grid);
    void BuildMemoEditor(class QVBoxLayout* layout);
    void RefreshStatusLabels();
    void AddQuickText(const QString& text);

    TDataCapture& Engine;
    std::function<void()> ShowSettingWindow;
    TGamesLogTableModel* GridModel = nullptr;
    QTableView* GridView = nullptr;
    QTimer* RefreshTimer = nullptr;
    QHash<QString, QLabel*> StatusLabels;
    QLabel* MemoIndexLabel = nullptr;
    QLineEdit* MemoEditBox = nullptr;
    std::array<QPushButton*, UserDefinedTextCount> UserButtons{};
    std::array<QString, UserDefinedTextCount> UserDefinedTexts{};
    bool GridRenewFlag = false;
    bool NowStatusRenewFlag = false;
    std::int32_t workLastAllStartGames = -1;
    std::int32_t workMemoIndex = 0;
};
