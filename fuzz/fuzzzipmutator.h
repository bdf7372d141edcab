#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// A mutation of a ZIP archive that reaches inside its members: one member is unpacked, a window of
// its bytes is mutated by libFuzzer, and the archive is packed again with fresh checksums, so that
// the change gets past the archive's own checks to the member's reader. Now and then, or when the
// input is no archive or grows past maxSize, libFuzzer mutates the archive's bytes themselves.
std::size_t MutateZipArchive(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

} // namespace Fuzz
