#include "app/approot.h"
#include "app/commandline.h"
#include "core/buildinfo.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelscribe-Rora"));
    QApplication::setApplicationVersion(BuildInfo::VersionText());
    TAppRoot root(app, ParseCommandLine(QApplication::arguments()));
    return root.Run();
}
