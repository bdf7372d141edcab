/*
 * Builds the sub counter window and its eight counter panels, and keeps them in step with a
 * TSubCounter. The window registers as the counter's listener, so value, setting and selection
 * notices redraw the affected panel or the selection outlines. Panels only show what ShowCounter
 * reads from the counter. Their clicks come back as Chosen and MouseButtonClicked signals, which
 * the window turns into SelectByMouse and MouseButton calls. Arrow keys and Tab move the
 * selection, released character keys go to the counter for counting, and the status line mirrors
 * the TAppStatus text.
 */
#include "subcounter/ui/formsubcounter.h"

#include "core/statushistory.h"
#include "subcounter/subcountertexts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString MenuSetting = QStringLiteral("設定");
const QString MenuOpenSetting = QStringLiteral("サブカウンタの動作設定");
// Mouse buttons: increase, decrease, clear for counting methods; start and stop for automatic ones.
const QString ButtonUpText = QStringLiteral("＋");
const QString ButtonDownText = QStringLiteral("－");
const QString ButtonClearText = QStringLiteral("クリア");
const QString ButtonStartText = QStringLiteral("開始");
const QString ButtonStopText = QStringLiteral("停止");

// The value font starts at 42 points, and FitValueFont lowers it one point at a time but never
// below 8.
constexpr int ValueFontMaxPointSize = 42;
constexpr int ValueFontMinPointSize = 8;
// Minimum size of each panel, set in its constructor before the grid lays the panels out.
constexpr int PanelWidth = 150;
constexpr int PanelHeight = 140;

// Outline colours: red marks the selected panel while the window is active and blue while it is
// not. Unselected panels get a 1-pixel black outline.
const QColor SelectedActiveColor(Qt::red);
const QColor SelectedInactiveColor(Qt::blue);
// Background of the value label while the counter's automatic count runs; the text turns white on
// it.
const QColor RunningBackColor(0xE0, 0x30, 0x30);

} // namespace

// Lays out the caption, the value, a method and ratio row, and three buttons, top to bottom. The
// value gets the stretch, so it takes any spare height.
TSubCounterPanel::TSubCounterPanel(int index, QWidget* parent) : QFrame(parent), Index(index) {
    setMinimumSize(PanelWidth, PanelHeight);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 4);
    layout->setSpacing(2);
    Caption = new QLabel(this);
    Caption->setAlignment(Qt::AlignCenter);
    Value = new QLabel(this);
    Value->setAlignment(Qt::AlignCenter);
    Value->setAutoFillBackground(true);
    Value->setMinimumHeight(56);
    auto* info = new QHBoxLayout;
    Mode = new QLabel(this);
    Ratio = new QLabel(this);
    Ratio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    info->addWidget(Mode);
    info->addWidget(Ratio, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // Button() indexes Buttons by the enum's numeric value, so the kinds must be listed here in
    // that same order.
    const TSubCounterMouseButton kinds[] = {TSubCounterMouseButton::Up, TSubCounterMouseButton::Down,
                                            TSubCounterMouseButton::Clear};
    for (std::size_t b = 0; b < Buttons.size(); ++b) {
        auto* button = new QToolButton(this);
        // Buttons never take keyboard focus, so key events reach the window's handlers.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const TSubCounterMouseButton kind = kinds[b];
        // A click selects this panel first and then reports the button, so the counter sees the
        // selection before the action.
        connect(button, &QToolButton::clicked, this, [this, kind] {
            emit Chosen(Index);
            emit MouseButtonClicked(Index, kind);
        });
        buttons->addWidget(button);
        Buttons[b] = button;
    }
    layout->addWidget(Caption);
    layout->addWidget(Value, 1);
    layout->addLayout(info);
    layout->addLayout(buttons);
}

QToolButton* TSubCounterPanel::Button(TSubCounterMouseButton button) const {
    return Buttons[static_cast<std::size_t>(button)];
}

QString TSubCounterPanel::ValueText() const {
    return Value->text();
}
QString TSubCounterPanel::RatioText() const {
    return Ratio->text();
}
QString TSubCounterPanel::ModeText() const {
    return Mode->text();
}
QString TSubCounterPanel::CaptionText() const {
    return Caption->text();
}
int TSubCounterPanel::ValueFontPointSize() const {
    return Value->font().pointSize();
}

