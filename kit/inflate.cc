#include "kit/inflate.h"

#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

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
    return code;
  }
  int64_t size = SetFilePointer(in, 0, 0, FILE_END);

  z_stream stream{};
  int status = inflateInit2(&stream, -15);
  auto buffer = std::make_unique<unsigned char[]>(kWindowSize);
  // Windows must start on a page boundary; on 4 KiB pages every window does.
  const auto pageSize = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  uint64_t produced = 0;

  if (size < 0) {
    code = ERROR_INVALID_PARAMETER;
  }
  for (uint64_t offset = 0; code == ERROR_SUCCESS && (status == Z_OK || digest != nullptr) &&
                            offset < static_cast<uint64_t>(size);
       offset += kWindowSize) {
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(kWindowSize, static_cast<uint64_t>(size) - offset));
    const uint64_t mapStart = offset - offset % pageSize;
    const size_t mapLength = length + (offset - mapStart);
    void* map = mmap(nullptr, mapLength, PROT_READ, MAP_PRIVATE, in, static_cast<off_t>(mapStart));
    if (map == MAP_FAILED) {
      code = CodeFromErrno(errno);
      break;
    }
    stream.next_in = static_cast<unsigned char*>(map) + (offset - mapStart);
    stream.avail_in = length;
    if (digest != nullptr) digest->Update(stream.next_in, length);
    if (status != Z_OK) {
      // Past the stream's end or its damage: the window is only hashed.
      munmap(map, mapLength);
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
      if (count > 0) code = WriteFile(out, buffer.get(), count, &written);
      if (code != ERROR_SUCCESS) break;
      if (stream.avail_out != 0 || status != Z_OK) break;
    }
    munmap(map, mapLength);
  }

  inflateEnd(&stream);
  CloseHandle(out);
  CloseHandle(in);
  if (code != ERROR_SUCCESS) return code;
  return status < 0 ? ERROR_INVALID_DATA : ERROR_SUCCESS;
}
