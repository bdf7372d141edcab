#pragma once

#include "capture/datacapturelistener.h"
#include "core/ui/formsettingsstore.h"
#include "datalog/ui/loggridmodels.h"

#include <QWidget>

#include <functional>

class QTableView;
class QTimer;
class TDataCapture;

// The bonus log window "ボーナス履歴": the filtered bonus list, newest first. A double click selects
// the bonus's game in the games log window.
class TForm_BonusLog : public QWidget, public TDataCaptureListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    static constexpr int RefreshIntervalMs = 200;

    explicit TForm_BonusLog(TDataCapture& engine, QWidget* parent = nullptr);
    ~TForm_BonusLog() override;

    // Marks the list for rebuilding on the next tick.
    void SetGridRenewFlag() { GridRenewFlag = true; }
    // Rebuilds the list now.
    void RefineBonusLogGridRefresh();
    void RefreshNow();
    void TakeCaptions();

    // Called with the games log index on a double click.
    void SetSelectGame(std::function<void(std::int32_t)> selectGame) { SelectGame = std::move(selectGame); }
    // Double click on list row `row`.
    void ActivateRow(int row);

    void SetFilter(const TBonusLogFilter& filter);
    const TBonusLogFilter& Filter() const { return GridModel->Filter(); }
    void SetColors(const TLogRowColors& colors) { GridModel->SetColors(colors); }
    void SetBonusTypeColor(TSlumpGraphTargetBonusType kind, const TGridCellColor& color);
    TGridCellColor GetBonusTypeColor(TSlumpGraphTargetBonusType kind) const;
    void ColumnWidthReset();
    void ColumnOrderReset();
    // Menu "設定" → "表示項目の設定" calls this.
    void SetShowSettingWindow(std::function<void()> show) { ShowSettingWindow = std::move(show); }

    TBonusLogTableModel& Model() { return *GridModel; }
    QTableView& Grid() { return *GridView; }

    // TDataCaptureListener
    void OnBonusLogRowWritten(std::int32_t BonusLogIndex) override;
    void OnBonusLogRedraw() override;
    void OnGamesLogRedraw() override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override;
    QString FormSettingFileName() const override { return QStringLiteral("FormBonusLog.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {800, 480}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

private:
    TDataCapture& Engine;
    std::function<void()> ShowSettingWindow;
    TBonusLogTableModel* GridModel = nullptr;
    QTableView* GridView = nullptr;
    QTimer* RefreshTimer = nullptr;
    std::function<void(std::int32_t)> SelectGame;
    bool GridRenewFlag = false;
    bool workBonusConnectedLine = false;
};
