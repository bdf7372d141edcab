/*
 * Emulates a sampler board behind a pseudo-terminal that the program opens as a serial port. Start
 * opens the master side, keeps the slave side open in raw mode and starts a thread running Run.
 * Run reads single-character command lines and passes them to HandleCommand, then calls
 * SendDueFrames while streaming. SendDueFrames encodes the script's samples into frames paced by
 * the clock and sends them through Write, which copes with non-blocking partial writes. The
 * streaming state is touched only by that thread, while the counters and flags the tests read are
 * atomics.
 */
#include "emulatedserialboard.h"

#include "device/serialsamplerprotocol.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

TEmulatedSerialBoard::TEmulatedSerialBoard(TEmulatedBoardScript script) : Script(std::move(script)) {}

TEmulatedSerialBoard::~TEmulatedSerialBoard() {
    // The flag is raised before the join, and Write checks it too, so a thread blocked on a full
    // terminal ends. The descriptors close only after the thread has stopped using them.
    StopThread.store(true);
    if (Thread.joinable())
        Thread.join();
    if (KeepSlaveFd >= 0)
        ::close(KeepSlaveFd);
    if (MasterFd >= 0)
        ::close(MasterFd);
}

bool TEmulatedSerialBoard::Start() {
    // Non-blocking, so Run's read returns at once when no command is waiting.
    MasterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (MasterFd < 0 || ::grantpt(MasterFd) != 0 || ::unlockpt(MasterFd) != 0)
        return false;
    const char* name = ::ptsname(MasterFd);
    if (!name)
        return false;
    SlavePath = QString::fromLocal8Bit(name);
    // This slave descriptor stays open for the board's whole life and is set raw before the
    // program ever opens the path.
    KeepSlaveFd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (KeepSlaveFd < 0)
        return false;
    // Raw from the start: bytes pass unchanged and nothing is echoed back to the board.
    termios settings{};
    ::tcgetattr(KeepSlaveFd, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(KeepSlaveFd, TCSANOW, &settings);
    // The thread starts only once both descriptors are valid, and a failed Start never starts it.
    Thread = std::thread([this] { Run(); });
    return true;
}

void TEmulatedSerialBoard::Write(const QByteArray& bytes) {
    qsizetype at = 0;
    // A write can take only part of the bytes, so the loop continues from the first byte not yet
    // sent.
    while (at < bytes.size() && !StopThread.load()) {
        const ssize_t n = ::write(MasterFd, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
        if (n > 0) {
            at += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void TEmulatedSerialBoard::HandleCommand(char command) {
    switch (command) {
    case '?':
        Write(QStringLiteral("RORA-SAMPLER 1 RATE=%1 ID=%2\n")
                  .arg(Script.SamplesPerSecond)
                  .arg(Script.Id)
                  .toLatin1());
        break;
    case 'S':
        ++Starts;
        if (!Streaming) {
            Streaming = true;
            // StreamStart is moved back by the time already played, so the elapsed time picks up
            // where it stopped. For example, a stop after 2 s followed by a start at time t gives
            // a start of t minus 2 s.
            StreamStart = std::chrono::steady_clock::now() - Paused;
        }
        break;
    case 'X':
        ++Stops;
        if (Streaming) {
            Streaming = false;
            // The script goes on where it stopped at the next start.
            Paused = std::chrono::steady_clock::now() - StreamStart;
        }
        break;
    default:
        break;
    }
}

// FIONREAD on the slave counts bytes written but not yet read by the program, and a failed ioctl
// counts as 0.
int TEmulatedSerialBoard::PendingAtProgram() const {
    int pending = 0;
    return ::ioctl(KeepSlaveFd, FIONREAD, &pending) == 0 ? pending : 0;
}

void TEmulatedSerialBoard::SendDueFrames() {
    // Rounded-up division, so a partial last frame still counts: 100 samples in frames of 16 make
    // 7 frames, the last one holding 4.
    const int frameCount =
        static_cast<int>((Script.Samples.size() + static_cast<size_t>(Script.SamplesPerFrame) - 1) /
                         static_cast<size_t>(Script.SamplesPerFrame));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - StreamStart;
    // Samples that should have been taken by now: 2 s at 1170 samples per second and speed 1 gives
    // 2340.
    double due = elapsed.count() * Script.SamplesPerSecond * Script.Speed;
    for (int frame = Played.load(); frame < frameCount; frame = Played.load()) {
        if (frame == Script.UnplugAfterFrames) {
            // A hang-up throws away what the program has not read yet; a board pulled out has
            // sent only what had reached the computer, so wait until that has been read.
            // The pseudo-terminal passes bytes on asynchronously: give the last ones time to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Waits up to about 1000 polls of 1 ms each until the program has read everything,
            // then closes both ends.
            for (int waited = 0; waited < 1000 && PendingAtProgram() > 0; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            UnpluggedFlag.store(true);
            ::close(KeepSlaveFd);
            KeepSlaveFd = -1;
            ::close(MasterFd);
            MasterFd = -1;
            return;
        }
        double stallSeconds = 0.0;
        // The stall holds back every frame from StallBeforeFrame onward by StallDuration,
        // converted into samples at the same rate and speed.
        if (Script.StallBeforeFrame >= 0 && frame >= Script.StallBeforeFrame)
            stallSeconds = std::chrono::duration<double>(Script.StallDuration).count();
        const size_t first = static_cast<size_t>(frame) * static_cast<size_t>(Script.SamplesPerFrame);
        const size_t count =
            std::min(static_cast<size_t>(Script.SamplesPerFrame), Script.Samples.size() - first);
        // A frame goes out once its last sample has been taken.
        if (static_cast<double>(first + count) >
            (due - stallSeconds * Script.SamplesPerSecond * Script.Speed))
            return;
        QByteArray bytes =
            SerialSampler::EncodeFrame(Sequence, std::span(Script.Samples).subspan(first, count));
        ++Sequence;
        // A corrupted frame has one bit flipped in its first byte after the header. A dropped
        // frame still uses a sequence number and counts as played, so the program sees a gap.
        if (Script.CorruptedFrames.contains(frame))
            bytes[SerialSampler::FrameHeaderSize] =
                static_cast<char>(bytes[SerialSampler::FrameHeaderSize] ^ 0x08);
        if (!Script.DroppedFrames.contains(frame))
            Write(bytes);
        ++Played;
    }
    // Done is set only once every frame has gone out. The unplug path returns earlier and never
    // sets it.
    Done.store(true);
}

void TEmulatedSerialBoard::Run() {
    // The loop also ends after an unplug, which sets MasterFd to -1.
    while (!StopThread.load() && MasterFd >= 0) {
        pollfd fd{MasterFd, POLLIN, 0};
        ::poll(&fd, 1, 1);
        char buffer[64];
        // On a non-blocking read with nothing waiting, n is negative and the loop below does not
        // run.
        const ssize_t n = ::read(MasterFd, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                // Only a line of exactly one character is a command, with carriage returns already
                // dropped, and a silent board ignores every line.
                if (Line.size() == 1 && !Script.Silent)
                    HandleCommand(Line[0]);
                Line.clear();
            } else if (buffer[i] != '\r') {
                Line.append(buffer[i]);
            }
        }
        if (Streaming)
            SendDueFrames();
    }
}
