/*
 * A tool window showing the engine's pin and bonus state. A timer refreshes a frame from the
 * monitor object and, when needed, rebuilds the payout row from the engine's game log.
 * TPinMonitorView paints both through references to the form's members. As an engine listener, the
 * form marks the payout row stale at each game start, counts down auto-clear of forced signals
 * there, and re-reads the configuration when one loads. A hidden panel lets the user force the
 * three virtual bonus signals on; its auto-clear settings go to Forced as the widgets change and
 * are saved to and loaded from an XML ini file.
 */
#include "device/ui/formpinmonitor.h"

#include "capture/datacapture.h"
#include "capture/optsignaldetect.h"
#include "core/xmlinifile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("簡易PINモニター");
const QString FixedRowCaption = QStringLiteral("仮想信号");
const QString RawRowCaption = QStringLiteral("実信号");
const QString BonusRowCaption = QStringLiteral("ボーナス状態");
const QString PayoutRowCaption = QStringLiteral("コイン払出有無");
// Eight captions, one per input line, in line order; the sixth is a text caption instead of a PIN
// number.
const std::array<QString, 8> LineCaptions{
    QStringLiteral("PIN1"), QStringLiteral("PIN2"),     QStringLiteral("PIN3"), QStringLiteral("PIN4"),
    QStringLiteral("PIN5"), QStringLiteral("外部入力"), QStringLiteral("PIN7"), QStringLiteral("PIN8")};
const QString CoinJudgementCaption = QStringLiteral("枚数判断");
const QString OPTCaption = QStringLiteral("コイン払出回数判別");
const QString SkipCountFormat = QStringLiteral("処理スキップ回数：%1");
const QString ForcedPanelCaption = QStringLiteral("ボーナス状態強制変更");
const QString ForcedPanelText =
    QStringLiteral("仮想信号を強制的にONにします。(信号検知除外設定は反映されます)");
const QString ForcedPanelWarning = QStringLiteral("※データの整合性に問題が発生する可能性があります。");
// Index 0, 1 and 2 are the same signal in these captions, in Groups, in Forced and in both key
// arrays.
const std::array<QString, 3> ForcedSignalCaptions{QStringLiteral("BIG"), QStringLiteral("REG"),
                                                  QStringLiteral("ART")};
const QString ForcedOnButton = QStringLiteral("強制ON");
const QString ForcedReleaseButton = QStringLiteral("解除");
const QString AutoClearSwitchText = QStringLiteral("自動解除");
const QString AutoClearGamesSuffix = QStringLiteral("G後");
const QString SettingSection = QStringLiteral("Setting");
const std::array<QString, 3> AutoClearKeys{QStringLiteral("AutoClearBIG"), QStringLiteral("AutoClearREG"),
                                           QStringLiteral("AutoClearART")};
const std::array<QString, 3> AutoClearCountKeys{QStringLiteral("AutoClearBIGCount"),
                                                QStringLiteral("AutoClearREGCount"),
                                                QStringLiteral("AutoClearARTCount")};

// Opaque ARGB values, full alpha.
const QColor BoxRed = QColor::fromRgba(0xFFFF0000);
const QColor BoxGrey = QColor::fromRgba(0xFFC0C0C0);
// Payout boxes not marked opaque are drawn at 30 % opacity.
constexpr double FaintOpacity = 0.3;

// Any other colour value, the default included, draws white.
QColor ColorOf(TPinBoxColor color) {
    switch (color) {
    case TPinBoxColor::Red:
        return BoxRed;
    case TPinBoxColor::Grey:
        return BoxGrey;
    default:
        return Qt::white;
    }
}
} // namespace

