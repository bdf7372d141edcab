// "layout": writes the built-in layout, or loads a layout file as the program does and saves it.

#include "cli/clicommands.h"
#include "layout/layoutfile.h"
#include "layout/layoutmodel.h"

#include <QFileInfo>

namespace {

const QString UsageText =
    QStringLiteral("usage: layout default OUT | layout rewrite IN OUT [--layout-dir DIR]");

int Save(const TLayoutModel& model, const QString& outFileName) {
    QString message;
    if (!SaveLayoutFile(model.Document(), outFileName, &message)) {
        CliError(QStringLiteral("layout: %1: %2").arg(outFileName, message));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}

int Default(const QString& outFileName) {
    const TLayoutModel model;
    return Save(model, outFileName);
}

// The same as loading IN in the program and saving the layout unchanged.
int Rewrite(const QString& inFileName, const QString& outFileName, const QString& layoutFolder) {
    TLayoutModel model;
    QString message;
    if (!LoadLayoutFileIntoModel(model, inFileName, layoutFolder, &message)) {
        CliError(QStringLiteral("layout: %1: %2").arg(inFileName, message));
        return CliExit::BadInput;
    }
    return Save(model, outFileName);
}

} // namespace

int RunLayoutCommand(const QStringList& args) {
    if (args.size() == 2 && args[0] == QLatin1String("default"))
        return Default(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("rewrite"))
        return Rewrite(args[1], args[2], QFileInfo(args[1]).absolutePath());
    if (args.size() == 5 && args[0] == QLatin1String("rewrite") && args[3] == QLatin1String("--layout-dir"))
        return Rewrite(args[1], args[2], args[4]);
    CliError(UsageText);
    return CliExit::Usage;
}
