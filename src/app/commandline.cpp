#include "app/commandline.h"

#include "core/buildinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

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
    AddDeviceLaunchOptions(parser);
    parser.process(arguments);

    TCommandLineOptions options;
    options.DataDir = parser.value(dataDir);
    QString error;
    const std::optional<TDeviceLaunchOptions> device = ReadDeviceLaunchOptions(parser, error);
    if (!device) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    options.Device = *device;
    return options;
}
