#pragma once

#include "capture/settingestimate.h"
#include "core/ui/formsettingsstore.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>

class QLabel;
class QTableView;

// The table's elements, one row each: name, whether it is used, count, games, the observed 1/x
// and each setting's 1/x.
class TSettingEstimateElementGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colName, colState, colCount, colTrials, colObserved, colSetting1 };
    static constexpr int ColumnCount = colSetting1 + SettingEstimateSettingCount;

    explicit TSettingEstimateElementGridModel(QObject* parent = nullptr);

    // Takes the new rows; a change of the row count resets the view, otherwise only the cells
    // that can change are announced.
    void SetResult(const TSettingEstimateResult& result);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TSettingEstimateElementResult> Rows;
};

// One bar per setting with its probability, painted directly; the most likely setting stands out.
class TSettingEstimateBars : public QWidget {
    Q_OBJECT
public:
    explicit TSettingEstimateBars(QWidget* parent = nullptr);

    void SetProbabilities(const std::array<double, SettingEstimateSettingCount>& probability, int mostLikely);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<double, SettingEstimateSettingCount> Probability{};
    int MostLikely = 0; // 1-6; 0 draws no setting as the most likely
};

// The window "設定推測": how likely each machine setting is from what the machine has shown so
// far, following the live estimate. It redraws only while shown.
class TForm_SettingEstimate : public QWidget, public TSettingEstimateListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    // The model must outlive the window.
    explicit TForm_SettingEstimate(TSettingEstimateModel& model, QWidget* parent = nullptr);
    ~TForm_SettingEstimate() override;

    // Texts shown now (for tests): "期待設定", "期待機械割", "期待差枚", "状態".
    QString ValueText(const QString& key) const;
    const TSettingEstimateElementGridModel& ElementGrid() const { return *Grid; }

    // TSettingEstimateListener
    void OnSettingEstimateChanged() override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_SettingEstimate"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormSettingEstimate.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {820, 540}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Refresh();

    TSettingEstimateModel& Model;
    bool workFormNowShowing = false;
    TSettingEstimateBars* Bars = nullptr;
    TSettingEstimateElementGridModel* Grid = nullptr;
    QTableView* GridView = nullptr;
    QLabel* StateLabel = nullptr;
    QLabel* ExpectedSettingLabel = nullptr;
    QLabel* ExpectedRatioLabel = nullptr;
    QLabel* ExpectedCoinsLabel = nullptr;
};
