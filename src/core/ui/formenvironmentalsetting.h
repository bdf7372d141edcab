#pragma once

#include "core/environmentalsetting.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TAppFolders;
class TFrame_OverlayServerSetting;

// The program settings window "環境設定": four tabs of program-wide switches, each applied with
// "適用". It owns the current values; other parts of the program read them from Setting().
class TForm_EnvironmentalSetting : public QWidget {
    Q_OBJECT
public:
    enum class TTab : int { System = 0, Startup = 1, Capture = 2, FormPosition = 3, Overlay = 4 };

    // What applying needs from the rest of the program.
    struct THooks {
        std::function<bool()> CaptureRunning;
        // Enables the running backup timer or not, and sets its interval when one is given.
        std::function<void(bool enabled, std::optional<int> intervalMs)> ApplyBackupTimer;
        std::function<void(bool displayRequired)> ApplyDisplayRestriction;
        std::function<void()> ResetWindowPositions;
        // Whether data log file loads bring the window positions stored in the file.
        std::function<void(bool use)> ApplyUseDataLogSavedFormPos;
        // Starts, restarts or stops the overlay server; returns what happened, for the status line.
        std::function<QString(const TOverlayServerSetting&)> ApplyOverlayServer;
    };

    TForm_EnvironmentalSetting(const TAppFolders& folders, THooks hooks, QWidget* parent = nullptr);

    const TEnvironmentalSetting& Setting() const { return Values; }
    // Replaces every value and refreshes the controls.
    void SetSetting(const TEnvironmentalSetting& setting);

    // Takes the values of the visible tab (every tab when `firstTime`) from the controls and
    // applies them; the window's status line names what was updated.
    void ChangeSetting(bool firstTime);
    // Puts every value into its control; the backup group is disabled while capture runs.
    void ReflectSettings();

    QTabWidget* Tabs() const { return TabWidget; }
    QLabel* StatusLine() const { return StatusLabel; }
    QComboBox* BackupCycleBox() const { return BackupCycle; }
    QCheckBox* BackupEnabledBox() const { return BackupEnabled; }
    QGroupBox* BackupGroupBox() const { return BackupGroup; }
    QCheckBox* UseSavedFormPosBox() const { return UseSavedFormPos; }
    QLineEdit* UploaderAddressBox() const { return UploaderAddress; }
    TFrame_OverlayServerSetting* OverlayPage() const { return Overlay; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildSystemTab();
    QWidget* BuildStartupTab();
    QWidget* BuildCaptureTab();
    QWidget* BuildFormPositionTab();
    void ChooseStartupFile(QLineEdit* field, const QString& folder, const QString& title,
                           const QString& filter);
    QString ApplyTab(TTab tab);

    const TAppFolders& Folders;
    THooks Hooks;
    TEnvironmentalSetting Values;

    QTabWidget* TabWidget = nullptr;
    QLabel* StatusLabel = nullptr;
    QCheckBox* RestrictionStandby = nullptr;
    QCheckBox* RestrictionScreenSaver = nullptr;
    QLineEdit* UploaderAddress = nullptr;
    QLineEdit* StartupLayoutFile = nullptr;
    QLineEdit* StartupMachineConfig = nullptr;
    QCheckBox* StartupStartCapture = nullptr;
    QCheckBox* StartupVersionCheck = nullptr;
    QCheckBox* StartupShowManager = nullptr;
    QCheckBox* DeviceListEveryTime = nullptr;
    QCheckBox* DeviceIdInCaption = nullptr;
    QGroupBox* BackupGroup = nullptr;
    QCheckBox* BackupEnabled = nullptr;
    QComboBox* BackupCycle = nullptr;
    QCheckBox* UseSavedFormPos = nullptr;
    TFrame_OverlayServerSetting* Overlay = nullptr;
};
