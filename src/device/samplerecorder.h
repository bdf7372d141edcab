#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <span>

// Writes every kept sample handed to the engine into a file, one byte each, for bug reports and
// test data. The file is started afresh when the recorder opens and grows over every capture of
// the program's run.
class TSampleRecorder {
public:
    explicit TSampleRecorder(const QString& fileName);

    // Creates (or empties) the file. False when it cannot; ErrorText() says why.
    bool Open();
    bool IsOpen() const { return File.isOpen(); }
    const QString& ErrorText() const { return Error; }
    QString FileName() const { return File.fileName(); }

    // False once a write has failed; the recorder then stops writing.
    bool Write(std::span<const uint8_t> samples);
    void Flush();

private:
    QFile File;
    QString Error;
};
