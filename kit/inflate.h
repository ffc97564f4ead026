// Decompression of the kit file, one raw deflate stream, with the decoder
// chosen when the program is built (kit/raw_decoder.h).
#pragma once

#include <cstdint>
#include <string>

#include "kit/container_format.h"

class Sha256;

// The free space the temporary directory must have before a kit of
// `kitBytes` is unpacked, counted for its container: three times the kit,
// at most UINT64_MAX.
constexpr uint64_t kUnpackRoomFactor = 3;
constexpr uint64_t UnpackRoom(uint64_t kitBytes) {
  return kitBytes > UINT64_MAX / kUnpackRoomFactor ? UINT64_MAX : kitBytes * kUnpackRoomFactor;
}

// "ISA-L" or "zlib": the decoder InflateKitFile uses.
const char* KitDecoderName();

// Inflates `source` into `destination` through windows of 32 KiB read with
// pread. Returns 0, the code of a failed open or read of `source`,
// ERROR_CANTWRITE when `destination` cannot be opened or written, or
// ERROR_INVALID_DATA for invalid data, output beyond `maxOutput` bytes or a
// source that shrinks while it is read.
// With a `digest`, every window of the source is added to it as it is read,
// up to the end of the file even past the end of the stream or invalid
// data, so that the digest covers the whole file unless the result is the
// code of a failed open, read or write.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize, Sha256* digest = nullptr);
