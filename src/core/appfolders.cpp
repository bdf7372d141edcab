/*
 * Decides where the application's writable folder lives and builds paths below it. LocateAppFolder
 * checks three sources in order: an explicit --data-dir value, then an installed layout detected
 * by IsInstalledProgramFolder, then the executable's own folder. It also reports which one won.
 * TAppFolders keeps that root with a trailing slash so that Path can simply concatenate, and
 * CreateAll makes the fixed sub-folders.
 */
#include "core/appfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString ProgramDataFolderName = QStringLiteral("reelscribe-rora");

// The XDG base directory rule: an unset, empty or relative $XDG_DATA_HOME means ~/.local/share.
QString UserDataHome(const TAppFolderEnvironment& environment) {
    if (!environment.XdgDataHome.isEmpty() && QDir::isAbsolutePath(environment.XdgDataHome))
        return environment.XdgDataHome;
    return QDir(environment.Home).filePath(QStringLiteral(".local/share"));
}
} // namespace

TAppFolderEnvironment TAppFolderEnvironment::OfThisProcess() {
    return {QCoreApplication::applicationDirPath(), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()};
}

bool IsInstalledProgramFolder(const QString& programFolder) {
    const QDir program(programFolder);
    // Both tests must hold: for example, /usr/local/bin counts only when
    // /usr/local/share/reelscribe-rora is an existing folder.
    return program.dirName() == QLatin1String("bin") &&
           QFileInfo(program.filePath(QStringLiteral("../share/") + ProgramDataFolderName)).isDir();
}

TAppFolderLocation LocateAppFolder(const QString& dataDirOverride, const TAppFolderEnvironment& environment) {
    using TOrigin = TAppFolderLocation::TOrigin;
    if (!dataDirOverride.isEmpty())
        return {QDir::cleanPath(QDir(dataDirOverride).absolutePath()), TOrigin::DataDirOption};
    if (IsInstalledProgramFolder(environment.ProgramFolder))
        return {QDir::cleanPath(QDir(UserDataHome(environment)).filePath(ProgramDataFolderName)),
                TOrigin::UserDataFolder};
    return {QDir::cleanPath(QDir(environment.ProgramFolder).absolutePath()), TOrigin::ProgramFolder};
}

QString AppFolderVersionLine(const TAppFolderLocation& location) {
    using TOrigin = TAppFolderLocation::TOrigin;
    QString why;
    // Every origin needs its own case here: there is no default, so an origin left out would give
    // an empty reason.
    switch (location.Origin) {
    case TOrigin::DataDirOption:
        why = QStringLiteral("given with --data-dir");
        break;
    case TOrigin::UserDataFolder:
        why = QStringLiteral("the user's data folder of an installed program");
        break;
    case TOrigin::ProgramFolder:
        why = QStringLiteral("the program's folder in the build tree");
        break;
    }
    return QStringLiteral("Application folder: %1 (%2)").arg(location.Root, why);
}

TAppFolders::TAppFolders(const QString& root) {
    RootPath = QDir(root).absolutePath();
    if (!RootPath.endsWith(QLatin1Char('/')))
        RootPath += QLatin1Char('/');
}

TAppFolders TAppFolders::FromCommandLine(const QString& dataDirOverride) {
    return TAppFolders(LocateAppFolder(dataDirOverride, TAppFolderEnvironment::OfThisProcess()).Root);
}

QString TAppFolders::Path(const QString& relative) const {
    // This is plain concatenation: the root's trailing slash supplies the separator, so relative
    // must not start with a slash.
    return RootPath + relative;
}

const QStringList& TAppFolders::SubFolders() {
    // The list is built once, on the first call; parents such as Layout/ appear before their
    // children, though mkpath would create them anyway.
    static const QStringList folders{
        GamesLog,
        Layout,
        LayoutImage,
        MachineConfig,
        AppSetting,
        Temp,
        ExternalAppConfig,
        PlayMemo,
        DataExport,
        FormSetting,
        QStringLiteral("FormSetting/FormGamesLog/"),
        QStringLiteral("FormSetting/FormBonusLog/"),
        QStringLiteral("FormSetting/FormPayoutCount/"),
        QStringLiteral("FormSetting/FormCoinChart/"),
        QStringLiteral("FormSetting/FormSubCounter/"),
        DataAutoBackup,
        DataAutoBackupMarker,
    };
    return folders;
}

void TAppFolders::CreateAll() const {
    const QDir root(RootPath);
    for (const QString& folder : SubFolders())
        root.mkpath(folder);
}
