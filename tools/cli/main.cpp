/*
 * Entry point of the command-line tool: the first argument selects --help/-h, --version or a
 * sub-command, and the remaining arguments go to that command. Sub-commands are matched by exact
 * name against the CliCommands table, and their Run result becomes the process exit code. No
 * argument at all, or an unknown name, prints a hint on stderr and exits with the usage code 1.
 * The version output also names the application folder that the main program would use.
 */
#include "cli/clicommands.h"
#include "core/appfolders.h"
#include "core/buildinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace {

// The program's application folder, as the program itself would choose it without --data-dir:
// installed, the tool shares the program's folder; in a build tree the program has its own.
QString ProgramAppFolderLine() {
    TAppFolderEnvironment environment = TAppFolderEnvironment::OfThisProcess();
    // Outside an installed folder, the build-time relative path RORA_PROGRAM_FOLDER_FROM_CLI is
    // resolved against the tool's own folder and cleaned.
    if (!IsInstalledProgramFolder(environment.ProgramFolder))
        environment.ProgramFolder = QDir::cleanPath(
            QDir(environment.ProgramFolder).filePath(QStringLiteral(RORA_PROGRAM_FOLDER_FROM_CLI)));
    return AppFolderVersionLine(LocateAppFolder(QString(), environment));
}

QString UsageText() {
    QString text = QStringLiteral("Usage: reelscribe-rora-cli [--help] [--version] <command> [arguments]\n\n"
                                  "Commands:\n");
    for (const TCliCommand& command : CliCommands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.Name), -16)
                    .arg(QString::fromUtf8(command.Summary));
    if (CliCommands().empty())
        text += QStringLiteral("  (none yet)\n");
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    if (args.isEmpty()) {
        CliError(QStringLiteral("no command given (try --help)"));
        return CliExit::Usage;
    }
    // takeFirst removes the command name, so Run receives only the arguments after it.
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        CliOut(UsageText());
        return CliExit::Ok;
    }
    if (first == QLatin1String("--version")) {
        CliOut(QStringLiteral("reelscribe-rora-cli %1\n%2\n")
                   .arg(BuildInfo::VersionText(), ProgramAppFolderLine()));
        return CliExit::Ok;
    }
    for (const TCliCommand& command : CliCommands()) {
        if (first == QLatin1String(command.Name))
            return command.Run(args);
    }
    CliError(QStringLiteral("unknown command '%1' (try --help)").arg(first));
    return CliExit::Usage;
}
