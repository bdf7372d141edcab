/*
 * Turns the machine's coin counts into a virtual balance, given a chosen lending rate and exchange
 * rate: coins lent, money invested, prizes won and net result. A TVirtualBalance member holds the
 * working numbers. Engine notices either feed it one coin at a time through OnCoinCounted or reset
 * and rebuild it from the engine's totals through OnVirtualBalanceReset. Choosing a lending rate
 * recalculates from those totals and rebuilds the exchange list for that rate, while the exchange
 * choice only changes how RefreshLabels converts coins to prizes. Labels are written only while
 * the window is shown, and showEvent catches them up.
 */
#include "capture/ui/formvirtualbalance.h"

#include "capture/datacapture.h"
#include "core/xmlinifile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("仮想収支計算");
const QString LendingPopupTitle = QStringLiteral("コイン貸出枚数設定");
const QString ExchangeRateCaption = QStringLiteral("交換レート");
const QString GroupMachine = QStringLiteral("台の数値");
const QString GroupHand = QStringLiteral("手持ち");
const QString GroupPrizes = QStringLiteral("景品交換");
const QString GroupTotal = QStringLiteral("収支");
const QString UnitCoins = QStringLiteral("枚");
const QString UnitPieces = QStringLiteral("個");
const QString UnitYen = QStringLiteral("円");
const QString SettingSection = QStringLiteral("Setting");
const QString KeyLendingRate = QStringLiteral("LendingRate");
const QString KeyExchangeRate = QStringLiteral("ExchangeRate");

// Keys of the value labels: a group prefix keeps the two "差枚数" and "投資金額" rows apart.
const QString KeyMachineOut = QStringLiteral("台:累計払出枚数");
const QString KeyMachineIn = QStringLiteral("台:累計投入枚数");
const QString KeyMachineDiff = QStringLiteral("台:差枚数");
const QString KeyHandLent = QStringLiteral("手:貸出枚数");
const QString KeyHandDiff = QStringLiteral("手:差枚数");
const QString KeyHandHave = QStringLiteral("手:手持ち枚数");
const QString KeyHandInvest = QStringLiteral("手:投資金額");
const QString KeyPrizeLarge = QStringLiteral("景:景品(大)：5000");
const QString KeyPrizeMiddle = QStringLiteral("景:景品(中)：1000");
const QString KeyPrizeSmall = QStringLiteral("景:景品(小)：500");
const QString KeyPrizeRest = QStringLiteral("景:余り枚数");
const QString KeyTotalInvest = QStringLiteral("計:投資金額");
const QString KeyTotalRecovered = QStringLiteral("計:回収金額");
const QString KeyTotalBalance = QStringLiteral("計:最終収支");

// Drops everything up to and including the first ASCII colon, so "台:差枚数" shows as "差枚数". The
// full-width "：" in the prize keys is a different character, so it stays in the caption.
QString Caption(const QString& key) { return key.mid(key.indexOf(QLatin1Char(':')) + 1); }
} // namespace

