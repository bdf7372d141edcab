/*
 * Keeps the last EntryCount saves as "date,log,configuration" text lines and checks which files
 * still exist. Parse and Serialize convert between the text and the fixed array, and Load and Save
 * wrap them with file access. Add pushes a new entry to the front. MakeEntry takes the date from
 * the file's modification time in FormatTimeStamp's form, so CheckFiles can compare it to the
 * file's time later to see whether the file was saved over.
 */
#include "datalog/datalogsavehistory.h"

#include "core/appfolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {
const QString TimeStampFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");
} // namespace

TDataLogSaveHistoryList TDataLogSaveHistoryList::Parse(const QByteArray& bytes) {
    TDataLogSaveHistoryList list;
    QByteArray text = bytes;
    // Only a byte-order mark at the very start is dropped.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    // A text ending in a line break splits into one more piece than it has lines; with twenty
    // lines the empty 21st piece falls outside the count.
    const int count = std::min<int>(EntryCount, static_cast<int>(lines.size()));
    for (int i = 0; i < count; ++i) {
        QString line = QString::fromUtf8(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The date never holds a comma; the configuration is taken after the last comma so that
        // a data log file name with a comma in it still reads whole.
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype last = line.lastIndexOf(QLatin1Char(','));
        // A line with fewer than two commas leaves its entry empty at the same index, so later
        // entries keep their positions; "d,x,y,c" gives date "d", log "x,y" and configuration "c".
        if (first < 0 || last == first)
            continue;
        TDataLogSaveHistory& entry = list.Items[static_cast<std::size_t>(i)];
        entry.SaveDate = line.left(first);
        entry.SaveLogFileName = line.mid(first + 1, last - first - 1);
        entry.UseMachineConfigFileName = line.mid(last + 1);
    }
    return list;
}

QByteArray TDataLogSaveHistoryList::Serialize() const {
    QByteArray bytes;
    // All twenty entries are written, and an empty one becomes ",,", which Parse reads back as an
    // empty entry.
    for (const TDataLogSaveHistory& entry : Items) {
        bytes += entry.SaveDate.toUtf8() + ',' + entry.SaveLogFileName.toUtf8() + ',' +
                 entry.UseMachineConfigFileName.toUtf8() + LineEnd;
    }
    return bytes;
}

TDataLogSaveHistoryList TDataLogSaveHistoryList::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is small; anything far larger is not ours and is read only in part.
    return Parse(file.read(1 << 20));
}

bool TDataLogSaveHistoryList::Save(const QString& path) const {
    // QSaveFile writes to a temporary file and only commit replaces the target, so an earlier
    // failure leaves the old history.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Serialize());
    return file.commit();
}

void TDataLogSaveHistoryList::Add(const TDataLogSaveHistory& entry) {
    // Moves entries 0..18 to 1..19, dropping the old entry 19, before the new entry takes slot 0.
    std::move_backward(Items.begin(), Items.end() - 1, Items.end());
    Items.front() = entry;
}

void TDataLogSaveHistoryList::CheckFiles(const TAppFolders& folders) {
    using namespace SaveLogFileCheckFlag;
    for (TDataLogSaveHistory& entry : Items) {
        std::uint32_t check = 0;
        // An entry with no log name gets no log flags, and so can be neither LoadableChanged nor
        // LoadableUnchanged.
        if (!entry.SaveLogFileName.isEmpty()) {
            const QFileInfo log(folders.Path(entry.SaveLogFileName));
            if (log.isFile()) {
                check |= LogFileExists;
                if (FormatTimeStamp(log.lastModified()) == entry.SaveDate)
                    check |= LogFileDateMatches;
            }
        }
        if (!entry.UseMachineConfigFileName.isEmpty() &&
            QFileInfo(folders.Path(entry.UseMachineConfigFileName)).isFile())
            check |= MachineConfigExists;
        // The exact comparisons keep the two results exclusive: both files present with a
        // different date gives LoadableChanged, and a matching date gives LoadableUnchanged.
        if (check == (LogFileExists | MachineConfigExists))
            check |= LoadableChanged;
        if (check == (LogFileExists | LogFileDateMatches | MachineConfigExists))
            check |= LoadableUnchanged;
        entry.SaveLogFileCheck = check;
    }
}

QString TDataLogSaveHistoryList::FormatTimeStamp(const QDateTime& time) {
    return time.toString(TimeStampFormat);
}

TDataLogSaveHistory TDataLogSaveHistoryList::MakeEntry(const TAppFolders& folders, const QString& dataLogFile,
                                                       const QString& machineConfigFile) {
    TDataLogSaveHistory entry;
    // The date comes from the file's own modification time, the same value CheckFiles later
    // compares against.
    entry.SaveDate = FormatTimeStamp(QFileInfo(folders.Path(dataLogFile)).lastModified());
    entry.SaveLogFileName = dataLogFile;
    entry.UseMachineConfigFileName = machineConfigFile;
    return entry;
}
