/*
 * Holds three plain-text memos: the common memo on the first tab, and the machine information and
 * play log memos stacked in a vertical splitter on the second. Each tab's file menu routes through
 * FileAction, which asks for a path and then loads or saves one memo. Bytes are converted by
 * PlayMemoText in both directions. LoadLastMemos and SaveLastMemos pair each memo with a fixed
 * file name in the play memo folder. The settings document stores only the splitter's upper pane
 * height, which is clamped on read so neither pane drops below its minimum height.
 */
#include "datalog/ui/formplaymemo.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/systemsound.h"
#include "core/xmlinifile.h"
#include "datalog/playmemotext.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("各種メモ");
const QString CommonTab = QStringLiteral("共通メモ");
const QString InfoTab = QStringLiteral("機種情報メモ/プレイ履歴メモ");
const QString CommonLabel = QStringLiteral("共通メモ");
const QString MachineInfoLabel = QStringLiteral("機種情報メモ");
const QString PlayLogLabel = QStringLiteral("プレイ履歴メモ（データログファイルに保存されます）");
const QString FileMenu = QStringLiteral("ファイル");
const QString CommonLoad = QStringLiteral("共通メモの読み込み");
const QString CommonSave = QStringLiteral("共通メモの保存");
const QString MachineInfoLoad = QStringLiteral("機種情報メモの読み込み");
const QString MachineInfoSave = QStringLiteral("機種情報メモの保存");
const QString PlayLogLoad = QStringLiteral("プレイ履歴メモの読み込み");
const QString PlayLogSave = QStringLiteral("プレイ履歴メモの保存");
const QString FileFilter = QStringLiteral("テキストファイル(*.txt);;全てのﾌｧｲﾙ(*.*)");
const QString FileErrorCaption = QStringLiteral("ファイルエラー");
const QString ReadErrorText =
    QStringLiteral("メモファイルを読み込めませんでした。\r\n\r\nファイル：%1\r\n理由：%2");
const QString WriteErrorText =
    QStringLiteral("メモファイルを保存できませんでした。\r\n\r\nファイル：%1\r\n理由：%2");
// Indexed by the TTargetMemo value, so this order must stay Common, MachineInfo, PlayLog.
const std::array<const char*, 3> LastMemoFiles{"#LastCommonMemo.Txt", "#LastMachineInfoMemo.Txt",
                                               "#LastPlayMemo.Txt"};
const QString SplitPosKey = QStringLiteral("SplitPos");
constexpr int ErrorBeep = 7;
constexpr int DefaultSplitPos = 150;
constexpr int MinimumPaneHeight = 80;

// The new editor is stored through the reference parameter, so passing an Edits slot fills that
// slot directly.
QWidget* MemoPane(QWidget* parent, const QString& label, QPlainTextEdit*& edit) {
    auto* pane = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, pane));
    edit = new QPlainTextEdit(pane);
    layout->addWidget(edit, 1);
    pane->setMinimumHeight(MinimumPaneHeight);
    return pane;
}
} // namespace

TForm_PlayMemo::TForm_PlayMemo(const TAppFolders& folders, TMessagePresenter& messages, TSystemSound& sound,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), Folders(folders), Messages(messages), Sound(sound) {
    setObjectName(QStringLiteral("TForm_PlayMemo"));
    setWindowTitle(WindowCaption);
    setMinimumSize(100, 150);
    setMaximumSize(1920, 1280);
    resize(400, 400);
    auto* layout = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    layout->addWidget(Tabs);

    auto* common = new QWidget(Tabs);
    auto* commonLayout = new QVBoxLayout(common);
    auto* commonMenuBar = new QMenuBar(common);
    QMenu* commonFile = commonMenuBar->addMenu(FileMenu);
    commonLayout->setMenuBar(commonMenuBar);
    // Edit returns a reference into Edits, so MemoPane sets Edits[Common] here.
    commonLayout->addWidget(MemoPane(common, CommonLabel, Edit(TTargetMemo::Common)));
    Tabs->addTab(common, CommonTab);

    auto* info = new QWidget(Tabs);
    auto* infoLayout = new QVBoxLayout(info);
    auto* infoMenuBar = new QMenuBar(info);
    QMenu* infoFile = infoMenuBar->addMenu(FileMenu);
    infoLayout->setMenuBar(infoMenuBar);
    Splitter = new QSplitter(Qt::Vertical, info);
    Splitter->addWidget(MemoPane(Splitter, MachineInfoLabel, Edit(TTargetMemo::MachineInfo)));
    Splitter->addWidget(MemoPane(Splitter, PlayLogLabel, Edit(TTargetMemo::PlayLog)));
    // Non-collapsible panes together with each pane's 80-pixel minimum keep both memos visible.
    Splitter->setChildrenCollapsible(false);
    Splitter->setSizes({DefaultSplitPos, 250});
    infoLayout->addWidget(Splitter);
    Tabs->addTab(info, InfoTab);

    // The menu title is captured and passed on, so it also becomes the file dialog's title.
    auto action = [this](QMenu* menu, TTargetMemo target, bool save, const QString& title) {
        connect(menu->addAction(title), &QAction::triggered, this,
                [this, target, save, title] { FileAction(target, save, title); });
    };
    action(commonFile, TTargetMemo::Common, false, CommonLoad);
    action(commonFile, TTargetMemo::Common, true, CommonSave);
    QMenu* machineInfo = infoFile->addMenu(MachineInfoLabel);
    action(machineInfo, TTargetMemo::MachineInfo, false, MachineInfoLoad);
    action(machineInfo, TTargetMemo::MachineInfo, true, MachineInfoSave);
    QMenu* playLog = infoFile->addMenu(QStringLiteral("プレイ履歴メモ"));
    action(playLog, TTargetMemo::PlayLog, false, PlayLogLoad);
    action(playLog, TTargetMemo::PlayLog, true, PlayLogSave);
    Tabs->setCurrentIndex(0);
}

