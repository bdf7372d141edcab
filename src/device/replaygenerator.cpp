/*
 * Maps the whole file read-only once and serves it in order by copying from the map, so Generate()
 * returns fewer bytes than asked only at the end of the file.
 */
#include "device/replaygenerator.h"

#include <algorithm>
#include <cstring>

TReplayGenerator::TReplayGenerator(const QString& fileName) : File(fileName) {}

bool TReplayGenerator::Open() {
    if (!File.open(QIODevice::ReadOnly)) {
        Error = File.errorString();
        return false;
    }
    Size = File.size();
    // An empty file is not mapped; Data stays null and Generate() copies nothing.
    if (Size > 0) {
        Data = File.map(0, Size);
        if (!Data) {
            Error = File.errorString();
            Size = 0;
            return false;
        }
    }
    return true;
}

size_t TReplayGenerator::Generate(std::span<uint8_t> out) {
    const size_t n = static_cast<size_t>(std::min<qint64>(static_cast<qint64>(out.size()), Size - Position));
    if (n > 0)
        std::memcpy(out.data(), Data + Position, n);
    Position += static_cast<qint64>(n);
    return n;
}
