#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

// What an emulated sampler board does once it is asked to stream.
struct TEmulatedBoardScript {
    QString Id = QStringLiteral("0042BEEF");
    int SamplesPerSecond = 1170;
    // Played in frames of SamplesPerFrame, paced at SamplesPerSecond times Speed.
    std::vector<uint8_t> Samples;
    int SamplesPerFrame = 16;
    double Speed = 1.0;
    // Frame numbers (from 0, counted over the whole script) that go out damaged or not at all.
    std::set<int> CorruptedFrames;
    std::set<int> DroppedFrames;
    // Before this frame the board falls silent for StallDuration.
    int StallBeforeFrame = -1;
    std::chrono::milliseconds StallDuration{0};
    // After this many frames the board is unplugged: its end of the pseudo-terminal closes.
    int UnplugAfterFrames = -1;
    // A board that never answers (some other device on a serial port).
    bool Silent = false;
};

// A sampler board on a pseudo-terminal: a thread answers "?", "S" and "X" as the firmware does
// and streams the script's samples in frames. The program opens Path() as a serial port.
class TEmulatedSerialBoard {
public:
    explicit TEmulatedSerialBoard(TEmulatedBoardScript script);
    ~TEmulatedSerialBoard();

    TEmulatedSerialBoard(const TEmulatedSerialBoard&) = delete;
    TEmulatedSerialBoard& operator=(const TEmulatedSerialBoard&) = delete;

    // Opens the pseudo-terminal and starts answering. False when no pseudo-terminal can be had.
    bool Start();
    const QString& Path() const { return SlavePath; }

    // Frames sent (or skipped on purpose) so far, and whether the whole script has gone out.
    int FramesPlayed() const { return Played.load(); }
    bool Finished() const { return Done.load(); }
    bool Unplugged() const { return UnpluggedFlag.load(); }
    int StartCommands() const { return Starts.load(); }
    int StopCommands() const { return Stops.load(); }

private:
    void Run();
    void HandleCommand(char command);
    void Write(const QByteArray& bytes);
    void SendDueFrames();
    // Bytes sent that the program has not read yet.
    int PendingAtProgram() const;

    TEmulatedBoardScript Script;
    int MasterFd = -1;
    // Kept open so that the master does not see a hang-up between the program's openings.
    int KeepSlaveFd = -1;
    QString SlavePath;
    std::thread Thread;
    std::atomic<bool> StopThread = false;
    std::atomic<int> Played = 0;
    std::atomic<bool> Done = false;
    std::atomic<bool> UnpluggedFlag = false;
    std::atomic<int> Starts = 0;
    std::atomic<int> Stops = 0;

    bool Streaming = false;
    std::chrono::steady_clock::time_point StreamStart;
    std::chrono::steady_clock::duration Paused{0};
    uint8_t Sequence = 0;
    QByteArray Line;
};
