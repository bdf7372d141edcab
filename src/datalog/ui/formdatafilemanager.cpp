#include "datalog/ui/formdatafilemanager.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/datalogfileservice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString WindowCaption = QStringLiteral("データログファイルの管理");
const QString GroupLoad = QStringLiteral("データログの読み込み");
const QString GroupSave = QStringLiteral("データログの保存");
const QString GroupRecover = QStringLiteral("データ復旧");
const QString LoadText = QStringLiteral("現在使用している機種定義のまま\r\nデータログファイルを読み込む");
const QString SaveText = QStringLiteral("プレイ情報をデータログに保存する");
const QString RecoverText = QStringLiteral("取得データの復旧");
const QString CloseText = QStringLiteral("閉じる");
const QString FileFilter = QStringLiteral("データログファイル(*.rlbkz *.RLBKZ)");
const QString SaveDialogTitle = QStringLiteral("データログファイルの保存");
const QString LoadDialogTitle = QStringLiteral("データログファイルの読み込み");
const QString RecoverDialogTitle = QStringLiteral("自動バックアップフォルダの選択");
const QString MemoTitle = QStringLiteral("データログファイルメモ");
constexpr int MemoDialogMinWidth = 420;
const QString Extension = QStringLiteral(".rlbkz");

const QString SavedCaption = QStringLiteral("データログファイル保存");
const QString SavedText = QStringLiteral("データログファイルを保存しました。\r\nデータログ：");
const QString SavedStatus = QStringLiteral("データログファイル保存。FILE: ");
const QString LoadedCaption = QStringLiteral("データログファイル読み込み成功");
const QString LoadedText = QStringLiteral("データログファイルを読み込みました。\r\n\r\nデータログ：");
const QString LoadedStatus = QStringLiteral("データログファイル読み込み成功。FILE:");
const QString LoadFailedCaption = QStringLiteral("ファイル読み込み失敗");
const QString LoadFailedText = QStringLiteral("データログファイルが破損しています。");
const QString RebuiltCaption = QStringLiteral("取得データの復旧");
const QString RebuiltText = QStringLiteral("自動バックアップからデータログファイルを作成しました。\r\n");
const QString RebuildFailedText =
    QStringLiteral("自動バックアップからデータログファイルを作成できませんでした。\r\n");
const QString GroupExport = QStringLiteral("データエクスポート");
const QString ExportText = QStringLiteral("データエクスポート(CSV)");
} // namespace

