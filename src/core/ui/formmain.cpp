/*
 * Builds the main window: a menu bar, a graphics view on a dark scene sized to the client area,
 * and a status strip showing capture state and the latest program status text. The client size is
 * kept in workClientSize and is the window size minus the menu bar height. With the size grip off,
 * the window is fixed to that size; with it on, the user can drag between the client limits, and
 * the size is read back when the drag ends. The capture menu items follow three flags, and each
 * setter refreshes them. Closing asks once through the message presenter, then runs the
 * stop-capture hook and emits CloseConfirmed, and enough clicks on the menu bar without leaving it
 * reveal an extra menu.
 */
#include "core/ui/formmain.h"

#include "core/messagepresenter.h"
#include "core/systemsound.h"
#include "core/ui/mainmenu.h"

#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {
const QString MainCaption = QStringLiteral("Reelscribe-Rora");
const QString CaptureCaption = QStringLiteral("データ取得");
const QString StatusStopped = QStringLiteral("停止");
const QString StatusRunning = QStringLiteral("取得中");
const QString StatusError = QStringLiteral("エラー");
const QString InitialStatusLine = QStringLiteral("プログラムメッセージ");
const QString CloseCaption = QStringLiteral("プログラム終了の確認");
const QString CloseQuestion = QStringLiteral("プログラムを終了しますか？");
const QString CloseUnsavedPrefix = QStringLiteral("ゲーム情報が保存されていませんが、");

const QColor ColorStopped(0xD3, 0xD3, 0xD3);
const QColor ColorRunning(0xAD, 0xD8, 0xE6);
const QColor ColorError(0xFF, 0x00, 0x00);

constexpr int StatusAreaHeight = 22;
} // namespace