// Draws the monitor's rows of boxes from the last refresh.
class TPinMonitorView : public QWidget {
public:
    // The minimum width fits 20 payout-sized boxes: 110 + 20 × 25 + 12 = 622 px. The height fits
    // four box rows and three label lines: 142 + 60 + 8 = 210 px.
    TPinMonitorView(const TPinMonitorFrame& frame, const TPinMonitorPayoutView& payout, QWidget* parent)
        : QWidget(parent), Frame(frame), Payout(payout) {
        setMinimumSize(BoxLeft + 20 * PayoutBoxWidth + 12, RowTop(4) + 3 * LabelHeight + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        QFont small = font();
        // Box captions use a font 80 % of the widget's size.
        small.setPointSizeF(small.pointSizeF() * 0.8);
        const auto caption = [&](int row, const QString& text) {
            painter.setPen(palette().windowText().color());
            painter.setFont(font());
            painter.drawText(QRect(4, RowTop(row), BoxLeft - 8, BoxHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             text);
        };
        // The rectangle shrinks by one pixel so the one-pixel outline stays inside r. Opacity goes
        // back to 1 so later drawing is not faded. Red boxes get white text for contrast.
        const auto box = [&](const QRect& r, TPinBoxColor color, const QString& text, double opacity) {
            painter.setOpacity(opacity);
            painter.setPen(QColor(0x60, 0x60, 0x60));
            painter.setBrush(ColorOf(color));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setFont(small);
            painter.setPen(color == TPinBoxColor::Red ? Qt::white : Qt::black);
            painter.drawText(r, Qt::AlignCenter, text);
            painter.setOpacity(1.0);
        };
        caption(0, FixedRowCaption);
        caption(1, RawRowCaption);
        // Two rows of eight line boxes on a 62 px pitch, each 58 px wide with a 4 px gap.
        for (int line = 0; line < 8; ++line) {
            const auto i = static_cast<std::size_t>(line);
            box(QRect(BoxLeft + line * LineBoxWidth, RowTop(0), LineBoxWidth - 4, BoxHeight), Frame.Fixed[i],
                LineCaptions[i], 1.0);
            box(QRect(BoxLeft + line * LineBoxWidth, RowTop(1), LineBoxWidth - 4, BoxHeight), Frame.Raw[i],
                LineCaptions[i], 1.0);
        }
        caption(2, BonusRowCaption);
        const std::array<std::pair<TPinBoxColor, QString>, 5> bonus{
            {{Frame.BIG, QStringLiteral("BIG")},
             {Frame.REG, QStringLiteral("REG")},
             {Frame.ART, QStringLiteral("ART")},
             {Frame.CoinJudgement, CoinJudgementCaption},
             {Frame.OPT, OPTCaption}}};
        int x = BoxLeft;
        for (const auto& [color, text] : bonus) {
            // Width follows caption length: more than four characters takes three slots (182 px),
            // four takes two (120 px), and fewer takes one. "BIG" gets 58 px, and x advances by
            // width plus the gap.
            const int width = text.size() > 4 ? LineBoxWidth * 3 - 4
                                              : (text.size() > 3 ? LineBoxWidth * 2 - 4 : LineBoxWidth - 4);
            box(QRect(x, RowTop(2), width, BoxHeight), color, text, 1.0);
            x += width + 4;
        }
        caption(3, PayoutRowCaption);
        // Payout boxes are numbered from 1, left to right, on a 25 px pitch.
        for (int i = 0; i < TPinMonitorPayoutView::BoxCount; ++i) {
            const auto b = static_cast<std::size_t>(i);
            box(QRect(BoxLeft + i * PayoutBoxWidth, RowTop(3), PayoutBoxWidth - 3, BoxHeight),
                Payout.Boxes[b], QString::number(i + 1), Payout.Opaque[b] ? 1.0 : FaintOpacity);
        }
        painter.setFont(font());
        painter.setPen(palette().windowText().color());
        int y = RowTop(4);
        // The three payout texts are drawn on separate lines below the box rows.
        for (const QString& text : {Payout.StateLabel, Payout.ConditionLabel, Payout.CountLabel}) {
            painter.drawText(QRect(BoxLeft, y, width() - BoxLeft, LabelHeight),
                             Qt::AlignVCenter | Qt::AlignLeft, text);
            y += LabelHeight;
        }
    }

private:
    static constexpr int BoxLeft = 110;
    static constexpr int BoxHeight = 24;
    static constexpr int LineBoxWidth = 62;
    static constexpr int PayoutBoxWidth = 25;
    static constexpr int LabelHeight = 20;
    // Rows are 34 px apart from y = 6, so row 0 is at 6, row 3 at 108 and row 4, the first label
    // line, at 142.
    static int RowTop(int row) { return 6 + row * (BoxHeight + 10); }

    // References to the form's LastFrame and LastPayoutView; the view is the form's child and is
    // destroyed with it.
    const TPinMonitorFrame& Frame;
    const TPinMonitorPayoutView& Payout;
};

TForm_PinMonitor::TForm_PinMonitor(TDataCapture& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine) {
    setObjectName(QStringLiteral("TForm_PinMonitor"));
    setWindowTitle(WindowCaption);
    auto* layout = new QVBoxLayout(this);
    // The view reads LastFrame and LastPayoutView by reference, so updating them and calling
    // update() is enough to redraw.
    View = new TPinMonitorView(LastFrame, LastPayoutView, this);
    layout->addWidget(View);
    SkipLabel = new QLabel(this);
    SkipLabel->setObjectName(QStringLiteral("Label_DataCaptureSkipCount"));
    layout->addWidget(SkipLabel);
    SetSkipCount(0);

    ForcedPanel = new QGroupBox(ForcedPanelCaption, this);
    auto* panel = new QGridLayout(ForcedPanel);
    auto* text = new QLabel(ForcedPanelText, ForcedPanel);
    auto* warning = new QLabel(ForcedPanelWarning, ForcedPanel);
    warning->setStyleSheet(QStringLiteral("color: #C00000;"));
    panel->addWidget(text, 0, 0, 1, 5);
    panel->addWidget(warning, 1, 0, 1, 5);
    // One grid row per forced signal, starting at row 2 below the explanatory text and warning.
    for (int i = 0; i < TBonusSignalForcedChange::SignalCount; ++i) {
        TForcedGroup& group = Groups[static_cast<std::size_t>(i)];
        const int row = i + 2;
        panel->addWidget(new QLabel(ForcedSignalCaptions[static_cast<std::size_t>(i)], ForcedPanel), row, 0);
        group.Toggle = new QPushButton(ForcedOnButton, ForcedPanel);
        group.Toggle->setMinimumWidth(80);
        group.AutoClear = new QCheckBox(AutoClearSwitchText, ForcedPanel);
        group.Games = new QSpinBox(ForcedPanel);
        // The game count for auto-clear is limited to the forced-change object's range and starts
        // at its default.
        group.Games->setRange(TBonusSignalForcedChange::MinReleaseGames,
                              TBonusSignalForcedChange::MaxReleaseGames);
        group.Games->setValue(TBonusSignalForcedChange::DefaultReleaseGames);
        group.Games->setSuffix(AutoClearGamesSuffix);
        group.Status = new QLabel(ForcedPanel);
        group.Status->setMinimumWidth(160);
        panel->addWidget(group.Toggle, row, 1);
        panel->addWidget(group.AutoClear, row, 2);
        panel->addWidget(group.Games, row, 3);
        panel->addWidget(group.Status, row, 4);
        // Each lambda captures its signal index by value.
        connect(group.Toggle, &QPushButton::clicked, this, [this, i] { OnToggleClicked(i); });
        connect(group.AutoClear, &QCheckBox::toggled, this,
                [this, i](bool on) { Forced.SetAutoClear(i, on); });
        // Checkbox and spin box changes go straight to Forced, so these signals are the only path
        // from the widgets to it.
        connect(group.Games, &QSpinBox::valueChanged, this,
                [this, i](int games) { Forced.SetAutoClearGames(i, games); });
    }
    layout->addWidget(ForcedPanel);
    // The panel starts hidden. ShowForcedState sets the initial button text and status.
    ForcedPanel->hide();
    ShowForcedState();

    // The configuration is taken before the engine's callbacks and the timer start. The direct
    // RefreshNow fills the view before the first tick.
    TakeMachineConfig();
    Engine.AddListener(this);
    RefreshTimer = new QTimer(this);
    RefreshTimer->setInterval(RefreshIntervalMs);
    connect(RefreshTimer, &QTimer::timeout, this, &TForm_PinMonitor::RefreshNow);
    RefreshTimer->start();
    RefreshNow();
    // The window's size follows the layout, so showing the forced panel enlarges it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TForm_PinMonitor::~TForm_PinMonitor() {
    // Deregistration keeps the engine from calling into a destroyed form.
    Engine.RemoveListener(this);
}

void TForm_PinMonitor::EnabledBonusSignalChangePanel() {
    ForcedPanel->show();
}

bool TForm_PinMonitor::BonusSignalChangePanelEnabled() const {
    // isHidden reports an explicit hide of the panel, independent of whether the window itself is
    // showing.
    return !ForcedPanel->isHidden();
}

void TForm_PinMonitor::SetSkipCount(int count) {
    SkipLabel->setText(SkipCountFormat.arg(count));
}

QString TForm_PinMonitor::SkipCountText() const {
    return SkipLabel->text();
}

void TForm_PinMonitor::RefreshNow() {
    // A frame is taken on every tick. The payout row is rebuilt only when the monitor reports a
    // change or a game start or configuration load has marked it stale. The lambda turns a log
    // index into that game's start-of-game bonus flag and its fixed payout coins.
    LastFrame = Monitor.Refresh();
    if (Monitor.PayoutViewChanged() || PayoutDirty) {
        PayoutDirty = false;
        const TCaptureLogs& logs = Engine.Logs();
        LastPayoutView = Monitor.PayoutView([&logs](std::int32_t index) {
            const TGamesLogData_New_c1& row = logs.GamesLogData(index);
            return TPinMonitorGame{row.BonusFlag.StartOfGame, row.CoinsCount.InGame_PayoutCoinsFixed};
        });
    }
    // A hidden window still keeps its data current but skips the repaint.
    if (isVisible())
        View->update();
}

void TForm_PinMonitor::OnGameStarted(const TGameStartCounts&) {
    // The last game's payout is settled now.
    PayoutDirty = true;
    // When the countdown returns true, the engine gets the forced mask as it now stands, and the
    // buttons and status are redrawn either way.
    if (Forced.AutoClearCountDown())
        Engine.SetBonusFlagForcedON(Forced.Mask());
    ShowForcedState();
}

void TForm_PinMonitor::OnMachineConfigLoaded(TMachineConfigLoadResult) {
    TakeMachineConfig();
}

// The lines in use and the OPT windows of the configuration in force.
void TForm_PinMonitor::TakeMachineConfig() {
    // The monitor is reset and the payout row is marked for rebuilding before the new settings go
    // in.
    Monitor.MonitorReset();
    PayoutDirty = true;
    if (!Engine.MachineConfigUsable()) {
        // Without a usable configuration, mask 3 keeps only the two lowest lines, bits 0 and 1.
        Monitor.SetSignalBitMask(3);
        return;
    }
    const TSignalPinBit& pins = Engine.SignalSetup().SignalCheckPinBit;
    // The BIG, REG and ART pin bits combined, limited to the low byte of eight lines.
    Monitor.SetSignalBitMask(static_cast<std::uint16_t>((pins.bitBIG | pins.bitREG | pins.bitART) & 0xFF));
    const TXMLMachineConfigSetting& config = Engine.DataCaptureMachineConfig();
    const TBonusOPTDetectSetting& opt = config.BonusPinOPTDetectSetting;
    Monitor.SetBonusOPT_UseSetting(config.BonusPinUseOPTDetect);
    // OPT windows are passed only when OPT detection is on. The exclusion flag and the log count
    // are set in both cases.
    if (config.BonusPinUseOPTDetect) {
        Monitor.SetBonusOPT_ON_CheckGamesLengthThreshold(opt.SignalON_CheckGamesLength,
                                                         opt.SignalON_ThresholdCount);
        Monitor.SetBonusOPT_OFF_CheckGamesLengthThreshold(opt.SignalOFF_CheckGamesLength,
                                                          opt.SignalOFF_ThresholdCount);
    }
    Monitor.SetExceptBonusFlag(OPTDetectExceptBonusFlag(opt));
    Monitor.SetShowPayoutLog(Engine.Logs().GamesLogDataCount);
}

void TForm_PinMonitor::OnToggleClicked(int index) {
    // Toggle returns the mask after the change, and the engine gets it at once.
    Engine.SetBonusFlagForcedON(Forced.Toggle(index));
    ShowForcedState();
}

void TForm_PinMonitor::ShowForcedState() {
    for (int i = 0; i < TBonusSignalForcedChange::SignalCount; ++i) {
        const TForcedGroup& group = Groups[static_cast<std::size_t>(i)];
        const TBonusSignalForcedChange::TSignal& signal = Forced.Signal(i);
        // A forced signal shows the release caption on a red button, and its auto-clear controls
        // are disabled while it is on.
        group.Toggle->setText(signal.Pressed ? ForcedReleaseButton : ForcedOnButton);
        group.Toggle->setStyleSheet(
            signal.Pressed ? QStringLiteral("color: white; background-color: #FF0000;") : QString());
        group.AutoClear->setEnabled(!signal.Pressed);
        group.Games->setEnabled(!signal.Pressed);
        group.Status->setText(Forced.StatusText(i));
    }
}

void TForm_PinMonitor::ReadFormSettingSections(const TXmlIniFile& ini) {
    for (int i = 0; i < TBonusSignalForcedChange::SignalCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const TForcedGroup& group = Groups[k];
        // Absent keys give false and the default game count. setChecked and setValue emit their
        // signals only when the value changes, and those signals are what pass the values to
        // Forced.
        group.AutoClear->setChecked(ini.ReadBool(SettingSection, AutoClearKeys[k], false));
        group.Games->setValue(ini.ReadInteger(SettingSection, AutoClearCountKeys[k],
                                              TBonusSignalForcedChange::DefaultReleaseGames));
    }
}

void TForm_PinMonitor::WriteFormSettingSections(TXmlIniFile& ini) const {
    for (int i = 0; i < TBonusSignalForcedChange::SignalCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Saves Forced's values rather than reading the widgets.
        ini.WriteBool(SettingSection, AutoClearKeys[k], Forced.Signal(i).AutoClear);
        ini.WriteInteger(SettingSection, AutoClearCountKeys[k], Forced.Signal(i).AutoClearGames);
    }
}
