#pragma once

#include <QString>

// The data log file manager's own settings, kept as a classic INI text in
// "AppSetting/DataLogFileManager.Setting": whether loading also starts capture, and the files of
// the last save (relative to the application folder).
struct TDataFileManagerSetting {
    static inline const QString FileName = QStringLiteral("DataLogFileManager.Setting");

    bool DataLoadWithDataCaptureStart = false;
    QString LastSaveMachineConfigFile;
    QString LastSaveDataLogFile;

    // A missing file or key gives the default.
    static TDataFileManagerSetting Load(const QString& path);
    // Writes the switch only, keeping the rest of the file.
    static bool SaveDataLoadWithDataCaptureStart(const QString& path, bool enabled);
    // Writes the "LastSaveFile" section only, keeping the rest of the file.
    static bool SaveLastSaveFile(const QString& path, const QString& machineConfigFile,
                                 const QString& dataLogFile);
};