TForm_Main::TForm_Main(TAppStatus& status, TMessagePresenter& messages, TSystemSound& sound, QWidget* parent)
    : QMainWindow(parent), Status(status), Messages(messages), Sound(sound) {
    setObjectName(QStringLiteral("TForm_Main"));
    setWindowTitle(MainCaption);
    MainMenu = std::make_unique<TMainMenu>(*menuBar());
    // Filtered here to count clicks on the bar for the hidden menu.
    menuBar()->installEventFilter(this);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Scene = new QGraphicsScene(this);
    // Starts as the default client area minus the status strip, the same split that
    // ApplyWindowClientSettings makes.
    Scene->setSceneRect(0, 0, DefaultClientWidth, DefaultClientHeight - StatusAreaHeight);
    Scene->setBackgroundBrush(QColor(0x20, 0x20, 0x20));
    View = new QGraphicsView(Scene, client);
    View->setObjectName(QStringLiteral("DisplayView"));
    View->setFrameShape(QFrame::NoFrame);
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(View, 1);
    BuildStatusArea(client);
    setCentralWidget(client);
    // The grip is a child of the window, not of the layout, so resizeEvent places it at the
    // bottom-right by hand; it stays hidden until the grip is enabled.
    Grip = new QSizeGrip(this);
    Grip->setObjectName(QStringLiteral("MainSizeGrip"));
    Grip->resize(Grip->sizeHint());
    Grip->hide();
    // Its presses and releases mark the start and end of a drag resize.
    Grip->installEventFilter(this);

    connect(&Status, &TAppStatus::StatusTextChanged, this, [this](const QString& text) {
        // The label shows the newest text, and its tooltip holds the whole history from Status.
        Label_AppStatsu_AppInfoText->setText(text);
        Label_AppStatsu_AppInfoText->setToolTip(Status.HistoryText());
    });
    connect(&Status, &TAppStatus::CaptureStatusChanged, this, &TForm_Main::ShowCaptureStatus);

    // Sets workClientSize and the window size from the defaults before any layout settings arrive.
    SetNewFormClientSize(DefaultClientWidth, DefaultClientHeight);
    // Shows the stopped state before any status signal arrives.
    ShowCaptureStatus(TAppStatus::TCaptureStatus::Stopped);
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::BuildStatusArea(QWidget* client) {
    auto* area = new QWidget(client);
    StatusArea = area;
    area->setObjectName(QStringLiteral("Layout_AppStatus"));
    area->setFixedHeight(StatusAreaHeight);
    area->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(4);
    LabelCaptureCaption = new QLabel(CaptureCaption, area);
    LabelCaptureStatus = new QLabel(area);
    LabelCaptureStatus->setObjectName(QStringLiteral("CaptureStatus"));
    LabelCaptureStatus->setAlignment(Qt::AlignCenter);
    LabelCaptureStatus->setFixedWidth(56);
    LabelCaptureStatus->setAutoFillBackground(true);
    Label_AppStatsu_AppInfoText = new QLabel(InitialStatusLine, area);
    Label_AppStatsu_AppInfoText->setObjectName(QStringLiteral("Label_AppStatsu_AppInfoText"));
    row->addWidget(LabelCaptureCaption);
    row->addWidget(LabelCaptureStatus);
    row->addSpacing(8);
    row->addWidget(Label_AppStatsu_AppInfoText, 1);
    // Added after the view in the client's vertical layout, so the strip sits under the display
    // area.
    client->layout()->addWidget(area);
}

void TForm_Main::ShowCaptureStatus(TAppStatus::TCaptureStatus status) {
    // Any status other than Running or Error is shown as stopped.
    QString text = StatusStopped;
    QColor color = ColorStopped;
    if (status == TAppStatus::TCaptureStatus::Running) {
        text = StatusRunning;
        color = ColorRunning;
    } else if (status == TAppStatus::TCaptureStatus::Error) {
        text = StatusError;
        color = ColorError;
    }
    LabelCaptureStatus->setText(text);
    QPalette palette = LabelCaptureStatus->palette();
    palette.setColor(QPalette::Window, color);
    // The text stays black on all three backgrounds.
    palette.setColor(QPalette::WindowText, Qt::black);
    LabelCaptureStatus->setPalette(palette);
}

void TForm_Main::SetNewFormClientSize(int NewClientWidth, int NewClientHeight) {
    // During a grip drag the request is dropped, its size included; the size when the drag ends is
    // kept instead.
    if (workNowSizeGripResize)
        return;
    workClientSize = QSize(NewClientWidth, NewClientHeight);
    // With the grip on, the size is only a starting point within the limits; otherwise the window
    // is fixed to it.
    if (GripEnabled)
        resize(WindowSizeOf(workClientSize));
    else
        setFixedSize(WindowSizeOf(workClientSize));
}

QSize TForm_Main::WindowSizeOf(QSize clientSize) const {
    // Window height is client height plus the menu bar's hint height; for example, client 640x480
    // with a 21-pixel bar gives 640x501.
    return {clientSize.width(), clientSize.height() + menuBar()->sizeHint().height()};
}

QSize TForm_Main::ClientSize() const {
    return {width(), height() - menuBar()->sizeHint().height()};
}

void TForm_Main::SetClientSizeLimits(QSize minimum, QSize maximum) {
    ClientSizeMinimum = minimum;
    ClientSizeMaximum = maximum;
    // Limits are always stored but only enforced while the grip is on; otherwise the fixed size
    // wins, and SetSizeGripEnabled applies the stored limits later.
    if (GripEnabled) {
        setMinimumSize(WindowSizeOf(ClientSizeMinimum));
        setMaximumSize(WindowSizeOf(ClientSizeMaximum));
    }
}

void TForm_Main::SetSizeGripEnabled(bool enabled) {
    if (enabled == GripEnabled)
        return;
    // An active drag is ended first, so workClientSize takes the dragged size before the window is
    // fixed to it.
    if (!enabled && workNowSizeGripResize)
        EndSizeGripResize();
    GripEnabled = enabled;
    if (enabled) {
        setMinimumSize(WindowSizeOf(ClientSizeMinimum));
        setMaximumSize(WindowSizeOf(ClientSizeMaximum));
        Grip->show();
        Grip->raise();
    } else {
        Grip->hide();
        setFixedSize(WindowSizeOf(workClientSize));
    }
}

void TForm_Main::BeginSizeGripResize() {
    if (!GripEnabled || workNowSizeGripResize)
        return;
    workNowSizeGripResize = true;
    emit SizeGripResizeStarted();
}

void TForm_Main::EndSizeGripResize() {
    if (!workNowSizeGripResize)
        return;
    workNowSizeGripResize = false;
    // The size the grip left is the size to keep when the window is fixed again.
    workClientSize = ClientSize();
    emit SizeGripResizeFinished();
}

void TForm_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Keeps the grip in the bottom-right corner after every resize.
    Grip->move(width() - Grip->width(), height() - Grip->height());
    // Only drag resizes are reported, and they are reported as client sizes.
    if (workNowSizeGripResize) {
        const QSize client = ClientSize();
        emit SizeGripResized(client.width(), client.height());
    }
}

