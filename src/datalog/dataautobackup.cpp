#include "datalog/dataautobackup.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/datalogtexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString InformationTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString LineEnd = QStringLiteral("\r\n");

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

    bool AddMember(const QString& name, QByteArray bytes) override {
        const QString path = Folder + name;
        const QString subFolder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(subFolder)) {
            Error = subFolder + QStringLiteral(": cannot create the folder");
            return false;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            Error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        return true;
    }

    // A periodic backup rewrites the chunk that was last at the previous backup and every chunk
    // after it (normally the last two, m - 1 and m); other backups write all of them.
    std::int32_t FirstChunkToWrite(const QString& chunkPrefix, std::int32_t lastChunkNo) override {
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
    QString Error;
};

// One Name=Value line: a line break inside a value would start a line of its own.
QString OneLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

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
    for (const QChar c : serialNumber)
        name += IsSafeFolderCharacter(c) ? c : QLatin1Char('_');
    if (name.isEmpty() ||
        std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        name.prepend(QLatin1Char('_'));
    return name;
}

QString TDataAutoBackup::DeviceFolderPath(const QString& serialNumber) const {
    return Folders.Path(TAppFolders::DataAutoBackup + DeviceFolderName(serialNumber) + QLatin1Char('/'));
}

QString TDataAutoBackup::MarkerFolderPath() const {
    return Folders.Path(TAppFolders::DataAutoBackupMarker);
}

bool TDataAutoBackup::PrepareAutoBackupFolder(const QString& serialNumber) {
    if (serialNumber.isEmpty())
        return false;
    if (!QDir().mkpath(Folders.Path(TAppFolders::DataAutoBackup)) || !QDir().mkpath(MarkerFolderPath()))
        return false;
    const QString device = DeviceFolderPath(serialNumber);
    LastChunkWritten.remove(device);
    const QFileInfo info(device.chopped(1));
    if (info.isSymLink()) {
        // Only the link goes; whatever it points at is not ours to empty.
        if (!QFile::remove(info.filePath()))
            return false;
    } else if (info.exists() && !QDir(device).removeRecursively()) {
        return false;
    }
    return QDir().mkpath(device);
}

bool TDataAutoBackup::WriteFullAutoBackup(const QString& serialNumber, double saveStamp,
                                          TDataLogProgress* progress, QString* error) {
    const QString device = DeviceFolderPath(serialNumber);
    if (!QDir().mkpath(device)) {
        if (error)
            *error = device + QStringLiteral(": cannot create the folder");
        return false;
    }
    const TChunkMarks noneKnown;
    TFolderMemberWriter writer(device, TDataLogWriteKind::FullAutoBackup, StampFromDateTime(saveStamp),
                               noneKnown, progress);
    if (!WriteRegisteredMembers(Registry, writer,
                                DataLogTextMember::FileMemo(DataAutoBackupFile::FileMemoText))) {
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
    if (!QFileInfo(MarkerFolderPath()).isDir())
        return false;
    const QString device = DeviceFolderPath(serialNumber);
    if (!QDir().mkpath(device)) {
        if (error)
            *error = device + QStringLiteral(": cannot create the folder");
        return false;
    }
    TFolderMemberWriter writer(device, TDataLogWriteKind::PeriodicAutoBackup, StampFromDateTime(saveStamp),
                               LastChunkWritten.value(device), nullptr);
    const bool written =
        writer.AddMember(DataLogMember::AppVersion, DataLogTextMember::AppVersion()) &&
        WriteRegisteredMembers(Registry, writer,
                               DataLogTextMember::FileMemo(DataAutoBackupFile::FileMemoText)) &&
        writer.AddMember(DataAutoBackupFile::Information, InformationText(now, serialNumber, Engine));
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

QByteArray TDataAutoBackup::InformationText(const QDateTime& now, const QString& serialNumber,
                                            const TDataCapture& engine) {
    const TDataCaptureLiveValues& values = engine.Values();
    const std::int64_t difference =
        std::int64_t{values.CoinsValue.TotalCoinOut} - std::int64_t{values.CoinsValue.TotalCoinIn};
    const QString text =
        QStringLiteral("TimeStamp=") + now.toString(InformationTimeFormat) + LineEnd +
        QStringLiteral("DeviceID=") + OneLine(serialNumber) + LineEnd + QStringLiteral("MachineName=") +
        OneLine(engine.DataCaptureMachineConfig().MachineName) + LineEnd + QStringLiteral("Memo=") +
        DataLogTexts::AutoBackupMemo(values.GamesValue.Total_AllStartGames,
                                     values.GamesValue.Total_TotalGames, difference) +
        LineEnd;
    return DataLogTextMember::Utf8WithBom(text);
}