TForm_VirtualBalance::TForm_VirtualBalance(TDataCapture& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine) {
    setObjectName(QStringLiteral("TForm_VirtualBalance"));
    setWindowTitle(WindowCaption);

    LendingRateButton = new QToolButton(this);
    LendingRateButton->setPopupMode(QToolButton::InstantPopup);
    LendingRateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    LendingRateButton->setToolTip(LendingPopupTitle);
    auto* lendingMenu = new QMenu(LendingPopupTitle, LendingRateButton);
    for (int index = 0; index < TVirtualBalance::LendingRateCount; ++index) {
        lendingMenu->addAction(TVirtualBalance::LendingRateText(index), this,
                               [this, index] { SelectLendingRate(index); });
    }
    LendingRateButton->setMenu(lendingMenu);
    LendingRateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    ExchangeRateBox = new QComboBox(this);
    // Changing the exchange rate only re-formats the labels; the balance itself is not
    // recalculated.
    connect(ExchangeRateBox, &QComboBox::currentIndexChanged, this, [this] { RefreshLabels(); });

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(LendingPopupTitle, this), 0, 0);
    top->addWidget(LendingRateButton, 0, 1);
    top->addWidget(new QLabel(ExchangeRateCaption, this), 1, 0);
    top->addWidget(ExchangeRateBox, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto* groups = new QGridLayout;
    layout->addLayout(groups);
    // Positions fill a two-by-two grid, for example position 3 goes to row 1, column 1. The
    // stretch after the last row keeps short groups aligned to the top.
    const auto addGroup = [this, groups](int position, const QString& title, const QList<QString>& keys) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        int row = 0;
        for (const QString& key : keys)
            AddValueRow(grid, row++, key, Caption(key));
        grid->setRowStretch(row, 1);
        groups->addWidget(group, position / 2, position % 2);
    };
    addGroup(0, GroupMachine, {KeyMachineOut, KeyMachineIn, KeyMachineDiff});
    addGroup(1, GroupHand, {KeyHandLent, KeyHandDiff, KeyHandHave, KeyHandInvest});
    addGroup(2, GroupPrizes, {KeyPrizeLarge, KeyPrizeMiddle, KeyPrizeSmall, KeyPrizeRest});
    addGroup(3, GroupTotal, {KeyTotalInvest, KeyTotalRecovered, KeyTotalBalance});

    // Until SelectLendingRate runs, the exchange list is empty. That call recalculates from the
    // engine totals and builds the list, which VirtualBalanceReset alone does not do.
    Engine.AddListener(this);
    VirtualBalanceReset();
    SelectLendingRate(0);
}

TForm_VirtualBalance::~TForm_VirtualBalance() { Engine.RemoveListener(this); }

QLabel* TForm_VirtualBalance::AddValueRow(QGridLayout* grid, int row, const QString& key, const QString& caption) {
    auto* value = new QLabel(this);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(value, row, 1);
    // RefreshLabels and LabelText find the label by its full prefixed key, not by the caption
    // shown.
    ValueLabels.insert(key, value);
    return value;
}

void TForm_VirtualBalance::BuildExchangeList() {
    // Clearing and refilling the combo box would emit currentIndexChanged several times
    // mid-rebuild; blocking stops those relabels. The choice always returns to index 0, and the
    // caller refreshes afterwards.
    const QSignalBlocker block(ExchangeRateBox);
    ExchangeRateBox->clear();
    for (int index = 0; index < TVirtualBalance::ExchangeRateCount; ++index)
        ExchangeRateBox->addItem(TVirtualBalance::ExchangeRateText(Balance.workSlotTypeIndex, index));
    ExchangeRateBox->setCurrentIndex(0);
}

void TForm_VirtualBalance::SelectLendingRate(int index) {
    // An out-of-range index, for example from a settings file, falls back to the first lending
    // rate.
    if (index < 0 || index >= TVirtualBalance::LendingRateCount)
        index = 0;
    Balance.workSlotTypeIndex = index;
    LendingRateButton->setText(TVirtualBalance::LendingRateText(index));
    VirtualBalanceReCalc();
}

void TForm_VirtualBalance::SelectExchangeRate(int index) {
    // An out-of-range index is ignored, so the current exchange choice stays.
    if (index >= 0 && index < ExchangeRateBox->count())
        ExchangeRateBox->setCurrentIndex(index);
}

void TForm_VirtualBalance::VirtualBalanceReset() {
    Balance.Reset();
    RefreshLabels();
}

void TForm_VirtualBalance::VirtualBalanceReCalc() {
    const TCoinsValue_New_c1& coins = Engine.Values().CoinsValue;
    // The recalculation starts from the engine's totals, not from the coins fed in so far.
    Balance.ReCalc(Balance.workSlotTypeIndex, coins.TotalCoinIn, coins.TotalCoinOut, coins.Result_CoinsLowestCount);
    BuildExchangeList();
    RefreshLabels();
}

void TForm_VirtualBalance::CalcVirtualBalance(std::int32_t CoinIn, std::int32_t CoinOut) {
    Balance.CalcVirtualBalance(CoinIn, CoinOut);
    RefreshLabels();
}

