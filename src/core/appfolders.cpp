#include "core/appfolders.h"

#include <QCoreApplication>
#include <QDir>

TAppFolders::TAppFolders(const QString& root) {
    RootPath = QDir(root).absolutePath();
    if (!RootPath.endsWith(QLatin1Char('/')))
        RootPath += QLatin1Char('/');
}

TAppFolders TAppFolders::FromCommandLine(const QString& dataDirOverride) {
    if (!dataDirOverride.isEmpty())
        return TAppFolders(dataDirOverride);
    return TAppFolders(QCoreApplication::applicationDirPath());
}

QString TAppFolders::Path(const QString& relative) const { return RootPath + relative; }

const QStringList& TAppFolders::SubFolders() {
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
