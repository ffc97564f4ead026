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

// What an unpacked container may take before its entry table has come out
// of the stream, when that is more than UnpackRoom: room for a table of some
// hundred thousand entries, whatever the kit's ratio.
constexpr uint64_t kTableAllowance = uint64_t{64} << 20;

// The code InflateKitContainer (and Load) returns when the unpacked container
// turns out larger than the space check counted and the rest does not fit.
constexpr uint32_t ERROR_DISK_FULL = 112;

// Why InflateKitContainer stopped with ERROR_DISK_FULL: the container's size
// as its table declares it, and the space its file system had for it (what
// was free then plus what the container had taken so far).
struct UnpackShortfall {
  uint64_t needed = 0;
  uint64_t available = 0;
};

// "ISA-L" or "zlib": the decoder InflateKitFile uses.
const char* KitDecoderName();

// Inflates `source` into `destination` through windows of 32 KiB read with
// pread. Returns 0, the code of a failed open or read of `source`,
// ERROR_CANTWRITE when `destination` cannot be opened or written, or
// ERROR_INVALID_DATA for invalid data (as zlib judges it, whichever decoder
// runs), a stream that ends before its final block, output beyond
// `maxOutput` bytes or a source that shrinks while it is read.
// With a `digest`, every window of the source is added to it as it is read,
// up to the end of the file even past the end of the stream or invalid
// data, so that the digest covers the whole file unless the result is the
// code of a failed open, read or write.
uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput = kMaxUnpackedSize, Sha256* digest = nullptr);

// InflateKitFile for a kit's container (kit/container_format.h), bounded by
// what the container itself declares rather than by the format's limit
// alone, so that a stream that inflates without end stops early: until the
// entry table has come out, the output may not exceed the larger of
// UnpackRoom(the kit's size) and kTableAllowance; after it, the larger of
// the size the table declares and UnpackRoom. Output beyond, or a table
// declaring more than kMaxUnpackedSize, is ERROR_INVALID_DATA. When the
// declared size is more than UnpackRoom counted, the destination's file
// system must have room for the rest of it then: ERROR_DISK_FULL otherwise,
// with `shortfall` (when given) saying how much. Like invalid data, that
// stop still hashes the rest of the kit into `digest`.
uint32_t InflateKitContainer(const std::u16string& source, const std::u16string& destination,
                             Sha256* digest = nullptr, UnpackShortfall* shortfall = nullptr);
