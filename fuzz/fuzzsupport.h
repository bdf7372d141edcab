#pragma once

// What every fuzz target shares: one Qt application object, quiet Qt messages, the input as a
// file where a reader takes a path, the message dialog answered "no", and a short played session
// for the capture engine.

#include "core/messagepresenter.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TDataCapture;

namespace Fuzz {

// Creates the QCoreApplication once (from LLVMFuzzerInitialize) and silences Qt's warnings, which
// malformed input makes by the thousand.
void InitQt(int* argc, char*** argv);

// The input as bytes (copied: the fuzzer's buffer may not outlive the call).
inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes the input into a file of the given name in this process's own temporary folder and
// returns its path. Aborts when the file cannot be written: every run would be meaningless.
QString WriteInputFile(const QString& name, const QByteArray& bytes);
// The process's own temporary folder (empty, kept for the whole run).
QString TemporaryFolder();

// Aborts the run with a message: a property that every input must keep was broken.
[[noreturn]] void Fail(const char* what);

// Dialogs have nobody to answer them: every question is answered "no".
class TQuietMessages : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

// A few played games with coins in and out and each bonus line switched on and off once, as the
// device delivers them (one byte per sample, a set bit a high line): enough for the engine to
// count, judge and log on top of whatever a configuration or a loaded file left.
const std::vector<std::uint8_t>& PlayedSamples();

// Hands samples to the engine in the device's processing cycles (234 samples, 200 ms), as capture
// does, until they end or capture is asked to stop.
void Play(TDataCapture& engine, std::span<const std::uint8_t> samples);

} // namespace Fuzz
