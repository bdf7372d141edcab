#include "fuzzsupport.h"

#include "capture/datacapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// In memory where the system has such a folder: every run writes its input, and a disk would
// make the file system's flushing the slowest part of a run.
QTemporaryDir& Folder() {
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm/rora-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/rora-fuzz-XXXXXX"));
    if (!folder.isValid())
        Fail("no temporary folder");
    return folder;
}

} // namespace

void InitQt(int* argc, char*** argv) {
    if (QCoreApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(DropMessage);
    // Lives until the process ends and is never destroyed: at exit, Qt's own globals may be gone
    // before any static of ours, and libFuzzer ends the process from inside its driver.
    static const auto* const app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
}

QString TemporaryFolder() {
    return Folder().path();
}

QString WriteInputFile(const QString& name, const QByteArray& bytes) {
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input file");
    return path;
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

const std::vector<std::uint8_t>& PlayedSamples() {
    static const std::vector<std::uint8_t> samples = [] {
        constexpr int CoinInPin = 1;
        constexpr int CoinOutPin = 2;
        constexpr std::size_t CoinPulse = 35;
        constexpr std::size_t CoinInSpacing = 234;
        constexpr std::size_t Spin = 1170;
        std::uint8_t lines = 0xFF;
        std::vector<std::uint8_t> out;
        const auto idle = [&](std::size_t n) { out.insert(out.end(), n, lines); };
        const auto line = [&](int pin, bool on) {
            const auto bit = static_cast<std::uint8_t>(1U << (pin - 1));
            lines = static_cast<std::uint8_t>(on ? (lines & ~bit) : (lines | bit));
        };
        const auto pulse = [&](int pin, std::size_t gap) {
            line(pin, true);
            idle(CoinPulse);
            line(pin, false);
            idle(gap);
        };
        const auto game = [&](int coins, int payout) {
            for (int i = 0; i < coins; ++i)
                pulse(CoinInPin, CoinInSpacing - CoinPulse);
            idle(Spin);
            for (int i = 0; i < payout; ++i)
                pulse(CoinOutPin, CoinPulse);
            idle(Spin);
        };
        game(3, 0);
        // Each bonus line (pins 3 to 5) on for a game, then off again.
        for (int pin = 3; pin <= 5; ++pin) {
            line(pin, true);
            game(3, 15);
            line(pin, false);
            game(3, 1);
        }
        return out;
    }();
    return samples;
}

void Play(TDataCapture& engine, std::span<const std::uint8_t> samples) {
    constexpr std::size_t CycleSamples = 234;
    for (std::size_t offset = 0; offset < samples.size(); offset += CycleSamples) {
        const auto cycle = samples.subspan(offset, std::min(CycleSamples, samples.size() - offset));
        if (engine.processSamples(cycle) == TProcessSamplesResult::CaptureStopped)
            return;
    }
}

} // namespace Fuzz
