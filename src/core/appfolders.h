#pragma once

#include <QString>
#include <QStringList>

// The application folder and its fixed sub-folders. Every relative path of the program starts
// at the application folder: the executable's folder, unless --data-dir names another.
class TAppFolders {
public:
    // `root` is used as given (made absolute); it gets a trailing "/".
    explicit TAppFolders(const QString& root);

    // The executable's folder, or the --data-dir override when one is given.
    static TAppFolders FromCommandLine(const QString& dataDirOverride);

    const QString& Root() const { return RootPath; }
    // Root() + relative, for example Path("AppSetting/FormMain.Setting").
    QString Path(const QString& relative) const;

    // Creates every fixed sub-folder that is missing (with intermediate folders). Failures are
    // not reported here; later file operations report their own.
    void CreateAll() const;

    // The fixed sub-folders, relative, each with a trailing "/".
    static const QStringList& SubFolders();

    // Often-used sub-folders.
    static inline const QString GamesLog = QStringLiteral("GamesLog/");
    static inline const QString Layout = QStringLiteral("Layout/");
    static inline const QString LayoutImage = QStringLiteral("Layout/Image/");
    static inline const QString MachineConfig = QStringLiteral("MachineConfig/");
    static inline const QString AppSetting = QStringLiteral("AppSetting/");
    static inline const QString Temp = QStringLiteral("temp/");
    static inline const QString ExternalAppConfig = QStringLiteral("ExternalAppConfig/");
    static inline const QString PlayMemo = QStringLiteral("PlayMemo/");
    static inline const QString DataExport = QStringLiteral("DataExport/");
    static inline const QString FormSetting = QStringLiteral("FormSetting/");
    static inline const QString DataAutoBackup = QStringLiteral("DataAutoBackup/");
    // Marks the backup folder as the program's own; backups are only ever written below it.
    static inline const QString DataAutoBackupMarker =
        QStringLiteral("DataAutoBackup/#このフォルダは識別用フォルダです。消さないで下さい。/");

private:
    QString RootPath;
};