QSizeF TForm_Main::ApplyWindowClientSettings(int clientWidth, int clientHeight, bool showStatusArea) {
    StatusArea->setVisible(showStatusArea);
    // The display area leaves out the status strip when it is shown; for example, 800x600 gives
    // 800x578 with the strip and 800x600 without it.
    const QSizeF displaySize(clientWidth, clientHeight - (showStatusArea ? StatusAreaHeight : 0));
    Scene->setSceneRect(QRectF(QPointF(0, 0), displaySize));
    // The scene is set first; the window resize may be dropped during a grip drag, but the
    // returned size still follows the request.
    SetNewFormClientSize(clientWidth, clientHeight);
    return displaySize;
}

void TForm_Main::UpdateCaptureMenu(bool deviceLibraryAvailable, bool machineConfigUsable,
                                   bool captureRunning) {
    // Both items stay disabled unless the device library is available and the machine config is
    // usable; then exactly one of Start and Stop is enabled, depending on the capture state.
    const bool possible = deviceLibraryAvailable && machineConfigUsable;
    MainMenu->Action(TMainCommand::CaptureStart)->setEnabled(possible && !captureRunning);
    MainMenu->Action(TMainCommand::CaptureStop)->setEnabled(possible && captureRunning);
}

void TForm_Main::SetDeviceCommandsAvailable(bool available) {
    DeviceCommandsAvailable = available;
    UpdateCaptureMenu(DeviceCommandsAvailable, MachineConfigUsable, CaptureRunning);
}

void TForm_Main::SetMachineConfigUsable(bool usable) {
    MachineConfigUsable = usable;
    UpdateCaptureMenu(DeviceCommandsAvailable, MachineConfigUsable, CaptureRunning);
}

void TForm_Main::SetCaptureRunning(bool running) {
    CaptureRunning = running;
    UpdateCaptureMenu(DeviceCommandsAvailable, MachineConfigUsable, CaptureRunning);
}

void TForm_Main::closeEvent(QCloseEvent* event) {
    // While startup is running, close requests are refused without asking.
    if (StartupInProgress) {
        event->ignore();
        return;
    }
    // Once the close has been accepted, here or by CloseWithoutQuestion, later close events pass
    // straight through without asking again.
    if (!CloseAccepted) {
        // The hook can postpone closing; the event is then refused without any question.
        if (CloseHooks.DeferClose && CloseHooks.DeferClose()) {
            event->ignore();
            return;
        }
        QString question = CloseQuestion;
        // Unsaved games add a warning in front of the same question.
        if (CloseHooks.HasUnsavedGames && CloseHooks.HasUnsavedGames())
            question = CloseUnsavedPrefix + question;
        if (!Messages.AskYesNo(CloseCaption, question)) {
            event->ignore();
            return;
        }
        AcceptClose();
    }
    event->accept();
}

void TForm_Main::CloseWithoutQuestion() {
    // Skips the question but still runs the stop hook and CloseConfirmed, once, before close()
    // reaches closeEvent.
    if (!CloseAccepted)
        AcceptClose();
    close();
}

void TForm_Main::AcceptClose() {
    CloseAccepted = true;
    // The stop hook runs before CloseConfirmed is emitted.
    if (CloseHooks.StopCapture)
        CloseHooks.StopCapture();
    emit CloseConfirmed();
}

bool TForm_Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grip) {
        if (event->type() == QEvent::MouseButtonPress)
            BeginSizeGripResize();
        else if (event->type() == QEvent::MouseButtonRelease)
            EndSizeGripResize();
    }
    // Counting stops for good once the hidden menu has been revealed.
    if (watched == menuBar() && !workClickSuccess) {
        // Quick clicks arrive as press, double-click, press, …: each is one click.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            CountMenuBarClick();
        else if (event->type() == QEvent::Leave)
            workClickCount = 0;
    }
    // Events are only watched here; they still pass through the base handler to the grip and the
    // menu bar.
    return QMainWindow::eventFilter(watched, event);
}

void TForm_Main::CountMenuBarClick() {
    ++workClickCount;
    // Only the click that brings the count to HiddenMenuClickCount reveals the menu; earlier
    // clicks only count.
    if (workClickCount < HiddenMenuClickCount)
        return;
    workClickSuccess = true;
    MainMenu->RevealExtraMenu();
    // A beep confirms the reveal.
    Sound.Beep(1);
}
