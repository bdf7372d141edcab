/*
 * Writes the auto backups of the capture data into one folder per device below the backup root.
 * PrepareAutoBackupFolder has to succeed for a device before its backups are written: it moves an
 * existing folder aside or empties it, then recreates it. Until that happens, FailedPrepares
 * blocks every write to the folder. Each member goes through a temporary file that is renamed over
 * its target, and every touched folder is flushed at the end. LastChunkWritten keeps the last
 * chunk number per chunk prefix for each folder, so a periodic backup rewrites only the tail; any
 * failure or new prepare forgets it.
 */
#include "datalog/dataautobackup.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "datalog/autobackupsetaside.h"
#include "datalog/datalogfilereplace.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/datalogtexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString InformationTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString LineEnd = QStringLiteral("\r\n");
// The state file is one short line; anything larger is not one.
constexpr qint64 StateFileLimit = 4096;

// Writes a file under a temporary name, flushes it and renames it over path; path's folder is the
// caller's to flush.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error) {
    // NewOnly makes the open fail when a file of the temporary name is already there, so a
    // leftover is never written into.
    const QString temp = DataLogFileReplace::TemporarySiblingName(path);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // A short write or failed flush removes the temporary file, so path keeps its old contents.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        file.close();
        QFile::remove(temp);
        return false;
    }
    file.close();
    QString reason;
    // A reason that already names the temporary file is kept as it is; any other is prefixed with
    // path.
    if (!DataLogFileReplace::ReplaceLeavingFolderUnsynced(temp, path, &reason)) {
        *error = reason.startsWith(temp) ? reason : path + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

// Returns nullopt only when the file cannot be opened, for example when it does not exist; a
// longer file yields just its first limit bytes.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(limit);
}

// Writes members as files below one folder, each replaced atomically.
class TFolderMemberWriter : public TDataLogMemberWriter {
public:
    using TChunkMarks = QHash<QString, std::int32_t>;

    TFolderMemberWriter(QString folder, TDataLogWriteKind kind, TDataLogStamp stamp,
                        const TChunkMarks& lastWritten, TDataLogProgress* progress)
        : Folder(std::move(folder)), WriteKind(kind), Stamp(stamp), LastWritten(std::move(lastWritten)),
          Progress(progress) {}

    TDataLogWriteKind Kind() const override { return WriteKind; }
    TDataLogStamp SaveStamp() const override { return Stamp; }

    // name may hold subfolders; Folder ends with '/', so path is Folder followed by name, and each
    // subfolder created is remembered for FlushFolders.
    bool AddMember(const QString& name, QByteArray bytes) override {
        const QString path = Folder + name;
        const QString subFolder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(subFolder)) {
            Error = subFolder + QStringLiteral(": cannot create the folder");
            return false;
        }
        if (!WriteFileReplacing(path, bytes, &Error))
            return false;
        FoldersToFlush.insert(subFolder);
        return true;
    }

    // Puts the renames of every file written, and the device folder's own entry, on the disk.
    bool FlushFolders() {
        // Because Folder ends with '/', the first absolutePath is the device folder itself and the
        // second is its parent, the folder that holds the device folder's entry.
        FoldersToFlush.insert(QFileInfo(Folder).absolutePath());
        FoldersToFlush.insert(QFileInfo(QFileInfo(Folder).absolutePath()).absolutePath());
        for (const QString& folder : std::as_const(FoldersToFlush)) {
            if (const QString error = DataLogFileReplace::FlushToDisk(folder); !error.isEmpty()) {
                Error = error;
                return false;
            }
        }
        return true;
    }

    // A periodic backup rewrites the chunk that was last at the previous backup and every chunk
    // after it (normally the last two, m - 1 and m); other backups write all of them.
    std::int32_t FirstChunkToWrite(const QString& chunkPrefix, std::int32_t lastChunkNo) override {
        // Written keeps the current last chunk whatever is written, and becomes LastWritten of the
        // next periodic backup. Examples: last 5 before and 6 now gives min(5, 5) = 5, so chunks 5
        // and 6 are written; 5 before and 5 now gives 4; a last chunk of 0 now gives max(0, -1) =
        // 0.
        Written.insert(chunkPrefix, lastChunkNo);
        if (WriteKind != TDataLogWriteKind::PeriodicAutoBackup)
            return 0;
        const auto last = LastWritten.constFind(chunkPrefix);
        if (last == LastWritten.constEnd())
            return 0; // nothing known about the folder: write every chunk
        return std::max(0, std::min(last.value(), lastChunkNo - 1));
    }

    void ShowProgress(const QString& text) override {
        if (Progress)
            Progress->ShowProgress(text);
    }

    const TChunkMarks& WrittenChunks() const { return Written; }
    const QString& ErrorText() const { return Error; }

private:
    QString Folder;
    TDataLogWriteKind WriteKind = TDataLogWriteKind::FullAutoBackup;
    TDataLogStamp Stamp{};
    TChunkMarks LastWritten;
    TDataLogProgress* Progress = nullptr;
    TChunkMarks Written;
    QSet<QString> FoldersToFlush;
    QString Error;
};

