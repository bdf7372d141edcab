/*
 * Writes raw sample bytes into one file through QFile and keeps the file's error text whenever
 * opening or writing fails.
 */
#include "device/samplerecorder.h"

TSampleRecorder::TSampleRecorder(const QString& fileName) : File(fileName) {}

bool TSampleRecorder::Open() {
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Error = File.errorString();
        return false;
    }
    return true;
}

bool TSampleRecorder::Write(std::span<const uint8_t> samples) {
    if (!File.isOpen())
        return false;
    if (samples.empty())
        return true;
    const qint64 size = static_cast<qint64>(samples.size());
    // A short write closes the file, so every later Write() stops at the isOpen() check and
    // appends nothing more.
    if (File.write(reinterpret_cast<const char*>(samples.data()), size) != size) {
        Error = File.errorString();
        File.close();
        return false;
    }
    return true;
}

void TSampleRecorder::Flush() {
    if (File.isOpen())
        File.flush();
}
