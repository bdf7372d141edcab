#pragma once

#include "capture/datacapturelistener.h"
#include "capture/virtualbalance.h"
#include "core/ui/formsettingsstore.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class TDataCapture;

// The virtual balance calculator window "仮想収支計算": what the session would have cost and
// paid back at a chosen coin lending rate and prize exchange rate.
class TForm_VirtualBalance : public QWidget, public TDataCaptureListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    explicit TForm_VirtualBalance(TDataCapture& engine, QWidget* parent = nullptr);
    ~TForm_VirtualBalance() override;

    void VirtualBalanceReset();
    void VirtualBalanceReCalc();
    void CalcVirtualBalance(std::int32_t CoinIn, std::int32_t CoinOut);

    void SelectLendingRate(int index);
    void SelectExchangeRate(int index);
    const TVirtualBalance& Calculator() const { return Balance; }
    // Label text by its caption key (for tests): "累計払出枚数", "手持ち枚数", "回収金額", ….
    QString LabelText(const QString& key) const;

    // TDataCaptureListener
    void OnVirtualBalanceReset() override;
    // One coin in or out at a time, as the engine counts them.
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_VirtuanBalance"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormVirtualBalance.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildExchangeList();
    void RefreshLabels();
    QLabel* AddValueRow(class QGridLayout* grid, int row, const QString& key, const QString& caption);

    TDataCapture& Engine;
    TVirtualBalance Balance;
    bool workFormNowShowing = false;
    QToolButton* LendingRateButton = nullptr;
    QComboBox* ExchangeRateBox = nullptr;
    QHash<QString, QLabel*> ValueLabels;
};
