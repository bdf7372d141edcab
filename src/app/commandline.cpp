#include "app/commandline.h"

#include "core/buildinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

TCommandLineOptions ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reelscribe-Rora: a data counter for pachislot machines."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep settings, logs and backups in <dir> instead of the "
                                                    "program's folder."),
                                     QStringLiteral("dir"));
    parser.addOption(dataDir);
    parser.process(arguments);

    TCommandLineOptions options;
    options.DataDir = parser.value(dataDir);
    return options;
}
