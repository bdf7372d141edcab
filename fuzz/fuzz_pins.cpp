// Recorded pin sample files (".pins") as the program replays them: the first input byte picks one
// of the bundled machine configurations, the rest is the file, read through the replay device's
// reader and handed to the capture engine in processing cycles.

#include "fuzzsupport.h"

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "core/statushistory.h"
#include "device/replaygenerator.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// An engine for each bundled configuration, reset before every run.
struct TEngines {
    Fuzz::TQuietMessages Messages;
    TAppStatus Status;
    TSampleDataCaptureClock Clock{46023.0};
    std::vector<std::unique_ptr<TDataCapture>> Engines;

    TEngines() {
        const QDir folder(QStringLiteral(":/machineconfig"));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            auto engine = std::make_unique<TDataCapture>(Messages, Status);
            engine->SetClock(&Clock);
            if (!file.open(QIODevice::ReadOnly) ||
                !engine->LoadDataCaptureMachineConfigFromBytes(file.readAll()))
                Fuzz::Fail("a bundled machine configuration is not usable");
            Engines.push_back(std::move(engine));
        }
        if (Engines.empty())
            Fuzz::Fail("no bundled machine configuration");
    }
};

TEngines* Engines = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    static TEngines engines;
    Engines = &engines;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    TDataCapture& engine = *Engines->Engines[data[0] % Engines->Engines.size()];
    engine.DataReset(TResetQuestion::WithoutQuestion);

    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.pins"), Fuzz::Bytes(data + 1, size - 1));
    TReplayGenerator replay(path);
    if (!replay.Open())
        Fuzz::Fail("the replay cannot open its file");
    // The replay device hands the samples on in blocks; the processing cycle takes 234 at a time.
    std::array<std::uint8_t, 4096> block{};
    for (;;) {
        const std::size_t read = replay.Generate(block);
        Fuzz::Play(engine, std::span<const std::uint8_t>(block.data(), read));
        if (read < block.size())
            return 0;
    }
}
