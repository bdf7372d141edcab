/*
 * Shows the layout file chooser for both loading and saving through one helper, which varies only
 * the caption, the accept mode, the file mode and, for saving, a default suffix.
 */
#include "layout/ui/layoutfiledialogs.h"

#include <QFileDialog>

namespace {

const QString LoadCaption = QStringLiteral("レイアウトファイルの読み込み");
const QString SaveCaption = QStringLiteral("レイアウトファイルの保存");
// File names are matched without regard to case, so one pattern covers "*.Rlbk_Layout" too; "*"
// lists the files without an extension as well.
const QString LayoutFilter = QStringLiteral("レイアウトファイル(*.RLBK_Layout)");
const QString AllFilesFilter = QStringLiteral("全てのファイル(*)");
const QString LayoutSuffix = QStringLiteral("RLBK_Layout");

QString Ask(QWidget* parent, const QString& caption, const QString& folder, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, caption, folder);
    dialog.setNameFilters({LayoutFilter, AllFilesFilter});
    dialog.setAcceptMode(mode);
    // Opening only accepts a file that already exists, while saving accepts any name, including a
    // new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(LayoutSuffix);
    // Cancelling, or closing with nothing selected, returns an empty string, which both public
    // functions pass on as "no file chosen".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString AskLayoutFileToLoad(QWidget* parent, const QString& folder) {
    return Ask(parent, LoadCaption, folder, QFileDialog::AcceptOpen);
}

QString AskLayoutFileToSave(QWidget* parent, const QString& folder) {
    return Ask(parent, SaveCaption, folder, QFileDialog::AcceptSave);
}
