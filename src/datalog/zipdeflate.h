#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <future>
#include <vector>

struct z_stream_s;

// A member's bytes deflated (raw deflate, as ZIP stores them) with what the archive records
// about the original: its size and CRC-32.
struct TDeflatedMember {
    QByteArray Compressed;
    std::uint64_t Size = 0;
    std::uint32_t Crc32 = 0;
    // Why the bytes could not be deflated; empty when Compressed holds the whole stream. A member
    // with an error must never reach an archive.
    QString Error;

    bool Deflated() const { return Error.isEmpty(); }
};

// Deflates at zlib's default level (6, as "zip -6"); an empty input gives the two-byte empty
// deflate stream. Fails (Error set) only when zlib does, in practice for lack of memory.
TDeflatedMember DeflateMember(const QByteArray& bytes);

// The two zlib calls DeflateMember makes. Tests put in calls that fail, to see that no failure
// reaches a file; the program always uses zlib's own.
struct TDeflateCalls {
    int (*Init)(z_stream_s* stream, int level, int windowBits, int memLevel) = nullptr;
    int (*Deflate)(z_stream_s* stream, int flush) = nullptr;
};
// Uses `calls` from now on, on every thread (null: zlib's own again); returns the calls used
// before. Only while no member is being deflated.
const TDeflateCalls* SetDeflateCalls(const TDeflateCalls* calls);

// Deflates members on worker threads while the caller goes on producing the next ones. Results
// come back in the order the members went in. At most MaxInFlight members wait or run at once, so
// memory stays bounded by a few members however large the archive grows.
class TDeflateQueue {
public:
    // Members smaller than this are deflated on the caller's thread: a thread costs more.
    static constexpr qsizetype InlineLimitBytes = 64 * 1024;

    TDeflateQueue();
    ~TDeflateQueue();
    TDeflateQueue(const TDeflateQueue&) = delete;
    TDeflateQueue& operator=(const TDeflateQueue&) = delete;

    // Queues one member and returns its position; waits for the oldest running member when the
    // queue is full.
    std::size_t Push(QByteArray bytes);
    // Waits for every member and hands all results over in order, failed ones included; the queue
    // is empty afterwards.
    std::vector<TDeflatedMember> TakeAll();

private:
    void CollectOldest();

    std::size_t MaxInFlight = 2;
    std::vector<TDeflatedMember> Done;
    // Positions in Done that workers are still filling, oldest first.
    std::deque<std::pair<std::size_t, std::future<TDeflatedMember>>> Running;
};
