/*
 * Produces a data log file for a test. The simulate command plays the demo machine to a samples
 * file, and the replay command reads those samples and saves the session to the requested path.
 */
#include "librarytestsupport.h"

#include "cli/clicommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool MakeSessionFile(const QString& workFolder, const QString& out, int games, int seed) {
    const QString samples = QDir(workFolder).filePath(QStringLiteral("session-%1.pins").arg(seed));
    const QString report = QDir(workFolder).filePath(QStringLiteral("replay-%1.json").arg(seed));
    // The output can sit in nested folders, such as 2026/deep/b.rlbkz, so the folder is created
    // before replay saves there.
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString config = QStringLiteral(RORA_DEMO_MACHINE_CONFIG);
    // Each step runs only if the one before it succeeded. The samples and JSON report, named by
    // seed, are deleted last, and a failed delete also makes the result false.
    return RunSimulateCommand({QStringLiteral("--config"), config, QStringLiteral("--games"),
                               QString::number(games), QStringLiteral("--seed"), QString::number(seed),
                               QStringLiteral("--out"), samples}) == CliExit::Ok &&
           RunReplayCommand({QStringLiteral("--config"), config, QStringLiteral("--samples"), samples,
                             QStringLiteral("--save"), out, QStringLiteral("--json"), report}) ==
               CliExit::Ok &&
           QFile::remove(samples) && QFile::remove(report);
}