// Relabels and enables the buttons by counting method. Manual and payout get increase, decrease
// and clear. Automatic up and down get start, a disabled decrease, and stop. Sum and point methods
// have all three buttons disabled.
void TSubCounterPanel::ShowCounter(const TSubCounter& counter) {
    const TSubCounterSetting_NEW_v2& s = counter.Setting(Index);
    Caption->setText(s.CounterCaption);
    Value->setText(QString::number(counter.GetNowCounterValue(Index)));
    Mode->setText(counter.ModeText(Index));
    Ratio->setText(counter.RatioText(Index));
    // Starts from the panel's own palette each time, so a counter that stops running loses the red
    // background.
    QPalette valuePalette = palette();
    if (counter.AutoCountEnabled(Index)) {
        valuePalette.setColor(QPalette::Window, RunningBackColor);
        valuePalette.setColor(QPalette::WindowText, Qt::white);
    }
    Value->setPalette(valuePalette);

    const TSubCounterTriggerType type = s.CounterTriggerType;
    const bool countable =
        type == TSubCounterTriggerType::scttManual || type == TSubCounterTriggerType::scttPayoutCount;
    const bool automatic =
        type == TSubCounterTriggerType::scttAutoCountUp || type == TSubCounterTriggerType::scttAutoCountDown;
    Button(TSubCounterMouseButton::Up)->setText(automatic ? ButtonStartText : ButtonUpText);
    Button(TSubCounterMouseButton::Down)->setText(ButtonDownText);
    Button(TSubCounterMouseButton::Clear)->setText(automatic ? ButtonStopText : ButtonClearText);
    Button(TSubCounterMouseButton::Up)->setEnabled(countable || automatic);
    Button(TSubCounterMouseButton::Down)->setEnabled(countable);
    Button(TSubCounterMouseButton::Clear)->setEnabled(countable || automatic);
    FitValueFont();
}

// Repaints only when the selection or the window activity has changed.
void TSubCounterPanel::SetSelected(bool selected, bool windowActive) {
    if (Selected == selected && WindowActive == windowActive)
        return;
    Selected = selected;
    WindowActive = windowActive;
    update();
}

// Always restarts from 42 points, so a wider label lets the font grow back. While the bold text is
// wider than the label width minus 6 pixels, it drops a point. If even 8 points does not fit, 8 is
// kept.
void TSubCounterPanel::FitValueFont() {
    QFont font = Value->font();
    const int room = Value->width() - 6;
    int size = ValueFontMaxPointSize;
    font.setPointSize(size);
    font.setBold(true);
    while (size > ValueFontMinPointSize && QFontMetrics(font).horizontalAdvance(Value->text()) > room) {
        --size;
        font.setPointSize(size);
    }
    Value->setFont(font);
}

// A press anywhere on the panel outside its buttons selects it. The buttons take their own
// presses, which is why they emit Chosen themselves.
void TSubCounterPanel::mousePressEvent(QMouseEvent* event) {
    emit Chosen(Index);
    QFrame::mousePressEvent(event);
}

// Draws the outline on top of the frame, 2 pixels wide when selected. The rectangle is inset by
// half the pen width so the whole stroke stays inside the widget; a 2-pixel pen is inset 1 pixel
// on each side.
void TSubCounterPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int width = Selected ? 2 : 1;
    QPen pen(Selected ? (WindowActive ? SelectedActiveColor : SelectedInactiveColor) : QColor(Qt::black));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal half = width / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

// Refits the value font whenever the panel's size changes.
void TSubCounterPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FitValueFont();
}

