#include "datalog/zipdeflate.h"

#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>

namespace {
// zlib takes lengths as uInt; feed it in pieces well below that.
constexpr std::size_t ZlibPieceBytes = std::size_t{1} << 30;
// A raw deflate stream, as ZIP members hold it.
constexpr int RawDeflateWindowBits = -15;
constexpr int DefaultMemLevel = 8;

int ZlibInit(z_stream_s* stream, int level, int windowBits, int memLevel) {
    return deflateInit2(stream, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
}
int ZlibDeflate(z_stream_s* stream, int flush) {
    return deflate(stream, flush);
}
constexpr TDeflateCalls ZlibCalls{ZlibInit, ZlibDeflate};
std::atomic<const TDeflateCalls*> CurrentCalls{&ZlibCalls};

std::uint32_t Crc32Of(const QByteArray& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.constData());
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const std::size_t piece = std::min(left, ZlibPieceBytes);
        crc = crc32(crc, data, static_cast<uInt>(piece));
        data += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}

QString ZlibErrorText(const char* call, int code, const z_stream& stream) {
    const char* reason = stream.msg ? stream.msg : zError(code);
    return QStringLiteral("%1: %2 (%3)").arg(QLatin1String(call), QString::fromLatin1(reason)).arg(code);
}

// Ends the stream on every way out of DeflateInto.
struct TDeflateEnd {
    z_stream& Stream;
    ~TDeflateEnd() { deflateEnd(&Stream); }
};

// The compressed stream, or the reason there is none. Throws std::bad_alloc when the output
// buffer cannot be had.
TDeflatedMember DeflateInto(const QByteArray& bytes, const TDeflateCalls& calls) {
    TDeflatedMember member;
    member.Size = static_cast<std::uint64_t>(bytes.size());
    member.Crc32 = Crc32Of(bytes);

    z_stream stream{};
    if (const int rc = calls.Init(&stream, Z_DEFAULT_COMPRESSION, RawDeflateWindowBits, DefaultMemLevel);
        rc != Z_OK) {
        member.Error = ZlibErrorText("deflateInit2", rc, stream);
        return member;
    }
    const TDeflateEnd end{stream};
    // Room for the whole stream, so that the finishing call has to end it.
    const uLong bound = deflateBound(&stream, static_cast<uLong>(bytes.size()));
    member.Compressed.resize(static_cast<qsizetype>(bound));

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.next_out = reinterpret_cast<Bytef*>(member.Compressed.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    std::size_t outLeft = bound;
    int result = Z_OK;
    for (;;) {
        // zlib moves next_in and next_out on; only the lengths are handed over piece by piece.
        if (stream.avail_in == 0 && inLeft > 0) {
            const std::size_t piece = std::min(inLeft, ZlibPieceBytes);
            stream.avail_in = static_cast<uInt>(piece);
            inLeft -= piece;
        }
        if (stream.avail_out == 0 && outLeft > 0) {
            const std::size_t piece = std::min(outLeft, ZlibPieceBytes);
            stream.avail_out = static_cast<uInt>(piece);
            outLeft -= piece;
        }
        const int flush = inLeft == 0 ? Z_FINISH : Z_NO_FLUSH;
        result = calls.Deflate(&stream, flush);
        if (result != Z_OK)
            break;
        // At the finish zlib may only ask for more output room; anything else is a stream that
        // did not end.
        if (flush == Z_FINISH && !(stream.avail_out == 0 && outLeft > 0))
            break;
    }
    if (result != Z_STREAM_END || inLeft > 0 || stream.avail_in > 0) {
        member.Error = result == Z_OK || result == Z_STREAM_END
                           ? QStringLiteral("deflate: the stream did not end")
                           : ZlibErrorText("deflate", result, stream);
        member.Compressed.clear();
        return member;
    }
    member.Compressed.resize(static_cast<qsizetype>(stream.total_out));
    return member;
}
} // namespace

const TDeflateCalls* SetDeflateCalls(const TDeflateCalls* calls) {
    return CurrentCalls.exchange(calls ? calls : &ZlibCalls);
}

TDeflatedMember DeflateMember(const QByteArray& bytes) {
    try {
        return DeflateInto(bytes, *CurrentCalls.load());
    } catch (const std::bad_alloc&) {
        TDeflatedMember member;
        member.Size = static_cast<std::uint64_t>(bytes.size());
        member.Error = QStringLiteral("deflate: out of memory");
        return member;
    }
}

TDeflateQueue::TDeflateQueue()
    : MaxInFlight(static_cast<std::size_t>(std::max(2, QThread::idealThreadCount()))) {}

TDeflateQueue::~TDeflateQueue() {
    // Workers read the bytes they were given; let them finish before the memory goes.
    for (auto& [position, future] : Running)
        future.wait();
}

std::size_t TDeflateQueue::Push(QByteArray bytes) {
    const std::size_t position = Done.size();
    Done.emplace_back();
    if (bytes.size() < InlineLimitBytes) {
        Done[position] = DeflateMember(bytes);
        return position;
    }
    if (Running.size() >= MaxInFlight)
        CollectOldest();
    try {
        Running.emplace_back(position,
                             std::async(std::launch::async, [data = bytes] { return DeflateMember(data); }));
    } catch (const std::system_error&) {
        // No thread to be had: the caller's thread does the work.
        Done[position] = DeflateMember(bytes);
    }
    return position;
}

void TDeflateQueue::CollectOldest() {
    auto& [position, future] = Running.front();
    Done[position] = future.get();
    Running.pop_front();
}

std::vector<TDeflatedMember> TDeflateQueue::TakeAll() {
    while (!Running.empty())
        CollectOldest();
    std::vector<TDeflatedMember> all = std::move(Done);
    Done.clear();
    return all;
}
