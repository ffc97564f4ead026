#include "kit/inflate.h"

#include <errno.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "fs/file_layer.h"
#include "kit/kit_checksum.h"
#include "kit/raw_decoder.h"

namespace {

constexpr uint32_t kWindowSize = 32768;

// How far a container's output may go, learnt from its head as it comes out.
class ContainerBound {
 public:
  ContainerBound(uint64_t counted, uint64_t maxOutput, HANDLE out, UnpackShortfall* shortfall)
      : counted_(counted), maxOutput_(maxOutput), out_(out), shortfall_(shortfall) {}

  // The bound before the table is known.
  uint64_t initial() const { return std::min(maxOutput_, std::max(counted_, kTableAllowance)); }
  bool settled() const { return head_.state() != ContainerHeadScanner::State::kReading; }

  // Reads `count` more bytes of output, `produced` bytes having been written
  // before them, and sets `*limit` once the table has passed. 0, or the code
  // to stop with.
  uint32_t Take(const unsigned char* data, uint32_t count, uint64_t produced, uint64_t* limit) {
    head_.Feed(data, count);
    if (head_.state() != ContainerHeadScanner::State::kKnown) return ERROR_SUCCESS;
    const uint64_t size = head_.size();
    if (size > maxOutput_) return ERROR_INVALID_DATA;
    // Bytes after the last entry's data have always loaded; they may take
    // what the space check counted, no more.
    *limit = std::max(size, std::min(counted_, maxOutput_));
    if (size <= counted_) return ERROR_SUCCESS;
    // Larger than counted: the rest (the table ends in this buffer, so some
    // is left) must fit now, or it would fill the disk before failing.
    struct statvfs room;
    if (fstatvfs(out_, &room) != 0) return ERROR_SUCCESS;  // the writes will tell
    const uint64_t free = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;
    if (free >= size - produced) return ERROR_SUCCESS;
    if (shortfall_ != nullptr) *shortfall_ = {size, free + produced};
    return ERROR_DISK_FULL;
  }

 private:
  ContainerHeadScanner head_;
  uint64_t counted_;
  uint64_t maxOutput_;
  HANDLE out_;
  UnpackShortfall* shortfall_;
};

// InflateKitFile, and InflateKitContainer when `container`.
uint32_t Inflate(const std::u16string& source, const std::u16string& destination,
                 uint64_t maxOutput, Sha256* digest, bool container, UnpackShortfall* shortfall) {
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
  uint64_t limit = maxOutput;
  std::optional<ContainerBound> bound;
  if (container) {
    bound.emplace(UnpackRoom(size > 0 ? static_cast<uint64_t>(size) : 0), maxOutput, out,
                  shortfall);
    limit = bound->initial();
  }
  // What stopped the decoding, when not the stream's end or its damage: the
  // rest of the kit is still hashed, as after damage.
  uint32_t stop = ERROR_SUCCESS;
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
      if (bound && !bound->settled()) {
        stop = bound->Take(buffer.get(), count, produced, &limit);
      }
      if (stop == ERROR_SUCCESS && count > limit - produced) stop = ERROR_INVALID_DATA;
      if (stop != ERROR_SUCCESS) {
        // Nothing of this buffer is written: the file stays within the bound.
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
  if (stop != ERROR_SUCCESS) return stop;
  // A stream must end with its final block: one cut short is damage, told
  // here rather than left to the container reader, which would pass a cut
  // that falls after the last entry's data.
  return step == RawDecoder::Step::kEnd ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

}  // namespace

const char* KitDecoderName() { return RawDecoder::Name(); }

uint32_t InflateKitFile(const std::u16string& source, const std::u16string& destination,
                        uint64_t maxOutput, Sha256* digest) {
  return Inflate(source, destination, maxOutput, digest, false, nullptr);
}

uint32_t InflateKitContainer(const std::u16string& source, const std::u16string& destination,
                             Sha256* digest, UnpackShortfall* shortfall) {
  return Inflate(source, destination, kMaxUnpackedSize, digest, true, shortfall);
}
