#pragma once

#include "device/devicelaunchoptions.h"

#include <QString>
#include <QStringList>

// Options the program takes on its command line.
struct TCommandLineOptions {
    QString DataDir; // overrides the application folder (the executable's folder)
    TDeviceLaunchOptions Device; // --demo, --replay, --speed, --record
};

// Parses the arguments; on --help or --version prints and exits the process, on an unknown
// option prints the usage and exits with code 1.
TCommandLineOptions ParseCommandLine(const QStringList& arguments);
