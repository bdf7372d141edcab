// Writes the seeds that only the program's own writers can make: the settings documents of the
// program (program settings with the overlay server, speech link, sub counter, a window document)
// and data log files saved with every owner's members, from sessions the command-line tool saved.
//
//   rora-fuzz-seeds OUT SESSION.rlbkz ...
//
// writes OUT/settings/* and OUT/datalog/<session>-all-members.rlbkz.

#include "fuzzdatalogsession.h"

#include "core/environmentalsetting.h"
#include "core/formpossetting.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"
#include "speechlink/boulinksetting.h"
#include "subcounter/subcountersetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Truncate makes a rerun replace an older seed. A short write also counts as a failure and is
// reported with its path.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "rora-fuzz-seeds: cannot write %s\n", qPrintable(path));
    return false;
}

// The && chain stops at the first file that fails to write and returns false.
bool WriteSettingsDocuments(const QDir& folder) {
    QDomDocument environment = SettingsDocument::Create(EnvironmentalSetting::RootTag);
    TXmlIniFile environmentIni(environment.documentElement());
    TEnvironmentalSetting setting;
    setting.workDataAutoBackupEnabled = true;
    setting.workLoadingOnStartup_LayoutFile = QStringLiteral("Layout/start.RLBK_Layout");
    EnvironmentalSetting::Write(environmentIni, setting);

    // One document carries both the bonus log window's place and its filter, as the window member
    // reads that document back.
    QDomDocument window = SettingsDocument::Create(LogWindowSettings::BonusLogRootTag);
    TXmlIniFile windowIni(window.documentElement());
    FormPosSetting::Write(windowIni, TFormPlacement{40, 60, 640, 480, false}, TFormKeys::PositionAndSize);
    TBonusLogFilter filter;
    filter.ShowBonusCounter[1] = false;
    LogWindowSettings::WriteBonusLogFilter(windowIni, filter);

    TBouLinkSetting speech;
    speech.BouLinkStatusEnabled = true;
    // The sub counter set is written as constructed.
    TSubCounterSettingSet subCounter;

    return WriteFile(folder.filePath(QStringLiteral("Environmental.Setting")),
                     SettingsDocument::Serialize(environment)) &&
           WriteFile(folder.filePath(QStringLiteral("FormBonusLog.Setting")),
                     SettingsDocument::Serialize(window)) &&
           WriteFile(folder.filePath(QStringLiteral("seed") + BouLinkSettingDocument::FileExtension),
                     BouLinkSettingDocument::ToBytes(speech)) &&
           WriteFile(folder.filePath(QStringLiteral("seed") + SubCounterSettingDocument::FileExtension),
                     SubCounterSettingDocument::ToBytes(subCounter));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name; args[0] is OUT and every later argument is a session file.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: rora-fuzz-seeds OUT SESSION.rlbkz ...\n");
        // Exit 2 marks a usage error, and exit 1 a write or session failure.
        return 2;
    }
    const QDir out(args[0]);
    // Both subfolders are made and the settings seeds written before any session is read.
    if (!out.mkpath(QStringLiteral("settings")) || !out.mkpath(QStringLiteral("datalog")) ||
        !WriteSettingsDocuments(QDir(out.filePath(QStringLiteral("settings")))))
        return 1;
    for (const QString& session : args.mid(1)) {
        // A fresh session for each file keeps members loaded from one file out of the next file's
        // save.
        Fuzz::TDataLogSession owners;
        const TDataLogLoadOutcome outcome = owners.Load(session);
        // completeBaseName keeps everything before the last dot, so "a.b.rlbkz" becomes
        // "datalog/a.b-all-members.rlbkz".
        const QString saved =
            out.filePath(QStringLiteral("datalog/") + QFileInfo(session).completeBaseName() +
                         QStringLiteral("-all-members.rlbkz"));
        // A file that loaded only in part is still saved; only Unreadable is refused. The first
        // failure ends the run, and files already written stay.
        if (outcome == TDataLogLoadOutcome::Unreadable || !owners.Save(saved)) {
            std::fprintf(stderr, "rora-fuzz-seeds: %s: cannot load and save\n", qPrintable(session));
            return 1;
        }
    }
    return 0;
}
