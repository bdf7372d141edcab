#pragma once

#include "device/devicelaunchoptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Options the program takes on its command line.
struct TCommandLineOptions {
    QString DataDir;             // overrides the application folder (see LocateAppFolder)
    TDeviceLaunchOptions Device; // --demo, --replay, --speed, --record
    // --overlay PORT: the overlay server on 127.0.0.1:PORT for this run, whatever the settings say.
    std::optional<std::uint16_t> OverlayPort;
};

// Parses the arguments; on --help or --version prints and exits the process, on an unknown
// option prints the usage and exits with code 1.
TCommandLineOptions ParseCommandLine(const QStringList& arguments);
