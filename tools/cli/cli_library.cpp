// "library": the session library from the command line: import a folder of data log files,
// list the sessions, summarise them by day, month, machine or hall, and export them as CSV.

#include "cli/clicommands.h"
#include "core/appfolders.h"
#include "library/libraryexport.h"
#include "library/libraryimport.h"
#include "library/librarylocation.h"
#include "library/librarysettings.h"
#include "library/librarystore.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <memory>
#include <utility>
#include <variant>

namespace {

// Runs the "library" command: all options are parsed at once, then the first positional verb picks
// the action after its argument count is checked, and list and summary also need --json. Each
// action opens a TLibraryStore through OpenLibrary, which takes the location from --library, else
// from the settings' Server, else from the default database file in the application folder. list,
// summary and export-csv go through QueryLibrary, which builds the date, machine and hall filter,
// opens the store, runs one query and returns either its result or an exit code. The results are
// written as JSON or CSV to a file or to standard output.
const QString Command = QStringLiteral("library");
const QString Usage = QStringLiteral(
    "usage: library import DIR | list --json OUT|- [--from DATE --to DATE --machine NAME --hall NAME] | "
    "summary --by day|month|machine|hall --json OUT|- | export-csv OUT [--encoding utf8|cp932]; "
    "all with [--library PATH|URL] [--data-dir DIR]");
const QString StandardOutputName = QStringLiteral("-");

// The application folder the program itself uses, unless --data-dir names one.
TAppFolders AppFoldersFor(const QString& dataDir) {
    // --data-dir is used directly as the root, and no environment lookup is made.
    if (!dataDir.isEmpty())
        return TAppFolders(dataDir);
    TAppFolderEnvironment environment = TAppFolderEnvironment::OfThisProcess();
#ifdef RORA_PROGRAM_FOLDER_FROM_CLI
    // When the macro is defined and the process's program folder is not an installed one, the
    // program folder is replaced by the macro's path, taken relative to that folder and cleaned.
    if (!IsInstalledProgramFolder(environment.ProgramFolder))
        environment.ProgramFolder = QDir::cleanPath(
            QDir(environment.ProgramFolder).filePath(QStringLiteral(RORA_PROGRAM_FOLDER_FROM_CLI)));
#endif
    return TAppFolders(LocateAppFolder(QString(), environment).Root);
}

// Every verb accepts every option, and each verb ignores the ones it does not use, so "list --by
// day" parses without error.
struct TLibraryOptions {
    QCommandLineOption Library{QStringLiteral("library"), QString(), QStringLiteral("PATH|URL")};
    QCommandLineOption DataDir{QStringLiteral("data-dir"), QString(), QStringLiteral("DIR")};
    QCommandLineOption Json{QStringLiteral("json"), QString(), QStringLiteral("OUT")};
    QCommandLineOption From{QStringLiteral("from"), QString(), QStringLiteral("DATE")};
    QCommandLineOption To{QStringLiteral("to"), QString(), QStringLiteral("DATE")};
    QCommandLineOption Machine{QStringLiteral("machine"), QString(), QStringLiteral("NAME")};
    QCommandLineOption Hall{QStringLiteral("hall"), QString(), QStringLiteral("NAME")};
    QCommandLineOption By{QStringLiteral("by"), QString(), QStringLiteral("GROUP")};
    // The default "utf8" makes value() return "utf8" when --encoding is not given.
    QCommandLineOption Encoding{QStringLiteral("encoding"), QString(), QStringLiteral("ENCODING"),
                                QStringLiteral("utf8")};

