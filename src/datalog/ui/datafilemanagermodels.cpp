/*
 * Feeds the data file manager's two grids. TSaveHistoryModel turns save history entries into rows
 * with a check picture, shortened paths and a memo read once in SetHistory. TAutoBackupModel shows
 * backup records as given. An entry's check flags choose its picture, and the picture in turn
 * picks the tooltip text and the drawn pixmap. Both models are flat tables: a valid parent has no
 * rows or columns, and each column count comes from its title array.
 */
#include "datalog/ui/datafilemanagermodels.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {
const QString PictureOkText = QStringLiteral("OK");
const QString PictureDateMismatchText = QStringLiteral("データログファイルが更新されています");
const QString PictureMissingText = QStringLiteral("ファイルが見つかりません");
const QString MemoMissing = QStringLiteral("データログファイルが見つかりません。");
const std::array<QString, 5> HistoryTitles{QStringLiteral("状態"), QStringLiteral("保存日時"),
                                           QStringLiteral("データログファイル"),
                                           QStringLiteral("機種定義ファイル"), QStringLiteral("メモ")};
const std::array<QString, 5> BackupTitles{QStringLiteral("タイムスタンプ"), QStringLiteral("デバイスID"),
                                          QStringLiteral("機種名"), QStringLiteral("フォルダ"),
                                          QStringLiteral("メモ")};
} // namespace

THistoryCheckPicture HistoryCheckPictureOf(std::uint32_t check) {
    // Flags are tested in order, so LoadableUnchanged wins when both loadable flags are set. With
    // no loadable flag the result is Missing, even if LogFileExists is set.
    if (check & SaveLogFileCheckFlag::LoadableUnchanged)
        return THistoryCheckPicture::Ok;
    if (check & SaveLogFileCheckFlag::LoadableChanged)
        return THistoryCheckPicture::DateMismatch;
    return THistoryCheckPicture::Missing;
}

QString HistoryCheckText(THistoryCheckPicture picture) {
    switch (picture) {
    case THistoryCheckPicture::Ok:
        return PictureOkText;
    case THistoryCheckPicture::DateMismatch:
        return PictureDateMismatchText;
    // Missing shares this text with any other value.
    default:
        return PictureMissingText;
    }
}

QPixmap HistoryCheckPixmap(THistoryCheckPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is inset by one pixel, so its anti-aliased edge is not clipped at the pixmap
    // border.
    const QRectF box(1, 1, size - 2, size - 2);
    const QColor fill = picture == THistoryCheckPicture::Ok             ? QColor(0x2E, 0xA0, 0x43)
                        : picture == THistoryCheckPicture::DateMismatch ? QColor(0xE8, 0xA2, 0x02)
                                                                        : QColor(0xD0, 0x30, 0x30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(box);
    // The stroke width scales with the size: 2 pixels at the default of 16.
    painter.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Mark points are fractions of the size. At 16 the tick runs from (4.32, 8.32) through (7.04,
    // 11.04) to (11.84, 5.44).
    const double s = size;
    if (picture == THistoryCheckPicture::Ok) {
        QPainterPath tick;
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.34);
        // The brush is cleared so the open tick path is not filled with the circle's colour.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else if (picture == THistoryCheckPicture::DateMismatch) {
        painter.drawLine(QPointF(s * 0.5, s * 0.24), QPointF(s * 0.5, s * 0.58));
        painter.drawPoint(QPointF(s * 0.5, s * 0.76));
    } else {
        painter.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        painter.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    }
    return pixmap;
}

QString WithoutLeadingFolder(const QString& relativePath, const QString& folder) {
    // This is a plain prefix test. "GamesLog/a.log" with "GamesLog/" gives "a.log", and a path
    // without the prefix comes back whole.
    return relativePath.startsWith(folder) ? relativePath.mid(folder.size()) : relativePath;
}

void TSaveHistoryModel::SetHistory(const TDataLogSaveHistoryList& history, const TMemoReader& readMemo) {
    beginResetModel();
    Rows.clear();
    // Entries are taken by value, so the memo can be set without touching the history list.
    for (TDataLogSaveHistory entry : history.Entries()) {
        // Skipped entries make row numbers differ from positions in the history list, so callers
        // must use Row() and not the list index.
        if (entry.IsEmpty())
            continue;
        if (entry.SaveLogFileCheck & SaveLogFileCheckFlag::LogFileExists) {
            // A memo is read only for an existing file. With no reader, or a failed read, it is
            // empty, while a missing file gets the fixed missing-file text.
            const std::optional<QString> memo = readMemo ? readMemo(entry.SaveLogFileName) : std::nullopt;
            entry.SaveLogFileMemo = memo.value_or(QString());
        } else {
            entry.SaveLogFileMemo = MemoMissing;
        }
        Rows.append(entry);
    }
    endResetModel();
}

int TSaveHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TSaveHistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(HistoryTitles.size());
}

QVariant TSaveHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TDataLogSaveHistory& entry = Rows.at(index.row());
    // The picture is derived from the stored flags on every call, not cached.
    const THistoryCheckPicture picture = HistoryCheckPictureOf(entry.SaveLogFileCheck);
    // Column 0 has no display text, only the pixmap and its text as tooltip.
    if (index.column() == 0) {
        if (role == Qt::DecorationRole)
            return HistoryCheckPixmap(picture);
        if (role == Qt::ToolTipRole)
            return HistoryCheckText(picture);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case 1:
        return entry.SaveDate;
    case 2:
        return WithoutLeadingFolder(entry.SaveLogFileName, QStringLiteral("GamesLog/"));
    case 3:
        return WithoutLeadingFolder(entry.UseMachineConfigFileName, QStringLiteral("MachineConfig/"));
    default:
        // The tooltip keeps the memo's line breaks, but the cell squeezes it to one line with
        // simplified().
        return role == Qt::ToolTipRole ? entry.SaveLogFileMemo : entry.SaveLogFileMemo.simplified();
    }
}

QVariant TSaveHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers come from the titles. Everything else goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return HistoryTitles.at(static_cast<std::size_t>(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TAutoBackupModel::SetBackups(QList<TAutoBackupInfo> backups) {
    beginResetModel();
    // The list is taken by value and moved in, so a temporary costs no copy.
    Rows = std::move(backups);
    endResetModel();
}

int TAutoBackupModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TAutoBackupModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(BackupTitles.size());
}

QVariant TAutoBackupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TAutoBackupInfo& info = Rows.at(index.row());
    switch (index.column()) {
    case 0:
        return info.TimeStamp;
    case 1:
        return info.DeviceID;
    case 2:
        return info.MachineName;
    case 3: // a device's own folder, or one moved aside when capture started again
        // Only the last path component is shown: ".../a/b" shows "b".
        return QFileInfo(info.FolderPath).fileName();
    default:
        return info.Memo;
    }
}

QVariant TAutoBackupModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return BackupTitles.at(static_cast<std::size_t>(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}
