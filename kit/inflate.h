// Decompression of the kit file, one raw deflate stream.
#pragma once

#include <cstdint>
#include <string>

#include "kit/container_format.h"

class Sha256;

// Inflates `source` into `destination` through 32 KiB read-only mapped
// windows. Returns 0, the code of a failed open, mapping or write, or
// ERROR_INVALID_DATA for invalid data or output beyond `maxOutput` bytes.
// With a `digest`, every window of the source is added to it as it is read,
// up to the end of the file even past the end of the stream or invalid
// data, so that the digest covers the whole file unless the result is the
// code of a failed open, mapping or write.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize, Sha256* digest = nullptr);