TForm_DataFileManager::TForm_DataFileManager(TDataLogFileService& service, TDataCapture& engine,
                                             const TAppFolders& folders, TMessagePresenter& messages,
                                             TAppStatus& status, QWidget* parent)
    : QWidget(parent, Qt::Window), Service(service), Engine(engine), Folders(folders), Messages(messages),
      Status(status) {
    setObjectName(QStringLiteral("TForm_DataFileManager"));
    setWindowTitle(WindowCaption);

    const auto group = [this](const QString& title, QPushButton*& button, const QString& text) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        button = new QPushButton(text, box);
        button->setMinimumHeight(44);
        layout->addWidget(button);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(GroupLoad, LoadButton,
                            QString(LoadText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
    layout->addWidget(group(GroupSave, SaveButton, SaveText));
    layout->addWidget(group(GroupRecover, RebuildButton, RecoverText));
    layout->addWidget(group(GroupExport, ExportButton, ExportText));
    ExportButton->setEnabled(false);
    connect(ExportButton, &QPushButton::clicked, this, [this] {
        if (OpenDataExport)
            OpenDataExport();
    });
    auto* close = new QPushButton(CloseText, this);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(LoadButton, &QPushButton::clicked, this, &TForm_DataFileManager::ChooseAndLoad);
    connect(SaveButton, &QPushButton::clicked, this, &TForm_DataFileManager::ChooseAndSave);
    connect(RebuildButton, &QPushButton::clicked, this, &TForm_DataFileManager::ChooseAndRebuild);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(360, 380);
}

void TForm_DataFileManager::SetOpenDataExport(std::function<void()> open) {
    OpenDataExport = std::move(open);
    ExportButton->setEnabled(static_cast<bool>(OpenDataExport));
}

void TForm_DataFileManager::ShowManagerMenu() {
    show();
    raise();
    activateWindow();
}

void TForm_DataFileManager::showEvent(QShowEvent* event) {
    UpdateButtons();
    QWidget::showEvent(event);
}

void TForm_DataFileManager::UpdateButtons() {
    // Loading needs the machine configuration the data were taken with to be in use.
    LoadButton->setEnabled(Engine.MachineConfigUsable());
}

void TForm_DataFileManager::ChooseAndSave() {
    const QString folder = LastFolder.isEmpty() ? Folders.Path(TAppFolders::GamesLog) : LastFolder;
    QString path = QFileDialog::getSaveFileName(this, SaveDialogTitle, folder, FileFilter);
    path = path.trimmed();
    if (path.isEmpty())
        return;
    if (!path.endsWith(Extension, Qt::CaseInsensitive))
        path += Extension;
    const TGamesValue& games = Engine.Values().GamesValue;
    const QString suggested = QStringLiteral("総ゲーム数：%1 ボーナス間：%2 ")
                                  .arg(games.Total_TotalGames)
                                  .arg(games.NowGames_Games1st);
    QInputDialog memoDialog(this);
    memoDialog.setWindowTitle(MemoTitle);
    memoDialog.setLabelText(MemoTitle);
    memoDialog.setTextValue(suggested);
    // Wide enough to show the suggested memo whole, with room to add to it.
    memoDialog.resize(std::max(MemoDialogMinWidth, memoDialog.fontMetrics().horizontalAdvance(suggested) * 2),
                      memoDialog.sizeHint().height());
    if (memoDialog.exec() != QDialog::Accepted)
        return;
    SaveTo(path, memoDialog.textValue().trimmed());
}

bool TForm_DataFileManager::SaveTo(const QString& path, const QString& memo) {
    const TDataLogSaveResult result = Service.SaveDataLogFile(path, memo);
    if (result.Outcome != TDataLogSaveOutcome::Written)
        return false;
    LastFolder = QFileInfo(path).absolutePath();
    const QString shown = QDir(Folders.Root()).relativeFilePath(path);
    Status.ShowStatusText(SavedStatus + shown);
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, SavedCaption, SavedText + shown);
    close();
    return true;
}

void TForm_DataFileManager::ChooseAndLoad() {
    const QString folder = LastFolder.isEmpty() ? Folders.Path(TAppFolders::GamesLog) : LastFolder;
    const QString path = QFileDialog::getOpenFileName(this, LoadDialogTitle, folder, FileFilter);
    if (!path.isEmpty())
        LoadFrom(path);
}

bool TForm_DataFileManager::LoadFrom(const QString& path) {
    if (Engine.Values().UnsavedGamesDataLog && !Engine.DataReset(TResetQuestion::AskUser))
        return false;
    const TDataLogLoadResult result = Service.LoadDataLogFile(path);
    if (AfterLoad)
        AfterLoad();
    const QString shown = QDir(Folders.Root()).relativeFilePath(path);
    if (result.Outcome != TDataLogLoadOutcome::Complete) {
        QString text = LoadFailedText;
        if (!result.Problems.isEmpty())
            text += QStringLiteral("\r\n\r\n") + result.Problems.join(QStringLiteral("\r\n"));
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, LoadFailedCaption, text);
        return false;
    }
    LastFolder = QFileInfo(path).absolutePath();
    Status.ShowStatusText(LoadedStatus + shown);
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, LoadedCaption, LoadedText + shown);
    close();
    return true;
}

void TForm_DataFileManager::ChooseAndRebuild() {
    const QString folder = QFileDialog::getExistingDirectory(this, RecoverDialogTitle,
                                                             Folders.Path(TAppFolders::DataAutoBackup));
    if (!folder.isEmpty())
        RebuildFrom(folder);
}

bool TForm_DataFileManager::RebuildFrom(const QString& backupFolder) {
    const std::optional<QString> made = Service.MakeDataLogFileFromAutoBackup(backupFolder);
    if (!made) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, RebuiltCaption,
                                 RebuildFailedText + Service.LastError());
        return false;
    }
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, RebuiltCaption,
                             RebuiltText + QDir(Folders.Root()).relativeFilePath(*made));
    return true;
}