    void AddTo(QCommandLineParser& parser) const {
        parser.addOptions({Library, DataDir, Json, From, To, Machine, Hall, By, Encoding});
    }
};

int UsageError() {
    CliError(Usage);
    return CliExit::Usage;
}

// Returns null after one stderr line when the location cannot be parsed or opened.
std::unique_ptr<TLibraryStore> OpenLibrary(const QCommandLineParser& parser, const TLibraryOptions& options) {
    const TAppFolders folders = AppFoldersFor(parser.value(options.DataDir));
    // The settings are loaded, or created, even when --library is given, because the identity
    // passed to Open comes from them.
    const TLibrarySettings settings =
        TLibrarySettings::LoadOrCreate(folders.Path(LibraryFiles::SettingsFile));
    QString name = parser.value(options.Library);
    if (name.isEmpty())
        name = settings.Server;
    if (name.isEmpty()) {
        name = folders.Path(LibraryFiles::DefaultDatabase);
        // Creates the folder for the default database file; the result of mkpath is not checked.
        QDir().mkpath(QFileInfo(name).absolutePath());
    }
    QString error;
    const std::optional<TLibraryLocation> location = TLibraryLocation::Parse(name, &error);
    std::unique_ptr<TLibraryStore> store =
        location ? TLibraryStore::Open(*location, TLibraryIdentity{settings.InstallationId, settings.Player},
                                       &error)
                 : nullptr;
    if (!store)
        CliError(QStringLiteral("%1: cannot open the library: %2").arg(Command, error));
    return store;
}

bool WriteOut(const QString& outName, const QByteArray& bytes) {
    // Only "-" selects standard output; any other name, including an empty one, is opened as a
    // file.
    if (outName == StandardOutputName) {
        CliOut(QString::fromUtf8(bytes));
        return true;
    }
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        CliError(QStringLiteral("%1: %2: %3").arg(Command, outName, out.errorString()));
        return false;
    }
    return true;
}

// Returns nullopt after one stderr line for a malformed date; QueryLibrary turns that into a usage
// exit.
std::optional<TLibraryFilter> FilterOf(const QCommandLineParser& parser, const TLibraryOptions& options) {
    TLibraryFilter filter;
    // Each pair links an option to the filter date it fills, so --from and --to share one
    // parse-and-check path; a date that is not given keeps its default.
    for (const auto& [option, date] :
         {std::pair{&options.From, &filter.From}, std::pair{&options.To, &filter.To}}) {
        if (!parser.isSet(*option))
            continue;
        *date = QDate::fromString(parser.value(*option), Qt::ISODate);
        if (!date->isValid()) {
            CliError(QStringLiteral("%1: not a date (YYYY-MM-DD): %2").arg(Command, parser.value(*option)));
            return std::nullopt;
        }
    }
    // Empty when not given, just as value() returns for any unset option.
    filter.Machine = parser.value(options.Machine);
    filter.Hall = parser.value(options.Hall);
    return filter;
}

int RunImport(const QCommandLineParser& parser, const TLibraryOptions& options, const QString& folder) {
    // The folder is checked before the library is opened, so a missing folder never creates
    // settings or a database.
    if (!QFileInfo(folder).isDir()) {
        CliError(QStringLiteral("%1: %2: no such folder").arg(Command, folder));
        return CliExit::BadInput;
    }
    const std::unique_ptr<TLibraryStore> store = OpenLibrary(parser, options);
    if (!store)
        return CliExit::BadInput;
    const TLibraryImportReport report =
        ImportLibraryFolder(*store, folder, [](int done, int total, const QString& file) {
            // Each non-empty file name is reported with a 1-based position: done 0 of total 5
            // prints "[1/5]". The callback returns true on every call.
            if (!file.isEmpty())
                CliError(QStringLiteral("import: [%1/%2] %3").arg(done + 1).arg(total).arg(file));
            return true;
        });
    for (const TLibraryImportFailure& failure : report.Failures)
        CliError(QStringLiteral("import: not imported: %1: %2").arg(failure.File, failure.Reason));
    // The summary goes to stdout and the exit is Ok even when some files failed, since those
    // failures have already gone to stderr.
    CliOut(QStringLiteral("found %1, imported %2, unchanged %3, not readable %4\n")
               .arg(report.Found)
               .arg(report.Imported)
               .arg(report.Unchanged)
               .arg(report.Failures.size()));
    return CliExit::Ok;
}

// Runs one query on the library the options name, with the filter they give: the query's result,
// or the exit code that ends the command (a usage error, or a library that fails).
template <typename TQuery>
auto QueryLibrary(const QCommandLineParser& parser, const TLibraryOptions& options, TQuery query)
    -> std::variant<int, decltype(query(std::declval<TLibraryStore&>(), TLibraryFilter{},
                                        static_cast<QString*>(nullptr)))> {
    const std::optional<TLibraryFilter> filter = FilterOf(parser, options);
    if (!filter)
        return CliExit::Usage;
    const std::unique_ptr<TLibraryStore> store = OpenLibrary(parser, options);
    if (!store)
        return CliExit::BadInput;
    QString error;
    auto result = query(*store, *filter, &error);
    if (!error.isEmpty()) {
        // The query reports failure only through error: a non-empty text throws away whatever the
        // query returned.
        CliError(QStringLiteral("%1: %2").arg(Command, error));
        return CliExit::BadInput;
    }
    return result;
}

