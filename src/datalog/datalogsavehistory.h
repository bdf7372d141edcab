#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

class TAppFolders;

// What the manager found of one remembered save when the history was read.
namespace SaveLogFileCheckFlag {
inline constexpr std::uint32_t LogFileExists = 0x100;
inline constexpr std::uint32_t LogFileDateMatches = 0x200; // not saved over since
inline constexpr std::uint32_t MachineConfigExists = 0x400;
inline constexpr std::uint32_t LoadableChanged = 0x001;   // both files exist, the log was saved over
inline constexpr std::uint32_t LoadableUnchanged = 0x002; // both files exist, the log as saved
} // namespace SaveLogFileCheckFlag

// One remembered save. The file names are relative to the application folder.
struct TDataLogSaveHistory {
    QString SaveDate; // the saved file's modification time, "yyyy/MM/dd hh:mm:ss"
    QString SaveLogFileName;
    QString SaveLogFileMemo; // read only when the list is shown
    QString UseMachineConfigFileName;
    std::uint32_t SaveLogFileCheck = 0;

    bool IsEmpty() const { return SaveLogFileName.isEmpty(); }
    // Both files are there (the log may have been saved over since).
    bool CanLoad() const { return (SaveLogFileCheck & (SaveLogFileCheck_Both)) == SaveLogFileCheck_Both; }

private:
    static constexpr std::uint32_t SaveLogFileCheck_Both =
        SaveLogFileCheckFlag::LogFileExists | SaveLogFileCheckFlag::MachineConfigExists;
};

// The last twenty saves, newest first, as kept in "AppSetting/DataLogSaveHistory.Data": UTF-8,
// one "date,data log,configuration" line per entry, always twenty lines with CR LF.
class TDataLogSaveHistoryList {
public:
    static constexpr int EntryCount = 20;
    static inline const QString FileName = QStringLiteral("DataLogSaveHistory.Data");

    const std::array<TDataLogSaveHistory, EntryCount>& Entries() const { return Items; }
    const TDataLogSaveHistory& Entry(int index) const { return Items.at(static_cast<std::size_t>(index)); }

    // Any text is accepted: missing lines give empty entries, lines past the twentieth are ignored.
    static TDataLogSaveHistoryList Parse(const QByteArray& bytes);
    QByteArray Serialize() const;
    // A missing or unreadable file gives an empty history.
    static TDataLogSaveHistoryList Load(const QString& path);
    bool Save(const QString& path) const;

    // Puts the save first; the oldest entry drops out.
    void Add(const TDataLogSaveHistory& entry);
    // Sets every entry's SaveLogFileCheck from the files below the application folder.
    void CheckFiles(const TAppFolders& folders);

    // The time stamp form of the history and of the file lists.
    static QString FormatTimeStamp(const QDateTime& time);
    // The entry for a file just saved: its date is the file's modification time.
    static TDataLogSaveHistory MakeEntry(const TAppFolders& folders, const QString& dataLogFile,
                                         const QString& machineConfigFile);

private:
    std::array<TDataLogSaveHistory, EntryCount> Items{};
};
