#include "kit/inflate.h"

#include <errno.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "fs/file_layer.h"
#include "kit/kit_checksum.h"
#include "kit/raw_decoder.h"

namespace {

constexpr uint32_t kWindowSize = 32768;

}  // namespace

const char* KitDecoderName() { return RawDecoder::Name(); }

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

  RawDecoder decoder;
  RawDecoder::Step step = decoder.ready() ? RawDecoder::Step::kGoing : RawDecoder::Step::kInvalid;
  auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kWindowSize);
  uint64_t produced = 0;
  // Windows are read, not mapped: a kit that shrinks while it is inflated
  // must end in a short read, not in a fault on a page past its new end.
  // With a digest they are read into the hasher's buffers, which it hashes on
  // its own thread while they are inflated here, or into its spill when it
  // lags behind; it has ended when this returns.
  std::optional<BackgroundSha256> hasher;
  std::unique_ptr<unsigned char[]> ownWindow;
  if (digest != nullptr) {
    // The space check before Load counted UnpackRoom for the container: the
    // spill takes only what lies beyond that.
    const uint64_t kitSize = size > 0 ? static_cast<uint64_t>(size) : 0;
    hasher.emplace(digest, kWindowSize, GetTempDirectory(), UnpackRoom(kitSize));
  } else {
    ownWindow = std::make_unique_for_overwrite<unsigned char[]>(kWindowSize);
  }

  if (size < 0) {
    code = ERROR_INVALID_PARAMETER;
  }
  for (uint64_t offset = 0;
       code == ERROR_SUCCESS && (step == RawDecoder::Step::kGoing || hasher) &&
       offset < static_cast<uint64_t>(size);
       offset += kWindowSize) {
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(kWindowSize, static_cast<uint64_t>(size) - offset));
    unsigned char* window = hasher ? hasher->Acquire() : ownWindow.get();
    const ssize_t got = ReadAllAt(in, window, length, static_cast<off_t>(offset));
    if (got < 0) {
      code = CodeFromErrno(errno);
    } else if (got < static_cast<ssize_t>(length)) {
      // The kit became shorter than it was when the inflation began.
      code = ERROR_INVALID_DATA;
    }
    if (code != ERROR_SUCCESS) break;
    if (hasher) hasher->Submit(length);
    if (step != RawDecoder::Step::kGoing) {
      // Past the stream's end or its damage: the window is only hashed.
      continue;
    }
    decoder.SetInput(window, length);
    // The whole buffer each time: the output of a window is not bounded by
    // its input, and a full buffer takes fewer calls.
    for (;;) {
      const uint32_t left = decoder.InputLeft();
      uint32_t count = 0;
      step = decoder.Decode(buffer.get(), kWindowSize, &count);
      if (count > maxOutput - produced) {
        // More than the container's 32-bit offsets can address.
        step = RawDecoder::Step::kInvalid;
        break;
      }
      produced += count;
      uint32_t written = 0;
      // The temporary directory, not the kit, is at fault: full or failing.
      if (count > 0 && WriteFile(out, buffer.get(), count, &written) != ERROR_SUCCESS) {
        code = ERROR_CANTWRITE;
      }
      if (code != ERROR_SUCCESS || step != RawDecoder::Step::kGoing) break;
      // A buffer not filled means the window is used up, unless the decoder
      // stopped short of its end and can still go on.
      if (count < kWindowSize &&
          (decoder.InputLeft() == 0 || (count == 0 && decoder.InputLeft() == left))) {
        break;
      }
    }
  }

  CloseHandle(out);
  CloseHandle(in);
  // A window the spill took but cannot give back: the temporary directory
  // is failing, and the digest is not the kit's.
  if (hasher && !hasher->Finish() && (code == ERROR_SUCCESS || code == ERROR_INVALID_DATA)) {
    return ERROR_CANTWRITE;
  }
  if (code != ERROR_SUCCESS) return code;
  return step == RawDecoder::Step::kInvalid ? ERROR_INVALID_DATA : ERROR_SUCCESS;
}
