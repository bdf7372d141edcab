// Writes every sample machine configuration into the folder given on the command line.

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

// Writes each sample machine configuration into the folder named by the only argument and prints
// each written path. Exit code 1 means a wrong argument count; 2 means the folder could not be
// made or a write failed, which stops the loop at that sample.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: rora-machineconfig-samples OUTPUT_FOLDER\n", stderr);
        return 1;
    }
    const QDir folder(args[1]);
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "rora-machineconfig-samples: cannot create %s\n", qPrintable(args[1]));
        return 2;
    }
    for (const TMachineConfigSample& sample : MachineConfigSamples()) {
        const QString path = folder.filePath(sample.FileName);
        QString message;
        if (!WriteMachineConfig(path, sample.Setting, &message)) {
            std::fprintf(stderr, "rora-machineconfig-samples: %s\n", qUtf8Printable(message));
            return 2;
        }
        std::printf("%s\n", qUtf8Printable(path));
    }
    return 0;
}
