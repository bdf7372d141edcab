#pragma once

#include "capture/datacapturelistener.h"
#include "core/ui/formsettingsstore.h"
#include "datalog/payoutcount.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QTabWidget;
class QTableView;
class TDataCapture;

// The rows of one payout table as the grid shows them.
class TPayoutGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetRows(std::vector<QStringList> rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<QStringList> Rows;
};

// The payout count window "コイン払出しカウント": six tables on six tabs, fed as games finish and
// rebuilt after a data log file is loaded.
class TForm_PayoutCount : public QWidget, public TDataCaptureListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    explicit TForm_PayoutCount(TDataCapture& engine, QWidget* parent = nullptr);
    ~TForm_PayoutCount() override;

    void PayoutCountReset();
    // Rebuilds every table from the games log and refreshes all labels (after a load).
    void RebuildFromLogs();
    void SetShowItemFlag(std::uint32_t value);
    std::uint32_t ShowItemFlag() const { return Count.ShowItemFlag; }
    const TPayoutCount& Counts() const { return Count; }

    QString LabelText(int table, int label) const;
    // Menu "設定" → "表示項目の設定" calls this.
    void SetShowSettingWindow(std::function<void()> show) { ShowSettingWindow = std::move(show); }
    QTabWidget& Tabs() { return *TabWidget; }
    TPayoutGridModel& GridModel(int table) { return *Tables[table].Model; }

    // TDataCaptureListener
    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) override;
    void OnPayoutCountReset() override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_PayoutCount"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormPayoutCount.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {370, 535}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

private:
    struct TTableView {
        TPayoutGridModel* Model = nullptr;
        std::array<QLabel*, 4> Labels{};
    };
    void RefreshGrid(int table);
    void RefreshLabels(int table);

    TDataCapture& Engine;
    TPayoutCount Count;
    std::function<void()> ShowSettingWindow;
    QTabWidget* TabWidget = nullptr;
    std::array<TTableView, TPayoutCount::TableCount> Tables{};
};
