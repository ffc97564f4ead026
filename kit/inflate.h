// Decompression of the kit file, one raw deflate stream.
#pragma once

#include <cstdint>
#include <string>

// The most an unpacked container may hold: its offsets are 32-bit.
constexpr uint64_t kMaxUnpackedSize = 0xFFFFFFFFull;

// Inflates `source` into `destination` through windows of 32 KiB read with
// pread. Returns 0, the code of a failed open or read of `source`,
// ERROR_CANTWRITE when `destination` cannot be opened or written, or
// ERROR_INVALID_DATA for invalid data, output beyond `maxOutput` bytes or a
// source that shrinks while it is read.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize);
