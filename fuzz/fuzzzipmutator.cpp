/*
 * Gives libFuzzer a mutation for ZIP inputs that works on the members rather than the archive's
 * raw bytes. Unpack reads every member through libzip into memory. MutateZipArchive picks one
 * member and lets LLVMFuzzerMutate change a window of its bytes. Pack then writes all members into
 * a new in-memory archive, which is copied back over the fuzzer's buffer. Any failed step, and by
 * chance one call in eight, falls back to mutating the raw bytes. Every random choice comes from
 * the seed, so the same input and seed give the same mutation.
 */
#include "fuzzzipmutator.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Provided by libFuzzer: it mutates the bytes in place, never past maxSize, and returns their new
// size.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Fuzz {

namespace {

// Members are unpacked whole; larger ones are left alone.
constexpr zip_uint64_t MaxMemberBytes = 16 * 1024 * 1024;
// The bytes of a member mutated at once: a log chunk is megabytes, mostly empty rows.
constexpr std::size_t WindowBytes = 4096;
// Room that libFuzzer gets to grow the window: a window of length bytes may come back with up to
// length + 256 bytes, so one call grows a member by at most 256 bytes.
constexpr std::size_t WindowGrowth = 256;

// zip_discard frees the archive and its source without writing anything. That suits both the
// read-only archive and a packed archive whose writing failed.
struct TZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

struct TMember {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
};

// The buffer source borrows data without copying it (freep 0), so data must stay valid while the
// archive is open; everything here ends within the call. Any single member that cannot be stated,
// has no size or name, exceeds MaxMemberBytes or reads short makes the whole archive yield
// nothing, and the caller falls back to raw mutation.
std::optional<std::vector<TMember>> Unpack(const std::uint8_t* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
        return std::nullopt;
    TZip archive(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    if (!archive) {
        // When opening fails, the archive has not taken the source, so it is still ours to free.
        zip_source_free(source);
        return std::nullopt;
    }
    std::vector<TMember> members;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > MaxMemberBytes || stat.name == nullptr)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr)
            return std::nullopt;
        TMember member{stat.name, std::vector<std::uint8_t>(stat.size)};
        const zip_int64_t read = zip_fread(file, member.Bytes.data(), stat.size);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size))
            return std::nullopt;
        members.push_back(std::move(member));
    }
    return members;
}

// The archive's bytes; nothing when it cannot be made.
std::optional<std::vector<std::uint8_t>> Pack(const std::vector<TMember>& members) {
    // A growable in-memory source that libzip writes the new archive into.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    if (buffer == nullptr)
        return std::nullopt;
    // The archive takes its own reference on the buffer, and gives it up when it closes; ours
    // keeps the packed bytes readable after that.
    zip_source_keep(buffer);
    TZip archive(zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr));
    if (!archive) {
        // On failure the archive took no reference, so both of ours (the creation and the keep)
        // are released.
        zip_source_free(buffer);
        zip_source_free(buffer);
        return std::nullopt;
    }
    bool added = true;
    for (const TMember& member : members) {
        zip_source_t* bytes = zip_source_buffer(archive.get(), member.Bytes.data(), member.Bytes.size(), 0);
        added = bytes != nullptr &&
                zip_file_add(archive.get(), member.Name.c_str(), bytes, ZIP_FL_ENC_UTF_8) >= 0;
        if (!added) {
            // A source that the archive did not take stays ours to free.
            zip_source_free(bytes);
            break;
        }
    }
    std::optional<std::vector<std::uint8_t>> packed;
    if (added && zip_close(archive.get()) == 0) {
        // zip_close has freed the archive, so the unique_ptr must not discard it a second time.
        archive.release(); // closed and freed
        zip_stat_t stat;
        // The written bytes are read back by opening the kept source as a plain data source.
        if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
            std::vector<std::uint8_t> out(stat.size);
            if (zip_source_read(buffer, out.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
                packed = std::move(out);
            zip_source_close(buffer);
        }
    }
    // Discards an archive that was never closed; after release the pointer is null and this does
    // nothing.
    archive.reset();
    zip_source_free(buffer);
    return packed;
}

} // namespace

std::size_t MutateZipArchive(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    std::optional<std::vector<TMember>> members;
    if (random() % 8 != 0)
        members = Unpack(data, size);
    if (!members || members->empty())
        return LLVMFuzzerMutate(data, size, maxSize);

    // With three members, random() % 3 picks member 0, 1 or 2 with equal weight.
    TMember& member = (*members)[random() % members->size()];
    std::vector<std::uint8_t>& bytes = member.Bytes;
    // Half of the time the window starts at the member's start, where headers and first rows are.
    const std::size_t start = bytes.empty() || random() % 2 == 0 ? 0 : random() % bytes.size();
    // Example: a 10000-byte member with start 8000 gives length min(4096, 2000) = 2000 and a
    // 2256-byte window buffer.
    const std::size_t length = std::min(WindowBytes, bytes.size() - start);
    std::vector<std::uint8_t> window(length + WindowGrowth);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), length, window.begin());
    const std::size_t mutated = LLVMFuzzerMutate(window.data(), length, window.size());
    // The original length bytes are replaced by however many bytes the mutation returned, so the
    // member may shrink or grow.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(start), window.begin(),
                 window.begin() + static_cast<std::ptrdiff_t>(mutated));

    const std::optional<std::vector<std::uint8_t>> packed = Pack(*members);
    // The fuzzer's buffer holds at most maxSize bytes; an archive that repacks larger is dropped
    // in favour of a raw mutation.
    if (!packed || packed->size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed->data(), packed->size());
    return packed->size();
}

} // namespace Fuzz
