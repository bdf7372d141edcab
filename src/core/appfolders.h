#pragma once

#include <QString>
#include <QStringList>

// What decides where the application folder lives.
struct TAppFolderEnvironment {
    QString ProgramFolder; // the running executable's folder
    QString XdgDataHome;   // $XDG_DATA_HOME as set, empty when unset
    QString Home;          // the user's home folder

    static TAppFolderEnvironment OfThisProcess();
};

// Where the application folder is, and why there.
struct TAppFolderLocation {
    enum class TOrigin {
        DataDirOption,  // --data-dir
        UserDataFolder, // an installed program: $XDG_DATA_HOME/reelscribe-rora
        ProgramFolder,  // a run from the build tree: the executable's folder
    };
    QString Root; // absolute, without a trailing "/"
    TOrigin Origin = TOrigin::ProgramFolder;
};

// An installed program lives in <prefix>/bin with its read-only resources in
// <prefix>/share/reelscribe-rora; a build tree has no such folder beside it.
bool IsInstalledProgramFolder(const QString& programFolder);

// --data-dir wins; an installed program keeps its files in the user's data folder (nothing is ever
// written below its prefix); a build tree keeps them beside the executable.
TAppFolderLocation LocateAppFolder(const QString& dataDirOverride, const TAppFolderEnvironment& environment);

// One line for --version: the folder and why it was chosen.
QString AppFolderVersionLine(const TAppFolderLocation& location);

// The application folder and its fixed sub-folders. Every relative path of the program starts
// at the application folder (see LocateAppFolder).
class TAppFolders {
public:
    // `root` is used as given (made absolute); it gets a trailing "/".
    explicit TAppFolders(const QString& root);

    // The application folder of this process: LocateAppFolder with the real environment.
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
