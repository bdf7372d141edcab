// A sampler board on a pseudo-terminal for trying the program by hand:
//   rora_emulated_board [--pins FILE.pins] [--speed X] [--idle-before S] [--idle-after S] [--id HEX8]
// prints the pseudo-terminal's path, then answers the program until it is ended (Ctrl+C). The
// board plays idle lines for the given seconds before and after the file's samples.

#include "emulatedserialboard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {
volatile std::sig_atomic_t Interrupted = 0;
void OnSignal(int) {
    Interrupted = 1;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("pins"), QString(), QStringLiteral("file")});
    parser.addOption({QStringLiteral("speed"), QString(), QStringLiteral("factor"), QStringLiteral("1")});
    parser.addOption(
        {QStringLiteral("idle-before"), QString(), QStringLiteral("seconds"), QStringLiteral("0")});
    parser.addOption(
        {QStringLiteral("idle-after"), QString(), QStringLiteral("seconds"), QStringLiteral("3600")});
    parser.addOption({QStringLiteral("id"), QString(), QStringLiteral("hex"), QStringLiteral("0042BEEF")});
    parser.process(app);

    TEmulatedBoardScript script;
    script.Id = parser.value(QStringLiteral("id"));
    script.Speed = parser.value(QStringLiteral("speed")).toDouble();
    const auto idle = [&](const QString& option) {
        return std::vector<uint8_t>(
            static_cast<size_t>(parser.value(option).toDouble() * script.SamplesPerSecond), 0xFF);
    };
    script.Samples = idle(QStringLiteral("idle-before"));
    if (parser.isSet(QStringLiteral("pins"))) {
        QFile file(parser.value(QStringLiteral("pins")));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        script.Samples.insert(script.Samples.end(), bytes.begin(), bytes.end());
    }
    const std::vector<uint8_t> after = idle(QStringLiteral("idle-after"));
    script.Samples.insert(script.Samples.end(), after.begin(), after.end());

    TEmulatedSerialBoard board(script);
    if (!board.Start()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(board.Path()));
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!Interrupted && !board.Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::fprintf(stderr, "frames played: %d\n", board.FramesPlayed());
    return 0;
}
