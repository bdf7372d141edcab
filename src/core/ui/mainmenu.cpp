/*
 * Builds the five menus of the main menu bar and their submenus, keeps each command's action in a
 * hash, and leaves each action made by Add disabled until Bind connects a handler. The
 * MachineConfigEditor and SubCounter submenu titles are stored too. Binding one of them makes a
 * click on the title run the handler, through an event filter on the parent menu, while hovering
 * still opens the submenu. The "ExtraMenu" submenu and its divider start hidden and appear only
 * after RevealExtraMenu.
 */
#include "core/ui/mainmenu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace {
const QString MenuFile = QStringLiteral("ファイル");
const QString MenuCaptureTitle = QStringLiteral("データ取得");
const QString MenuHistory = QStringLiteral("各種履歴");
const QString MenuTools = QStringLiteral("ツール");
const QString MenuOther = QStringLiteral("その他");
const QString SubmenuMachineConfig = QStringLiteral("機種定義ファイル設定");
const QString SubmenuLayout = QStringLiteral("レイアウト設定");
const QString SubmenuSubCounter = QStringLiteral("サブカウンタ");
const QString SubmenuPinInfo = QStringLiteral("PIN情報");
const QString SubmenuAppLink = QStringLiteral("アプリケーション連携");
const QString SubmenuExtra = QStringLiteral("ExtraMenu");

// A click on a submenu's title in its parent menu only opens the submenu (the title's action
// never triggers), so the parent menu's own mouse release is watched: a left click on the title
// closes the menus and runs the handler. Hovering and the keyboard still open the submenu.
class TSubmenuTitleClick : public QObject {
public:
    // The parent menu owns the filter, so the filter is deleted with that menu; Title is not
    // owned.
    TSubmenuTitleClick(QMenu* parentMenu, QAction* title, std::function<void()> handler)
        : QObject(parentMenu), Title(title), Handler(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the mouse release is examined; every other event passes on to the menu unchanged.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        // The static_cast holds because Bind installs this filter only on QMenu objects.
        auto* menu = static_cast<QMenu*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release with another button, on a disabled title or over another action returns false,
        // so the menu handles it as usual.
        if (mouse->button() != Qt::LeftButton || !Title->isEnabled() ||
            menu->actionAt(mouse->position().toPoint()) != Title)
            return false;
        // Every open popup goes (the submenu, its parent, …) before the handler shows a window.
        for (int guard = 0; guard < 16 && QApplication::activePopupWidget() != nullptr; ++guard)
            QApplication::activePopupWidget()->close();
        Handler();
        // Returning true consumes the release, so the closed menu does not also act on it.
        return true;
    }

private:
    QAction* Title = nullptr;
    std::function<void()> Handler;
};
} // namespace

