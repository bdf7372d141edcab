#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// Every command of the main window's menu. A command is disabled until something binds a
// handler to it, so a command whose window is not built yet stays visible but greyed out.
enum class TMainCommand {
    DataLogFileManager,
    DataExportCSV,
    ExitProgram,
    CaptureStart,
    CaptureStop,
    DataReset,
    ShowGamesLog,
    ShowBonusLog,
    ShowPayoutCount,
    ShowCoinChartWindow,
    ShowTextInformationWindow,
    MachineConfigEditor,
    MachineConfigEditorOpen,
    LayoutEditorOpen,
    LayoutFileLoad,
    LayoutFileSave,
    LayoutItemSwitch,
    SubCounter,
    SubCounterShow,
    SubCounterSettings,
    PinMonitor,
    PinStateChangeLog,
    SpeechLinkSettings,
    SpeechLinkSendLog,
    VirtualBalance,
    SettingEstimate,
    PlayMemo,
    About,
    OnlineManual,
    EnvironmentalSetting,
    CounterValueChange,
    ForceBonusStatus,
};

// Builds the main menu bar and keeps its actions by command.
class TMainMenu {
public:
    explicit TMainMenu(QMenuBar& menuBar);

    QAction* Action(TMainCommand command) const { return Actions.value(command); }
    // Connects the handler and enables the command.
    void Bind(TMainCommand command, std::function<void()> handler);
    // Shows the divider and the "ExtraMenu" submenu of "その他".
    void RevealExtraMenu();
    bool ExtraMenuVisible() const;

    QMenu* CaptureMenu() const { return MenuCapture; }

private:
    QAction* Add(QMenu* menu, TMainCommand command, const QString& caption);

    QHash<TMainCommand, QAction*> Actions;
    QMenu* MenuCapture = nullptr;
    QAction* ExtraDivider = nullptr;
    QAction* ExtraMenuAction = nullptr;
};

inline size_t qHash(TMainCommand command, size_t seed = 0) {
    return ::qHash(static_cast<int>(command), seed);
}