void TForm_VirtualBalance::OnVirtualBalanceReset() {
    // Reset first clears the working numbers, then the recalculation rebuilds them from the
    // engine's current totals.
    VirtualBalanceReset();
    VirtualBalanceReCalc();
}

void TForm_VirtualBalance::OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& /*display*/) {
    // Each notice counts one coin: an IN edge adds one coin in, and any other edge adds one coin
    // out.
    if (edge == TCoinEdge::CoinIn)
        CalcVirtualBalance(1, 0);
    else
        CalcVirtualBalance(0, 1);
}

void TForm_VirtualBalance::RefreshLabels() {
    if (!workFormNowShowing)
        return;
    const auto show = [this](const QString& key, std::int64_t value, const QString& unit) {
        ValueLabels.value(key)->setText(QString::number(value) + unit);
    };
    // The machine difference is shown in both the machine and the hand groups, which is why the
    // keys carry group prefixes.
    const std::int64_t machineDiff = Balance.workTotalCoinOut - Balance.workTotalCoinIn;
    show(KeyMachineOut, Balance.workTotalCoinOut, UnitCoins);
    show(KeyMachineIn, Balance.workTotalCoinIn, UnitCoins);
    show(KeyMachineDiff, machineDiff, UnitCoins);
    show(KeyHandLent, Balance.workAdditionaCoins, UnitCoins);
    show(KeyHandDiff, machineDiff, UnitCoins);
    show(KeyHandHave, Balance.workNowHaveCoins, UnitCoins);
    show(KeyHandInvest, Balance.workAdditionaInvestment, UnitYen);
    // An empty exchange list reports -1, which is mapped to index 0.
    const TVirtualBalance::TPrizes prizes = Balance.Prizes(std::max(0, ExchangeRateBox->currentIndex()));
    show(KeyPrizeLarge, prizes.Large, UnitPieces);
    show(KeyPrizeMiddle, prizes.Middle, UnitPieces);
    show(KeyPrizeSmall, prizes.Small, UnitPieces);
    show(KeyPrizeRest, prizes.RemainingCoins, UnitCoins);
    show(KeyTotalInvest, Balance.workAdditionaInvestment, UnitYen);
    show(KeyTotalRecovered, prizes.RecoveredYen, UnitYen);
    // The final balance is recovered minus invested, for example 3000 recovered and 5000 invested
    // shows as -2000円.
    show(KeyTotalBalance, prizes.RecoveredYen - Balance.workAdditionaInvestment, UnitYen);
}

QString TForm_VirtualBalance::LabelText(const QString& key) const {
    // An unknown key yields an empty string.
    const QLabel* label = ValueLabels.value(key);
    return label ? label->text() : QString();
}

void TForm_VirtualBalance::showEvent(QShowEvent* event) {
    workFormNowShowing = true;
    RefreshLabels();
    QWidget::showEvent(event);
}

void TForm_VirtualBalance::hideEvent(QHideEvent* event) {
    workFormNowShowing = false;
    QWidget::hideEvent(event);
}

void TForm_VirtualBalance::ReadFormSettingSections(const TXmlIniFile& ini) {
    const int lending = ini.ReadInteger(SettingSection, KeyLendingRate, 0);
    const int exchange = ini.ReadInteger(SettingSection, KeyExchangeRate, 0);
    // The lending rate is applied first because it rebuilds the exchange list and resets it to 0.
    // Applying the exchange rate afterwards keeps the stored choice. Missing keys read as 0.
    SelectLendingRate(lending);
    SelectExchangeRate(exchange);
}

void TForm_VirtualBalance::WriteFormSettingSections(TXmlIniFile& ini) const {
    ini.WriteInteger(SettingSection, KeyLendingRate, Balance.workSlotTypeIndex);
    // An empty list's -1 is stored as 0, so a read-back never starts from a negative index.
    ini.WriteInteger(SettingSection, KeyExchangeRate, std::max(0, ExchangeRateBox->currentIndex()));
}
