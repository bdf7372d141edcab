#include "datalog/zipdeflate.h"

#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace {
// zlib takes lengths as uInt; feed it in pieces well below that.
constexpr std::size_t ZlibPieceBytes = std::size_t{1} << 30;
// A raw deflate stream, as ZIP members hold it.
constexpr int RawDeflateWindowBits = -15;
constexpr int DefaultMemLevel = 8;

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
} // namespace

TDeflatedMember DeflateMember(const QByteArray& bytes) {
    TDeflatedMember member;
    member.Size = static_cast<std::uint64_t>(bytes.size());
    member.Crc32 = Crc32Of(bytes);

    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawDeflateWindowBits, DefaultMemLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return member; // only when zlib is out of memory; the caller sees an empty stream
    const uLong bound = deflateBound(&stream, static_cast<uLong>(bytes.size()));
    member.Compressed.resize(static_cast<qsizetype>(bound));

    auto* in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(member.Compressed.data());
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(bound, std::numeric_limits<uInt>::max()));
    int result = Z_OK;
    do {
        const std::size_t piece = std::min(inLeft, ZlibPieceBytes);
        stream.next_in = in;
        stream.avail_in = static_cast<uInt>(piece);
        in += piece;
        inLeft -= piece;
        result = deflate(&stream, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    } while (inLeft > 0 && result == Z_OK);
    member.Compressed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return member;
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