QString TForm_PlayMemo::MemoText(TTargetMemo target) const {
    return Edit(target)->toPlainText();
}

void TForm_PlayMemo::SetMemoText(TTargetMemo target, const QString& text) {
    Edit(target)->setPlainText(text);
}

bool TForm_PlayMemo::MemoLoadStream(TTargetMemo target, const QByteArray& bytes) {
    // Clearing first means a decode failure leaves the memo empty rather than holding the previous
    // text.
    SetMemoText(target, QString());
    const std::optional<QString> text = PlayMemoText::Decode(bytes);
    if (!text) {
        Sound.Beep(ErrorBeep);
        return false;
    }
    SetMemoText(target, *text);
    return true;
}

QByteArray TForm_PlayMemo::MemoSaveStream(TTargetMemo target) const {
    return PlayMemoText::Encode(MemoText(target));
}

bool TForm_PlayMemo::MemoLoadFile(TTargetMemo target, const QString& path) {
    QFile file(path);
    // A file that cannot be opened also empties the memo, and it is reported in a dialog; a decode
    // failure only beeps.
    if (!file.open(QIODevice::ReadOnly)) {
        SetMemoText(target, QString());
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 ReadErrorText.arg(path, file.errorString()));
        return false;
    }
    return MemoLoadStream(target, file.readAll());
}

bool TForm_PlayMemo::MemoSaveFile(TTargetMemo target, const QString& path) {
    QSaveFile file(path);
    const QByteArray bytes = MemoSaveStream(target);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write counts as a failure and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 WriteErrorText.arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TForm_PlayMemo::FileAction(TTargetMemo target, bool save, const QString& title) {
    const QString folder = Folders.Path(TAppFolders::PlayMemo);
    QString path;
    if (FileChooser) {
        path = FileChooser(save, title, folder);
    } else {
        QFileDialog dialog(this, title, folder, FileFilter);
        // The "txt" suffix is appended when the typed name has none.
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet, while loading requires an existing file.
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    // An empty path means the chooser or dialog was cancelled.
    if (path.isEmpty())
        return;
    if (save)
        MemoSaveFile(target, path);
    else
        MemoLoadFile(target, path);
}

QString TForm_PlayMemo::LastMemoPath(TTargetMemo target) const {
    // The cast relies on the TTargetMemo values 0 to 2 matching the LastMemoFiles order.
    return Folders.Path(TAppFolders::PlayMemo + QString::fromUtf8(LastMemoFiles[static_cast<int>(target)]));
}

void TForm_PlayMemo::LoadLastMemos() {
    for (const TTargetMemo target : {TTargetMemo::Common, TTargetMemo::MachineInfo, TTargetMemo::PlayLog}) {
        // A missing file leaves that memo untouched and raises no dialog; a file that exists but
        // cannot be read is reported by MemoLoadFile.
        if (QFile::exists(LastMemoPath(target)))
            MemoLoadFile(target, LastMemoPath(target));
    }
}

void TForm_PlayMemo::SaveLastMemos() {
    // All three files are written on every call, even for empty memos, and each failure shows its
    // own dialog.
    for (const TTargetMemo target : {TTargetMemo::Common, TTargetMemo::MachineInfo, TTargetMemo::PlayLog})
        MemoSaveFile(target, LastMemoPath(target));
}

void TForm_PlayMemo::ReadFormSettingSections(const TXmlIniFile& ini) {
    const int split = ini.ReadInteger(FormPosSetting::FormSection, SplitPosKey, DefaultSplitPos);
    const QList<int> sizes = Splitter->sizes();
    // Total is at least 160 so both panes can have their minimum. With the default sizes the total
    // is 400: a saved 30 becomes 80/320, a saved 390 becomes 320/80, and sizes of 0 (window not
    // laid out) give 80/80.
    const int total = std::max(sizes.value(0) + sizes.value(1), 2 * MinimumPaneHeight);
    const int upper =
        std::clamp(split, MinimumPaneHeight, std::max(total - MinimumPaneHeight, MinimumPaneHeight));
    Splitter->setSizes({upper, std::max(total - upper, MinimumPaneHeight)});
}

void TForm_PlayMemo::WriteFormSettingSections(TXmlIniFile& ini) const {
    // Only the upper pane's height is saved; the lower pane takes whatever remains on read.
    ini.WriteInteger(FormPosSetting::FormSection, SplitPosKey, Splitter->sizes().value(0));
}
