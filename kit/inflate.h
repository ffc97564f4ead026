// Decompression of the kit file, one raw deflate stream.
#pragma once

#include <cstdint>
#include <string>

#include "kit/container_format.h"

// Inflates `source` into `destination` through 32 KiB read-only mapped
// windows. Returns 0, the code of a failed open, mapping or write, or
// ERROR_INVALID_DATA for invalid data or output beyond `maxOutput` bytes.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize);
