/*
 * Builds the program's command-line parser, reads the data folder, the overlay port and the device
 * launch options into one TCommandLineOptions, and ends the process itself on --version, on a bad
 * --overlay value or on device options that fail to read. Help and unknown options never reach the
 * reading code, because QCommandLineParser::process prints and exits on them. The data folder is
 * read before --version is checked, and the device options are read last, after the overlay port
 * has passed its range check.
 */
#include "app/commandline.h"

#include "core/appfolders.h"
#include "core/buildinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

TCommandLineOptions ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reelscribe-Rora: a data counter for pachislot machines."));
    parser.addHelpOption();
    // --version also names the application folder, which depends on --data-dir.
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Displays version information and the folder the program keeps its files in."));
    parser.addOption(version);
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep settings, logs and backups in <dir> instead of "
                                                    "~/.local/share/reelscribe-rora (the program's "
                                                    "folder when run from the build tree)."),
                                     QStringLiteral("dir"));
    parser.addOption(dataDir);
    const QCommandLineOption overlay(
        QStringLiteral("overlay"),
        QStringLiteral("Serve the live overlay page on http://127.0.0.1:<port>/ for "
                       "this run (the settings stay as they are)."),
        QStringLiteral("port"));
    parser.addOption(overlay);
    // Registers the device options on this parser so that process() accepts them instead of
    // rejecting them as unknown, and so that ReadDeviceLaunchOptions can read them from it
    // afterwards.
    AddDeviceLaunchOptions(parser);
    parser.process(arguments);

    TCommandLineOptions options;
    options.DataDir = parser.value(dataDir);
    if (parser.isSet(version)) {
        const QString text =
            QStringLiteral("%1 %2\n%3\n")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                     AppFolderVersionLine(
                         LocateAppFolder(options.DataDir, TAppFolderEnvironment::OfThisProcess())));
        // Printed on stdout, and the process exits with code 0 without building any other option.
        std::fputs(qPrintable(text), stdout);
        std::exit(0);
    }
    if (parser.isSet(overlay)) {
        bool ok = false;
        const uint port = parser.value(overlay).toUInt(&ok);
        // toUInt clears ok for text such as "abc" or "-1"; "70000" parses but exceeds the largest
        // port, and "0" is refused as well. Each of these exits with code 1.
        if (!ok || port == 0 || port > 65535) {
            std::fprintf(stderr, "--overlay: not a port number: %s\n", qPrintable(parser.value(overlay)));
            std::exit(1);
        }
        // After the range check the narrowing keeps the value: "8080" becomes 8080.
        options.OverlayPort = static_cast<std::uint16_t>(port);
    }
    QString error;
    // On failure the reader fills error, which is printed before exiting with code 1.
    const std::optional<TDeviceLaunchOptions> device = ReadDeviceLaunchOptions(parser, error);
    if (!device) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    options.Device = *device;
    return options;
}
