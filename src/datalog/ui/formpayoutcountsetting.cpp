/*
 * Lets the user pick which payout sizes the payout count window lists, with one check box per size
 * plus all-on and all-off buttons. Each switch owns bit `size` of the window's show-item mask, and
 * every user change rebuilds the whole mask and hands it to the window. The Updating flag keeps
 * programmatic setChecked calls from pushing partial masks. The file menu saves the payout
 * window's settings document through the settings store, or loads one without moving the window,
 * and then takes the mask back into the switches.
 */
#include "datalog/ui/formpayoutcountsetting.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/ui/formsettingsstore.h"
#include "datalog/payoutcount.h"
#include "datalog/ui/formpayoutcount.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("コイン払出しカウント　表示項目設定");
const QString GroupTitle = QStringLiteral("表示項目");
const QString AllOnText = QStringLiteral("全て表示");
const QString AllOffText = QStringLiteral("全て非表示");
const QString CloseText = QStringLiteral("閉じる");
const QString FileMenu = QStringLiteral("ファイル");
const QString LoadText = QStringLiteral("コイン払出しカウント表示設定読み込み");
const QString SaveText = QStringLiteral("コイン払出しカウント表示設定保存");
const QString LoadTitle = QStringLiteral("コイン払出しカウント表示設定の読み込み");
const QString SaveTitle = QStringLiteral("コイン払出しカウント表示設定の保存");
const QString FileFilter = QStringLiteral("コイン払出しカウント表示設定(*.PayoutCountSetting)");
const QString PresetFolder = QStringLiteral("FormSetting/FormPayoutCount/");
const QString FileErrorCaption = QStringLiteral("ファイルエラー");
const QString FileErrorText =
    QStringLiteral("設定ファイルを処理できませんでした。\r\n\r\nファイル：%1\r\n理由：%2");

// Sizes up to 9 use a full-width digit, 17 gets the "or more" text, and the rest use half-width
// digits: 3 gives "３枚", 12 gives "12枚".
QString SwitchLabel(int size) {
    static const QString FullWidthDigits = QStringLiteral("０１２３４５６７８９");
    if (size <= 9)
        return FullWidthDigits.at(size) + QStringLiteral("枚");
    if (size == 17)
        return QStringLiteral("17枚以上");
    return QString::number(size) + QStringLiteral("枚");
}
} // namespace

TForm_PayoutCountSetting::TForm_PayoutCountSetting(TForm_PayoutCount& payoutCount, TFormSettingsStore& store,
                                                   const TAppFolders& folders, TMessagePresenter& messages,
                                                   QWidget* parent)
    : QWidget(parent, Qt::Window), PayoutCount(payoutCount), Store(store), Folders(folders),
      Messages(messages) {
    setObjectName(QStringLiteral("TForm_PayoutCountSetting"));
    setWindowTitle(WindowCaption);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(FileMenu);
    layout->setMenuBar(menuBar);
    // The preset folder is created before asking, even when a file chooser hook replaces the
    // dialogs.
    auto choose = [this](bool save) {
        const QString folder = Folders.Path(PresetFolder);
        QDir().mkpath(folder);
        if (FileChooser)
            return FileChooser(save);
        return save ? QFileDialog::getSaveFileName(this, SaveTitle, folder, FileFilter)
                    : QFileDialog::getOpenFileName(this, LoadTitle, folder, FileFilter);
    };
    connect(file->addAction(LoadText), &QAction::triggered, this, [this, choose] {
        const QString path = choose(false);
        if (!path.isEmpty())
            LoadPreset(path);
    });
    connect(file->addAction(SaveText), &QAction::triggered, this, [this, choose] {
        QString path = choose(true);
        if (path.isEmpty())
            return;
        // The check ignores case, so "a.payoutcountsetting" keeps its name while "a" becomes
        // "a.PayoutCountSetting".
        if (!path.endsWith(QStringLiteral(".PayoutCountSetting"), Qt::CaseInsensitive))
            path += QStringLiteral(".PayoutCountSetting");
        SavePreset(path);
    });

    auto* box = new QGroupBox(GroupTitle, this);
    auto* grid = new QGridLayout(box);
    // Nine switches per column: size 1 goes to row 0, column 0, size 9 to row 8, column 0 and size
    // 10 to row 0, column 1. Row 9 is left for the two buttons.
    for (int size = 1; size <= PayoutCountLastEntry; ++size) {
        auto* check = new QCheckBox(SwitchLabel(size), box);
        check->setChecked(true);
        grid->addWidget(check, (size - 1) % 9, (size - 1) / 9);
        connect(check, &QCheckBox::toggled, this, [this] {
            // Changes made by TakeShowItemFlag or SetAll are skipped here, so a bulk change sends
            // one mask instead of one per box.
            if (!Updating)
                ApplyMask();
        });
        Switches[size - 1] = check;
    }
    auto* allOn = new QPushButton(AllOnText, box);
    auto* allOff = new QPushButton(AllOffText, box);
    grid->addWidget(allOn, 9, 0);
    grid->addWidget(allOff, 9, 1);
    layout->addWidget(box);
    auto* close = new QPushButton(CloseText, this);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(allOn, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(allOff, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    TakeShowItemFlag();
}

void TForm_PayoutCountSetting::TakeShowItemFlag() {
    Updating = true;
    for (int size = 1; size <= PayoutCountLastEntry; ++size)
        Switches[size - 1]->setChecked((PayoutCount.ShowItemFlag() & (1u << size)) != 0);
    Updating = false;
}

void TForm_PayoutCountSetting::SetAll(bool on) {
    Updating = true;
    for (QCheckBox* check : Switches)
        check->setChecked(on);
    Updating = false;
    // One mask is applied after every box has been set.
    ApplyMask();
}

void TForm_PayoutCountSetting::ApplyMask() {
    // Starting from 0 means that with every switch off the window gets mask 0; bit 0 is never set
    // here.
    std::uint32_t mask = 0;
    for (int size = 1; size <= PayoutCountLastEntry; ++size) {
        if (Switches[size - 1]->isChecked())
            mask |= 1u << size;
    }
    PayoutCount.SetShowItemFlag(mask);
}

bool TForm_PayoutCountSetting::LoadPreset(const QString& path) {
    QFile file(path);
    QString error;
    // TUsePosition::No lets the document's window position be ignored. The store's error text is
    // preferred, and the file's own error string is used when the store gave none.
    if (!file.open(QIODevice::ReadOnly) ||
        !Store.Read(PayoutCount, file.readAll(), WindowPlacement::TUsePosition::No, &error)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 FileErrorText.arg(path, error.isEmpty() ? file.errorString() : error));
        return false;
    }
    // The switches are resynchronised from the payout window's mask once the read has succeeded.
    TakeShowItemFlag();
    return true;
}

bool TForm_PayoutCountSetting::SavePreset(const QString& path) {
    const QByteArray bytes = Store.Write(PayoutCount);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the old
    // preset file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 FileErrorText.arg(path, file.errorString()));
        return false;
    }
    return true;
}
