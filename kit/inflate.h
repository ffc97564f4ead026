// Decompression of the kit file, one raw deflate stream.
#pragma once

#include <cstdint>
#include <string>

// The most an unpacked container may hold: its offsets are 32-bit.
constexpr uint64_t kMaxUnpackedSize = 0xFFFFFFFFull;

// Inflates `source` into `destination` through 32 KiB read-only mapped
// windows. Returns 0, the code of a failed open, mapping or write, or
// ERROR_INVALID_DATA for invalid data or output beyond `maxOutput` bytes.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize);