// Places counter i at row i/4 and column i%4, so counter 5 (index 4) starts the second row. The
// window registers as a listener only after every panel exists, because the notifications index
// Panels. Then it draws each panel once along with the initial selection.
TForm_SubCounter::TForm_SubCounter(TSubCounter& counter, TAppStatus& status, QWidget* parent)
    : QMainWindow(parent), Counter(counter) {
    setWindowTitle(SubCounterTexts::WindowCaption);
    // Only the window takes focus, since the central widget and the panels refuse it. This way key
    // events arrive at this window's handlers.
    setFocusPolicy(Qt::StrongFocus);
    QMenu* menu = menuBar()->addMenu(MenuSetting);
    QAction* open = menu->addAction(MenuOpenSetting);
    connect(open, &QAction::triggered, this, [this] {
        // The menu item does nothing until SetOpenSettings supplies a callback.
        if (OpenSettings)
            OpenSettings();
    });

    auto* central = new QWidget(this);
    central->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    for (int i = 0; i < SubCounterCount; ++i) {
        auto* panel = new TSubCounterPanel(i, central);
        panel->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(panel, i / 4, i % 4);
        connect(panel, &TSubCounterPanel::Chosen, this, [this](int index) { Counter.SelectByMouse(index); });
        connect(panel, &TSubCounterPanel::MouseButtonClicked, this,
                [this](int index, TSubCounterMouseButton button) { Counter.MouseButton(index, button); });
        Panels[static_cast<std::size_t>(i)] = panel;
    }
    setCentralWidget(central);
    StatusLine = new QLabel(this);
    statusBar()->addWidget(StatusLine, 1);
    StatusLine->setText(status.CurrentText());
    // Later status changes go straight into the label without passing through the window.
    connect(&status, &TAppStatus::StatusTextChanged, StatusLine, &QLabel::setText);

    Counter.AddListener(this);
    for (int i = 0; i < SubCounterCount; ++i)
        Panels[static_cast<std::size_t>(i)]->ShowCounter(Counter);
    RefreshSelection();
    adjustSize();
}

// Unregisters so the counter stops calling back into this window once it is destroyed.
TForm_SubCounter::~TForm_SubCounter() {
    Counter.RemoveListener(this);
}

QString TForm_SubCounter::StatusLineText() const {
    return StatusLine->text();
}

// The index comes from the counter and indexes Panels without a check, so it must be 0 to 7.
void TForm_SubCounter::OnSubCounterValueChanged(int index) {
    Panels[static_cast<std::size_t>(index)]->ShowCounter(Counter);
}

void TForm_SubCounter::OnSubCounterSettingApplied(int index) {
    Panels[static_cast<std::size_t>(index)]->ShowCounter(Counter);
}

// Whatever index changed, all outlines are recomputed, so both the old and the new selection
// repaint.
void TForm_SubCounter::OnSubCounterSelectionChanged(int /*index*/) {
    RefreshSelection();
}

// Each panel compares its index with the counter's selection. Window activity picks red or blue,
// and SetSelected skips panels whose state did not change.
void TForm_SubCounter::RefreshSelection() {
    const bool active = isActiveWindow();
    for (int i = 0; i < SubCounterCount; ++i)
        Panels[static_cast<std::size_t>(i)]->SetSelected(i == Counter.SelectedIndex(), active);
}

bool TForm_SubCounter::event(QEvent* event) {
    // Tab and Shift+Tab move the selection instead of the keyboard focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            Counter.MoveSelection(TSubCounterMove::Next);
            return true;
        }
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
            Counter.MoveSelection(TSubCounterMove::Previous);
            return true;
        }
    }
    return QMainWindow::event(event);
}

// Arrow keys move the selection across the two-row grid and are accepted. Any other key goes to
// the base class and is not accepted here.
void TForm_SubCounter::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        Counter.MoveSelection(TSubCounterMove::Left);
        break;
    case Qt::Key_Right:
        Counter.MoveSelection(TSubCounterMove::Right);
        break;
    case Qt::Key_Up:
        Counter.MoveSelection(TSubCounterMove::Up);
        break;
    case Qt::Key_Down:
        Counter.MoveSelection(TSubCounterMove::Down);
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TForm_SubCounter::keyReleaseEvent(QKeyEvent* event) {
    // One action per key stroke: held keys repeat their release, which is ignored.
    if (!event->isAutoRepeat() && !event->text().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Only the first character of the text is passed on. Keys without text, such as arrows,
        // and strokes with Ctrl, Alt or Meta go to the base class, while Shift is allowed.
        Counter.KeyReleased(event->text().at(0));
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

// Activation changes recolour the selected outline between red and blue.
void TForm_SubCounter::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        RefreshSelection();
}
