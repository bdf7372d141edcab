#include "app/approot.h"
#include "app/commandline.h"
#include "core/buildinfo.h"

#include <QApplication>
#include <QIcon>

#include <cstring>

namespace {
// --help and --version print and exit; they must work without a display.
bool AsksForTextOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

void SetApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("Reelscribe-Rora"));
    QCoreApplication::setApplicationVersion(BuildInfo::VersionText());
}
} // namespace

int main(int argc, char* argv[]) {
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        SetApplicationNames();
        ParseCommandLine(QCoreApplication::arguments());
        return 0;
    }
    QApplication app(argc, argv);
    SetApplicationNames();
    // An installed program finds its desktop entry and its icon in the icon theme by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(RORA_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(RORA_APP_ID)));
    TAppRoot root(app, ParseCommandLine(QApplication::arguments()));
    return root.Run();
}