TMainMenu::TMainMenu(QMenuBar& menuBar) {
    QMenu* file = menuBar.addMenu(MenuFile);
    Add(file, TMainCommand::DataLogFileManager, QStringLiteral("データログファイルの管理"));
    Add(file, TMainCommand::DataExportCSV, QStringLiteral("データエクスポート(CSV)"));
    file->addSeparator();
    Add(file, TMainCommand::ExitProgram, QStringLiteral("プログラムの終了"));

    MenuCapture = menuBar.addMenu(MenuCaptureTitle);
    Add(MenuCapture, TMainCommand::CaptureStart, QStringLiteral("データ取得 開始"));
    Add(MenuCapture, TMainCommand::CaptureStop, QStringLiteral("データ取得 停止"));
    MenuCapture->addSeparator();
    Add(MenuCapture, TMainCommand::DataReset, QStringLiteral("データリセット"));

    QMenu* history = menuBar.addMenu(MenuHistory);
    Add(history, TMainCommand::ShowGamesLog, QStringLiteral("ゲーム履歴"));
    Add(history, TMainCommand::ShowBonusLog, QStringLiteral("ボーナス履歴"));
    Add(history, TMainCommand::ShowPayoutCount, QStringLiteral("コイン払出しカウント"));
    history->addSeparator();
    Add(history, TMainCommand::ShowCoinChartWindow, QStringLiteral("差枚数ウィンドウの表示"));
    // This action is built and then hidden. Bind only enables and connects, so it stays hidden
    // even once bound.
    Add(history, TMainCommand::ShowTextInformationWindow, QStringLiteral("文字情報ウィンドウの表示"))
        ->setVisible(false);

    QMenu* tools = menuBar.addMenu(MenuTools);
    QMenu* machineConfig = tools->addMenu(SubmenuMachineConfig);
    // Submenu title actions are stored under their own command without going through Add. They are
    // therefore not disabled here, and their submenus open before anything is bound.
    Actions.insert(TMainCommand::MachineConfigEditor, machineConfig->menuAction());
    Add(machineConfig, TMainCommand::MachineConfigEditorOpen,
        QStringLiteral("機種定義ファイルエディタを開く"));
    QMenu* layout = tools->addMenu(SubmenuLayout);
    Add(layout, TMainCommand::LayoutEditorOpen, QStringLiteral("レイアウトエディタを開く"));
    Add(layout, TMainCommand::LayoutFileLoad, QStringLiteral("レイアウトファイルの読み込み"));
    Add(layout, TMainCommand::LayoutFileSave, QStringLiteral("レイアウトファイルの保存"));
    Add(layout, TMainCommand::LayoutItemSwitch, QStringLiteral("レイアウトアイテムの表示切替"));
    QMenu* subCounter = tools->addMenu(SubmenuSubCounter);
    Actions.insert(TMainCommand::SubCounter, subCounter->menuAction());
    Add(subCounter, TMainCommand::SubCounterShow, QStringLiteral("サブカウンタを表示"));
    Add(subCounter, TMainCommand::SubCounterSettings, QStringLiteral("サブカウンタの動作設定"));
    QMenu* pinInfo = tools->addMenu(SubmenuPinInfo);
    Add(pinInfo, TMainCommand::PinMonitor, QStringLiteral("簡易PINモニター"));
    Add(pinInfo, TMainCommand::PinStateChangeLog, QStringLiteral("PIN状態変化ログ"));
    QMenu* appLink = tools->addMenu(SubmenuAppLink);
    Add(appLink, TMainCommand::SpeechLinkSettings, QStringLiteral("棒読みちゃん連携設定"));
    Add(appLink, TMainCommand::SpeechLinkSendLog, QStringLiteral("棒読みちゃん連携 メッセージ送信ログ"));
    tools->addSeparator();
    Add(tools, TMainCommand::VirtualBalance, QStringLiteral("仮想収支計算"));
    Add(tools, TMainCommand::SettingEstimate, QStringLiteral("設定推測"));
    Add(tools, TMainCommand::PlayMemo, QStringLiteral("各種メモの表示"));

    QMenu* other = menuBar.addMenu(MenuOther);
    Add(other, TMainCommand::About, QStringLiteral("このプログラムについて"));
    Add(other, TMainCommand::OnlineManual, QStringLiteral("オンラインマニュアルを開く"));
    other->addSeparator();
    Add(other, TMainCommand::EnvironmentalSetting, QStringLiteral("環境設定"));
    // The divider's action is kept so that RevealExtraMenu can show it together with the submenu.
    ExtraDivider = other->addSeparator();
    QMenu* extra = other->addMenu(SubmenuExtra);
    ExtraMenuAction = extra->menuAction();
    Add(extra, TMainCommand::CounterValueChange, QStringLiteral("カウント数値変更"));
    Add(extra, TMainCommand::ForceBonusStatus, QStringLiteral("ボーナス状態強制変更"));
    ExtraDivider->setVisible(false);
    ExtraMenuAction->setVisible(false);
}

// Creates each command's action disabled and returns it, so the caller can adjust it further, as
// with the hidden text information command.
QAction* TMainMenu::Add(QMenu* menu, TMainCommand command, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(false);
    // insert replaces any earlier action under the same command; the constructor adds each command
    // once.
    Actions.insert(command, action);
    return action;
}

void TMainMenu::Bind(TMainCommand command, std::function<void()> handler) {
    // For a command with no stored action, value() gives nullptr and the bind does nothing.
    QAction* action = Actions.value(command);
    if (!action)
        return;
    // A submenu title opens its menu; binding it also runs the handler on a click on the title.
    if (QMenu* submenu = action->menu()) {
        // associatedObjects lists the widgets that show the action. The submenu itself is
        // excluded, so only the menu that shows the title gets the filter.
        for (QObject* object : action->associatedObjects()) {
            auto* parentMenu = qobject_cast<QMenu*>(object);
            if (parentMenu != nullptr && parentMenu != submenu)
                parentMenu->installEventFilter(new TSubmenuTitleClick(parentMenu, action, handler));
        }
    }
    // The filter above took its copy of the handler first; the handler is then moved into the
    // lambda. The action is the context object, so the connection ends when the action is
    // destroyed.
    QObject::connect(action, &QAction::triggered, action, [handler = std::move(handler)] { handler(); });
    action->setEnabled(true);
}

void TMainMenu::RevealExtraMenu() {
    // Both the divider and the submenu title are shown, keeping the divider tied to the submenu.
    ExtraDivider->setVisible(true);
    ExtraMenuAction->setVisible(true);
}

bool TMainMenu::ExtraMenuVisible() const {
    // Only the submenu title's visibility is reported; the divider is not checked.
    return ExtraMenuAction->isVisible();
}
