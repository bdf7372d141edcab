#pragma once

#include <QString>

// The library's part of the program settings ("AppSetting/Library.Setting"): the installation's
// id, the player's name and, when the library is shared, the server. No password is ever kept.
struct TLibrarySettings {
    QString InstallationId;
    QString Player;
    QString Server; // empty: the SQLite library of the application folder

    // Reads the file; a missing installation id is created and written back at once, so that
    // every row this installation records carries the same one.
    static TLibrarySettings LoadOrCreate(const QString& path);
    bool Save(const QString& path, QString* error) const;
};

namespace LibraryFiles {
// Relative to the application folder.
inline const QString SettingsFile = QStringLiteral("AppSetting/Library.Setting");
inline const QString DefaultDatabase = QStringLiteral("Library/library.sqlite");
} // namespace LibraryFiles
