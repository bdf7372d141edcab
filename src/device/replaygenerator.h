#pragma once

#include "device/keptsamplegenerator.h"

#include <QFile>
#include <QString>

// A recorded sample file (one byte per kept sample) as a stream, read through a memory map.
class TReplayGenerator : public TKeptSampleGenerator {
public:
    explicit TReplayGenerator(const QString& fileName);

    // False when the file cannot be opened; ErrorText() says why. An empty file is a valid, empty stream.
    bool Open();
    const QString& ErrorText() const { return Error; }

    size_t Generate(std::span<uint8_t> out) override;

private:
    QFile File;
    const uint8_t* Data = nullptr;
    qint64 Size = 0;
    qint64 Position = 0;
    QString Error;
};
