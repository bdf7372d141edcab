#pragma once

#include "core/statushistory.h"
#include "core/ui/formsettingsstore.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QSizeGrip;
class TMainMenu;
class TMessagePresenter;
class TSystemSound;

// The main window: the menu of commands, the display area where the layout's layers live, and
// the status area with the capture status and the status line.
class TForm_Main : public QMainWindow, public TFormSettingsOwner {
    Q_OBJECT
public:
    static constexpr int DefaultClientWidth = 760;
    static constexpr int DefaultClientHeight = 500;
    static constexpr int HiddenMenuClickCount = 10;

    // What closing needs from the rest of the program.
    struct TCloseHooks {
        std::function<bool()> HasUnsavedGames; // unsaved games data asks the longer question
        std::function<void()> StopCapture;     // runs before the window closes
        // True when the close must wait (file work runs); the hook closes the window again later.
        std::function<bool()> DeferClose;
    };

    TForm_Main(TAppStatus& status, TMessagePresenter& messages, TSystemSound& sound,
               QWidget* parent = nullptr);
    ~TForm_Main() override;

    TMainMenu& Menu() const { return *MainMenu; }
    QGraphicsScene& DisplayScene() const { return *Scene; }

    void SetCloseHooks(TCloseHooks hooks) { CloseHooks = std::move(hooks); }
    // While the program is starting, closing is refused.
    void SetStartupInProgress(bool inProgress) { StartupInProgress = inProgress; }
    // Closes as a confirmed close does, without asking (the session ends the program).
    void CloseWithoutQuestion();

    // Sets the window size so that the client area (below the menu bar) is w × h; ignored while
    // the user drags the size grip, whose resizes are the source of the size then.
    void SetNewFormClientSize(int NewClientWidth, int NewClientHeight);
    // The client area below the menu bar.
    QSize ClientSize() const;

    // The size grip. While it is shown the window can be resized within the client size limits;
    // otherwise the window keeps the fixed client size last set.
    void SetSizeGripEnabled(bool enabled);
    bool SizeGripEnabled() const { return GripEnabled; }
    QSizeGrip* SizeGrip() const { return Grip; }
    void SetClientSizeLimits(QSize minimum, QSize maximum);
    // One resize with the size grip (its press and release): in between, each resize of the window
    // is reported with SizeGripResized.
    void BeginSizeGripResize();
    void EndSizeGripResize();
    bool SizeGripResizing() const { return workNowSizeGripResize; }
    // The layout's window client settings: client size and whether the status area shows. The
    // display area is the client less the status area; returns its size.
    QSizeF ApplyWindowClientSettings(int clientWidth, int clientHeight, bool showStatusArea);

    // Enables the capture start and stop commands for the current situation.
    void UpdateCaptureMenu(bool deviceLibraryAvailable, bool machineConfigUsable, bool captureRunning);
    // The three inputs of the capture commands, each kept and the menu updated.
    void SetDeviceCommandsAvailable(bool available);
    void SetMachineConfigUsable(bool usable);
    void SetCaptureRunning(bool running);

    QLabel* CaptureStatusLabel() const { return LabelCaptureStatus; }
    QLabel* StatusLineLabel() const { return Label_AppStatsu_AppInfoText; }
    int MenuBarClickCount() const { return workClickCount; }

    // The main window keeps only its position.
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_MainForm"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormMain.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }

signals:
    // Emitted once the close has been confirmed, before the window closes.
    void CloseConfirmed();
    void SizeGripResizeStarted();
    void SizeGripResized(int clientWidth, int clientHeight);
    void SizeGripResizeFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AcceptClose();
    void BuildStatusArea(QWidget* client);
    void ShowCaptureStatus(TAppStatus::TCaptureStatus status);
    void CountMenuBarClick();
    QSize WindowSizeOf(QSize clientSize) const;

    TAppStatus& Status;
    TMessagePresenter& Messages;
    TSystemSound& Sound;
    std::unique_ptr<TMainMenu> MainMenu;
    QGraphicsScene* Scene = nullptr;
    QGraphicsView* View = nullptr;
    QLabel* LabelCaptureCaption = nullptr;
    QLabel* LabelCaptureStatus = nullptr;
    QLabel* Label_AppStatsu_AppInfoText = nullptr;
    QWidget* StatusArea = nullptr;
    QSizeGrip* Grip = nullptr;
    bool GripEnabled = false;
    bool workNowSizeGripResize = false;
    QSize workClientSize;
    QSize ClientSizeMinimum{1, 1};
    QSize ClientSizeMaximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    TCloseHooks CloseHooks;
    bool StartupInProgress = false;
    bool DeviceCommandsAvailable = true;
    bool MachineConfigUsable = false;
    bool CaptureRunning = false;
    bool CloseAccepted = false;
    int workClickCount = 0;
    bool workClickSuccess = false;
};
