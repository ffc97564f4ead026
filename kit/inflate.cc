#include "kit/inflate.h"

#include <errno.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "kit/file_layer.h"
#include "kit/kit_checksum.h"

namespace {

constexpr uint32_t kWindowSize = 32768;

}  // namespace

uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput, Sha256* digest) {
  HANDLE in = INVALID_HANDLE_VALUE;
  uint32_t code = CreateFile(source, GENERIC_READ, OPEN_EXISTING, &in);
  if (code != ERROR_SUCCESS) return code;
  HANDLE out = INVALID_HANDLE_VALUE;
  code = CreateFile(destination, GENERIC_WRITE, CREATE_ALWAYS, &out);
  if (code != ERROR_SUCCESS) {
    CloseHandle(in);
    return ERROR_CANTWRITE;
  }
  int64_t size = SetFilePointer(in, 0, 0, FILE_END);

  z_stream stream{};
  int status = inflateInit2(&stream, -15);
  auto buffer = std::make_unique<unsigned char[]>(kWindowSize);
  // Windows are read, not mapped: a kit that shrinks while it is inflated
  // must end in a short read, not in a fault on a page past its new end.
  auto window = std::make_unique<unsigned char[]>(kWindowSize);
  uint64_t produced = 0;
  // The hash goes on beside the inflation; it has ended when this returns.
  std::optional<BackgroundSha256> hasher;
  if (digest != nullptr) hasher.emplace(digest);

  if (size < 0) {
    code = ERROR_INVALID_PARAMETER;
  }
  for (uint64_t offset = 0; code == ERROR_SUCCESS && (status == Z_OK || digest != nullptr) &&
                            offset < static_cast<uint64_t>(size);
       offset += kWindowSize) {
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(kWindowSize, static_cast<uint64_t>(size) - offset));
    uint32_t got = 0;
    while (got < length) {
      ssize_t piece = pread(in, window.get() + got, length - got, static_cast<off_t>(offset + got));
      if (piece < 0 && errno == EINTR) continue;
      if (piece < 0) {
        code = CodeFromErrno(errno);
        break;
      }
      // The kit became shorter than it was when the inflation began.
      if (piece == 0) {
        code = ERROR_INVALID_DATA;
        break;
      }
      got += static_cast<uint32_t>(piece);
    }
    if (code != ERROR_SUCCESS) break;
    stream.next_in = window.get();
    stream.avail_in = length;
    if (hasher) hasher->Update(stream.next_in, length);
    if (status != Z_OK) {
      // Past the stream's end or its damage: the window is only hashed.
      continue;
    }
    // The whole buffer each time: the output of a window is not bounded by
    // its input, and a full buffer takes fewer calls.
    for (;;) {
      stream.next_out = buffer.get();
      stream.avail_out = kWindowSize;
      status = inflate(&stream, Z_NO_FLUSH);
      if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_OK;
      const uint32_t count = kWindowSize - stream.avail_out;
      if (count > maxOutput - produced) {
        // More than the container's 32-bit offsets can address.
        status = Z_DATA_ERROR;
        break;
      }
      produced += count;
      uint32_t written = 0;
      // The temporary directory, not the kit, is at fault: full or failing.
      if (count > 0 && WriteFile(out, buffer.get(), count, &written) != ERROR_SUCCESS) {
        code = ERROR_CANTWRITE;
      }
      if (code != ERROR_SUCCESS) break;
      if (stream.avail_out != 0 || status != Z_OK) break;
    }
  }

  inflateEnd(&stream);
  CloseHandle(out);
  CloseHandle(in);
  if (code != ERROR_SUCCESS) return code;
  return status < 0 ? ERROR_INVALID_DATA : ERROR_SUCCESS;
}