int RunList(const QCommandLineParser& parser, const TLibraryOptions& options) {
    const auto listed =
        QueryLibrary(parser, options, [](TLibraryStore& store, const TLibraryFilter& filter, QString* error) {
            return store.List(filter, error);
        });
    // Index 0 of the variant holds an exit code that ends the command, and index 1 holds the
    // store's result.
    if (const int* exitCode = std::get_if<int>(&listed))
        return *exitCode;
    const auto& sessions = std::get<1>(listed);
    const QByteArray json =
        QJsonDocument(LibraryExport::SessionsJson(sessions)).toJson(QJsonDocument::Indented);
    return WriteOut(parser.value(options.Json), json) ? CliExit::Ok : CliExit::BadInput;
}

int RunSummary(const QCommandLineParser& parser, const TLibraryOptions& options) {
    // Built once. A missing --by gives an empty string, which matches nothing and becomes a usage
    // error before the library is opened.
    static const QHash<QString, TLibraryGrouping> groupings{
        {QStringLiteral("day"), TLibraryGrouping::Day},
        {QStringLiteral("month"), TLibraryGrouping::Month},
        {QStringLiteral("machine"), TLibraryGrouping::Machine},
        {QStringLiteral("hall"), TLibraryGrouping::Hall},
    };
    const auto grouping = groupings.constFind(parser.value(options.By));
    if (grouping == groupings.constEnd())
        return UsageError();
    const auto summarised = QueryLibrary(
        parser, options, [grouping](TLibraryStore& store, const TLibraryFilter& filter, QString* error) {
            // The lambda captures the iterator by value, and *grouping is the enum value that was
            // found.
            return store.Summary(*grouping, filter, error);
        });
    if (const int* exitCode = std::get_if<int>(&summarised))
        return *exitCode;
    const auto& groups = std::get<1>(summarised);
    const QByteArray json = QJsonDocument(LibraryExport::GroupsJson(groups)).toJson(QJsonDocument::Indented);
    return WriteOut(parser.value(options.Json), json) ? CliExit::Ok : CliExit::BadInput;
}

int RunExportCsv(const QCommandLineParser& parser, const TLibraryOptions& options, const QString& out) {
    // Lower-cased, so "CP932" and "UTF8" are accepted too. It is checked before the filter is
    // built or the library is opened.
    const QString encodingName = parser.value(options.Encoding).toLower();
    if (encodingName != QLatin1String("utf8") && encodingName != QLatin1String("cp932"))
        return UsageError();
    const auto listed =
        QueryLibrary(parser, options, [](TLibraryStore& store, const TLibraryFilter& filter, QString* error) {
            return store.List(filter, error);
        });
    if (const int* exitCode = std::get_if<int>(&listed))
        return *exitCode;
    const auto& sessions = std::get<1>(listed);
    // The same --from, --to, --machine and --hall filter as list picks the sessions; only the
    // output format differs.
    const auto encoding = encodingName == QLatin1String("cp932") ? LibraryExport::TCsvEncoding::Cp932
                                                                 : LibraryExport::TCsvEncoding::Utf8;
    return WriteOut(out, LibraryExport::SessionsCsv(sessions, encoding)) ? CliExit::Ok : CliExit::BadInput;
}

} // namespace

int RunLibraryCommand(const QStringList& args) {
    QCommandLineParser parser;
    const TLibraryOptions options;
    options.AddTo(parser);
    // A command with no verb at all is a usage error.
    if (!parser.parse(QStringList{Command} + args) || parser.positionalArguments().isEmpty())
        return UsageError();
    const QStringList positional = parser.positionalArguments();
    const QString& verb = positional.first();
    if (verb == QLatin1String("import") && positional.size() == 2)
        return RunImport(parser, options, positional[1]);
    if (verb == QLatin1String("list") && positional.size() == 1 && parser.isSet(options.Json))
        return RunList(parser, options);
    if (verb == QLatin1String("summary") && positional.size() == 1 && parser.isSet(options.Json))
        return RunSummary(parser, options);
    // export-csv takes its output as a second positional argument rather than --json.
    if (verb == QLatin1String("export-csv") && positional.size() == 2)
        return RunExportCsv(parser, options, positional[1]);
    // Any other verb, or a known verb with the wrong arguments, ends here.
    return UsageError();
}
