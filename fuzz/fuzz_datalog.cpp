// Data log files (".rlbkz") as the program loads them, with every owner of members the program
// has: the file is loaded, the overlay builds its state from what was loaded, and capture then
// goes on playing on top of it. A file that loads complete must save and load complete again.
// Mutations reach inside the archive's members (see fuzzzipmutator.h).

#include "fuzzdatalogsession.h"
#include "fuzzsupport.h"
#include "fuzzzipmutator.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.rlbkz"), Fuzz::Bytes(data, size));
    ReadDataLogFileMemo(path);
    const auto session = std::make_unique<Fuzz::TDataLogSession>();
    const TDataLogLoadOutcome outcome = session->Load(path);
    if (outcome == TDataLogLoadOutcome::Unreadable)
        return 0;
    session->Overlay().StateText();
    if (session->Engine().MachineConfigUsable()) {
        Fuzz::Play(session->Engine(), Fuzz::PlayedSamples());
        session->Overlay().StateText();
    }
    if (outcome != TDataLogLoadOutcome::Complete)
        return 0;

    const QString savedPath = Fuzz::TemporaryFolder() + QStringLiteral("/saved.rlbkz");
    if (!session->Save(savedPath))
        Fuzz::Fail("a loaded session cannot be saved");
    if (std::make_unique<Fuzz::TDataLogSession>()->Load(savedPath) != TDataLogLoadOutcome::Complete)
        Fuzz::Fail("a saved session does not load complete");
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return Fuzz::MutateZipArchive(data, size, maxSize, seed);
}
