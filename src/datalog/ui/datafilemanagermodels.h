#pragma once

#include "datalog/autobackuplist.h"
#include "datalog/datalogsavehistory.h"

#include <QAbstractTableModel>
#include <QPixmap>

#include <functional>
#include <optional>

// The check pictures of the save history: the files as saved, the data log saved over since,
// a file missing.
enum class THistoryCheckPicture { Ok, DateMismatch, Missing };
THistoryCheckPicture HistoryCheckPictureOf(std::uint32_t saveLogFileCheck);
// Drawn by the program: a green tick, an amber exclamation mark, a red cross.
QPixmap HistoryCheckPixmap(THistoryCheckPicture picture, int size = 16);
QString HistoryCheckText(THistoryCheckPicture picture);

// The save history grid: picture, date, data log below "GamesLog/", configuration below
// "MachineConfig/" and the file memo (read when the rows are set).
class TSaveHistoryModel : public QAbstractTableModel {
public:
    using TMemoReader = std::function<std::optional<QString>(const QString& relativePath)>;
    explicit TSaveHistoryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Only the entries that name a data log file become rows.
    void SetHistory(const TDataLogSaveHistoryList& history, const TMemoReader& readMemo);
    const TDataLogSaveHistory& Row(int row) const { return Rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TDataLogSaveHistory> Rows;
};

// The automatic backups of the recovery page: time stamp, device, machine, folder and memo.
class TAutoBackupModel : public QAbstractTableModel {
public:
    explicit TAutoBackupModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetBackups(QList<TAutoBackupInfo> backups);
    const TAutoBackupInfo& Row(int row) const { return Rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TAutoBackupInfo> Rows;
};

// A name relative to the application folder without its leading folder ("GamesLog/a/b" → "a/b").
QString WithoutLeadingFolder(const QString& relativePath, const QString& folder);