// One Name=Value line: a line break inside a value would start a line of its own.
QString OneLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Only ASCII digits, letters, '-', '_' and '.' pass; every other character becomes '_' in
// DeviceFolderName.
bool IsSafeFolderCharacter(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-') ||
           c == QLatin1Char('_') || c == QLatin1Char('.');
}

} // namespace

TDataAutoBackup::TDataAutoBackup(const TAppFolders& folders, const TDataLogMemberRegistry& registry,
                                 const TDataCapture& engine)
    : Folders(folders), Registry(registry), Engine(engine) {}

QString TDataAutoBackup::DeviceFolderName(const QString& serialNumber) {
    // The serial number comes from the device: it must not name a path outside the backup root
    // (a folder there is emptied when capture starts).
    QString name;
    // For example "AB/12" becomes "AB_12".
    for (const QChar c : serialNumber)
        name += IsSafeFolderCharacter(c) ? c : QLatin1Char('_');
    // An empty name, or one made only of dots such as "..", gets a leading '_' and becomes "_..",
    // so it cannot name the root or its parent.
    if (name.isEmpty() ||
        std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        name.prepend(QLatin1Char('_'));
    // Nor the name of another device folder's moved-aside backup.
    if (name.contains(AutoBackupSetAside::Infix))
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

QString TDataAutoBackup::DeviceFolderPath(const QString& serialNumber) const {
    // The path ends with '/': TFolderMemberWriter appends member names to it, and
    // PrepareAutoBackupFolder chops it off.
    return Folders.Path(TAppFolders::DataAutoBackup + DeviceFolderName(serialNumber) + QLatin1Char('/'));
}

QString TDataAutoBackup::MarkerFolderPath() const {
    return Folders.Path(TAppFolders::DataAutoBackupMarker);
}

bool TDataAutoBackup::BackupRootExists() const {
    return QFileInfo(Folders.Path(TAppFolders::DataAutoBackup)).isDir();
}

bool TDataAutoBackup::MarkerFolderExists() const {
    return QFileInfo(MarkerFolderPath()).isDir();
}

bool TDataAutoBackup::PrepareAutoBackupFolder(const QString& serialNumber, const QDateTime& now,
                                              QString* error, QString* setAsideFolder) {
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (serialNumber.isEmpty())
        return fail(QStringLiteral("no capture device"));
    const QString root = Folders.Path(TAppFolders::DataAutoBackup);
    const QString device = DeviceFolderPath(serialNumber);
    // The folder is about to change, so the next periodic backup must write every chunk.
    // FailedPrepares is set before any step, so every early return below leaves the folder blocked
    // until the removal at the end.
    LastChunkWritten.remove(device);
    FailedPrepares.insert(device); // until this prepare succeeds
    if (!QDir().mkpath(root))
        return fail(QDir::cleanPath(root) + QStringLiteral(": cannot create the folder"));
    if (!QDir().mkpath(MarkerFolderPath()))
        return fail(QDir::cleanPath(MarkerFolderPath()) + QStringLiteral(": cannot create the folder"));
    // Without the trailing '/', QFileInfo looks at the entry itself, so isSymLink reports a link
    // rather than what it points at.
    const QFileInfo info(device.chopped(1));
    if (info.isSymLink()) {
        // Only the link goes; whatever it points at is not ours to empty.
        if (!QFile::remove(info.filePath()))
            return fail(info.filePath() + QStringLiteral(": cannot remove the link"));
    } else if (info.isDir()) {
        // MustSetAside decides from whether the Information file is there and from the state
        // file's text (nullopt when it cannot be opened).
        const bool holdsInformation = QFileInfo(device + DataAutoBackupFile::Information).isFile();
        const std::optional<QByteArray> state =
            ReadSmallFile(device + AutoBackupSetAside::StateFile, StateFileLimit);
        if (AutoBackupSetAside::MustSetAside(holdsInformation, state)) {
            const QDir rootDir(root);
            const QString name = info.fileName();
            // SetAsideName gets every current entry of the root, hidden and system ones included.
            const QString target = AutoBackupSetAside::SetAsideName(
                name, now,
                rootDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
            // The rename is relative to the root, so the folder stays below it under the new name.
            if (!QDir(root).rename(name, target))
                return fail(info.filePath() + QStringLiteral(": cannot move the folder aside to ") + target);
            if (setAsideFolder)
                *setAsideFolder = rootDir.filePath(target);
            // Only the newest few are kept; one that cannot be removed just stays.
            for (const QString& old : AutoBackupSetAside::NamesToRemove(
                     rootDir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot),
                     name))
                QDir(rootDir.filePath(old)).removeRecursively();
        } else if (!QDir(device).removeRecursively()) {
            return fail(info.filePath() + QStringLiteral(": cannot empty the folder"));
        }
    }
    // Reached in every branch, also when no folder existed, so a successful prepare always leaves
    // an empty device folder.
    if (!QDir().mkpath(device))
        return fail(info.filePath() + QStringLiteral(": cannot create the folder"));
    // The new folder's entry, and the move or removal, reach the disk before backups go in.
    if (const QString flushError = DataLogFileReplace::FlushToDisk(root); !flushError.isEmpty())
        return fail(flushError);
    FailedPrepares.remove(device);
    return true;
}

// Writes the state text with false into the given folder and flushes that folder; reason holds the
// write error, or else the flush result, which is empty on success.
bool TDataAutoBackup::MarkRebuilt(const QString& backupFolder, QString* error) {
    const QString folder = QFileInfo(backupFolder).absoluteFilePath();
    QString reason;
    if (WriteFileReplacing(QDir(folder).filePath(AutoBackupSetAside::StateFile),
                           AutoBackupSetAside::StateText(false), &reason))
        reason = DataLogFileReplace::FlushToDisk(folder);
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

// No chunk marks are known and the kind is full, so FirstChunkToWrite returns 0 and every chunk is
// written; the marks recorded on success let the next periodic backup write only the tail.
bool TDataAutoBackup::WriteFullAutoBackup(const QString& serialNumber, double saveStamp,
                                          TDataLogProgress* progress, QString* error) {
    const QString device = DeviceFolderPath(serialNumber);
    if (!DeviceFolderWritable(device, error))
        return false;
    const TChunkMarks noneKnown;
    TFolderMemberWriter writer(device, TDataLogWriteKind::FullAutoBackup, StampFromDateTime(saveStamp),
                               noneKnown, progress);
    // The state goes first: a backup cut short still tells that the folder holds unsaved play.
    if (!writer.AddMember(AutoBackupSetAside::StateFile,
                          AutoBackupSetAside::StateText(Engine.Values().UnsavedGamesDataLog)) ||
        !WriteRegisteredMembers(Registry, writer,
                                DataLogTextMember::FileMemo(DataAutoBackupFile::FileMemoText)) ||
        !writer.FlushFolders()) {
        LastChunkWritten.remove(device);
        if (error)
            *error = writer.ErrorText();
        return false;
    }
    LastChunkWritten.insert(device, writer.WrittenChunks());
    return true;
}

bool TDataAutoBackup::WriteAutoBackup(const QString& serialNumber, double saveStamp, const QDateTime& now,
                                      QString* error) {
    // A missing marker folder skips the backup, returning false without setting *error.
    if (!MarkerFolderExists())
        return false;
    const QString device = DeviceFolderPath(serialNumber);
    if (!DeviceFolderWritable(device, error))
        return false;
    TFolderMemberWriter writer(device, TDataLogWriteKind::PeriodicAutoBackup, StampFromDateTime(saveStamp),
                               LastChunkWritten.value(device), nullptr);
    const bool written =
        writer.AddMember(AutoBackupSetAside::StateFile,
                         AutoBackupSetAside::StateText(Engine.Values().UnsavedGamesDataLog)) &&
        writer.AddMember(DataLogMember::AppVersion, DataLogTextMember::AppVersion()) &&
        WriteRegisteredMembers(Registry, writer,
                               DataLogTextMember::FileMemo(DataAutoBackupFile::FileMemoText)) &&
        writer.AddMember(DataAutoBackupFile::Information, InformationText(now, serialNumber, Engine)) &&
        writer.FlushFolders();
    if (!written) {
        // What the folder holds is no longer known exactly: the next backup writes every chunk.
        LastChunkWritten.remove(device);
        if (error)
            *error = writer.ErrorText();
        return false;
    }
    LastChunkWritten.insert(device, writer.WrittenChunks());
    return true;
}

// A failed prepare keeps the folder unwritable until a later prepare for it succeeds; otherwise a
// missing folder is created.
bool TDataAutoBackup::DeviceFolderWritable(const QString& device, QString* error) const {
    QString reason;
    if (FailedPrepares.contains(device))
        reason = QDir::cleanPath(device) + QStringLiteral(": not written, the folder could not be prepared");
    else if (!QDir().mkpath(device))
        reason = QDir::cleanPath(device) + QStringLiteral(": cannot create the folder");
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

QByteArray TDataAutoBackup::InformationText(const QDateTime& now, const QString& serialNumber,
                                            const TDataCapture& engine) {
    const TDataCaptureLiveValues& values = engine.Values();
    // Both counters are widened to 64 bits before the subtraction; out 1200 and in 1500 give -300.
    const std::int64_t difference =
        std::int64_t{values.CoinsValue.TotalCoinOut} - std::int64_t{values.CoinsValue.TotalCoinIn};
    // The serial number and the machine name go through OneLine, so neither can break the
    // Name=Value lines; lines end with CR LF.
    const QString text =
        QStringLiteral("TimeStamp=") + now.toString(InformationTimeFormat) + LineEnd +
        QStringLiteral("DeviceID=") + OneLine(serialNumber) + LineEnd + QStringLiteral("MachineName=") +
        OneLine(engine.DataCaptureMachineConfig().MachineName) + LineEnd + QStringLiteral("Memo=") +
        DataLogTexts::AutoBackupMemo(values.GamesValue.Total_AllStartGames,
                                     values.GamesValue.Total_TotalGames, difference) +
        LineEnd;
    return DataLogTextMember::Utf8WithBom(text);
}
