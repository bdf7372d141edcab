/*
 * Runs a throwaway PostgreSQL server for one test suite. Start finds the installed server programs
 * and makes a temporary folder, which it hands to nobody when running as root. It then creates a
 * cluster with initdb, starts it with pg_ctl and reads the server's process id. Run executes each
 * server program, through runuser when needed, in the scratch folder. LibraryUrl points clients at
 * the socket in that folder, and the destructor stops the server before the folder member is
 * destroyed.
 */
#include "scratchpostgres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {
const QString User = QStringLiteral("rora");
// Time limit for each server program to finish, in milliseconds; pg_ctl -w does its start-up wait
// within this limit.
constexpr int StartMsecs = 60000;
// After the stop signal the destructor polls up to 400 times at 50 ms, so it waits at most 20
// seconds.
constexpr int StopPollMsecs = 50;
constexpr int StopPolls = 400;

// Walks the version folders under /usr/lib/postgresql in reverse name order. It returns the bin
// folder of the first one that holds pg_ctl, or an empty string when none does.
QString ServerBinFolder() {
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList entries = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString bin = versions.filePath(*it + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// Changes the owner of the given path itself; true only when chown succeeds.
bool ChownTree(const QString& path, uid_t uid, gid_t gid) {
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}
} // namespace

TScratchPostgres::~TScratchPostgres() {
    if (ServerPid <= 0)
        return;
    // Fast shutdown, then wait for the process to go so the scratch folder can be removed.
    ::kill(static_cast<pid_t>(ServerPid), SIGINT);
    // Signal 0 only tests whether the process still exists, so the loop ends as soon as the server
    // is gone or the polls run out.
    for (int i = 0; i < StopPolls && ::kill(static_cast<pid_t>(ServerPid), 0) == 0; ++i)
        QThread::msleep(StopPollMsecs);
}

bool TScratchPostgres::Run(const QString& program, const QStringList& args, QString* error) const {
    QProcess process;
    QString command = BinFolder + u'/' + program;
    QStringList arguments = args;
    // As root, the call becomes: runuser -u nobody -- <bin folder>/program args.
    if (AsNobody) {
        arguments =
            QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), command} + args;
        command = QStringLiteral("runuser");
    }
    // Run uses Folder, so Start creates the folder before calling Run.
    process.setWorkingDirectory(Folder->path());
    process.start(command, arguments);
    // A timeout, a crash or a nonzero exit is a failure. The reason then holds the program name,
    // its standard error and Qt's error text.
    if (!process.waitForFinished(StartMsecs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()) +
                     process.errorString();
        return false;
    }
    return true;
}

bool TScratchPostgres::Start(QString* error) {
    BinFolder = ServerBinFolder();
    if (BinFolder.isEmpty()) {
        *error = QStringLiteral("the PostgreSQL server is not installed (scripts/install-deps installs it)");
        return false;
    }
    Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rora-pg-XXXXXX"));
    if (!Folder->isValid()) {
        *error = Folder->errorString();
        return false;
    }
    // PostgreSQL refuses to run as root. So when the effective user is root, the folder goes to
    // nobody and every server program runs as that user.
    AsNobody = ::geteuid() == 0;
    if (AsNobody) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || !ChownTree(Folder->path(), nobody->pw_uid, nobody->pw_gid)) {
            *error = QStringLiteral("cannot hand the scratch folder to the user nobody");
            return false;
        }
    }
    const QString data = Folder->filePath(QStringLiteral("data"));
    const QString socket = Folder->path();
    // Creates a fresh cluster whose superuser is rora, with trust authentication so clients
    // connect without a password. --no-sync and --no-locale keep it fast and independent of the
    // host's locale.
    if (!Run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), User, QStringLiteral("--auth=trust"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync"),
              QStringLiteral("--no-locale")},
             error))
        return false;
    // An empty listen_addresses turns off TCP, leaving only the Unix socket that -k places in the
    // scratch folder. fsync and full page writes are off because the data is thrown away.
    const QString serverOptions =
        QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off -c full_page_writes=off").arg(socket);
    if (!Run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-o"), serverOptions, QStringLiteral("-l"),
              Folder->filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("start")},
             error))
        return false;
    // The first line of postmaster.pid holds the server's process id, which the destructor needs
    // to stop it.
    QFile pidFile(data + QStringLiteral("/postmaster.pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        ServerPid = pidFile.readLine().trimmed().toLongLong();
    if (ServerPid <= 0) {
        *error = QStringLiteral("the server started but left no process id");
        return false;
    }
    return true;
}

QString TScratchPostgres::LibraryUrl() const {
    // The empty host before the slash plus host=<folder> makes the client use the socket in that
    // folder instead of a network host.
    return QStringLiteral("postgresql://%1@/postgres?host=%2").arg(User, Folder->path());
}
