// The one writer of raw deflate streams (kittool's pack, the fuzzers' kits,
// the tests' fixtures): compressed in blocks on several threads, as pigz
// does: each block is primed with the 32 KiB of input before it, so the ratio
// barely suffers, and ends at a byte boundary (a sync flush) so that the
// blocks' outputs join into one stream. Block boundaries depend on the input
// alone, so the stream is the same whatever the number of threads, one
// thread included.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Compresses `input` at `level` (0 to 9) as one piece of a raw deflate
// stream, primed with `dictionary` (at most the 32 KiB before it). The piece
// ends at a byte boundary, or ends the stream when `last`. False when zlib
// fails.
bool CompressBlock(int level, std::string_view dictionary, std::string_view input, bool last,
                   std::string* out);

// The number of processors this process may run on; at least 1.
unsigned AvailableProcessors();

// The whole raw deflate stream of `data` at `level`, written on the
// caller's thread; empty (never a valid stream) when zlib fails.
std::string RawDeflate(std::string_view data, int level = 9);

class BlockDeflateWriter {
 public:
  // Takes each piece of compressed output; false stops the writer.
  using Sink = std::function<bool(const unsigned char* data, size_t size)>;
  static constexpr size_t kBlockSize = 256 * 1024;

  // Levels 0 to 9 as zlib's; `threads` 0 means AvailableProcessors(). The sink is called on the
  // caller's thread only, with the blocks' outputs in order.
  BlockDeflateWriter(int level, unsigned threads, Sink sink);
  ~BlockDeflateWriter();
  BlockDeflateWriter(const BlockDeflateWriter&) = delete;
  BlockDeflateWriter& operator=(const BlockDeflateWriter&) = delete;

  // False for a level outside 0 to 9.
  bool ready() const { return ready_; }
  // False when the sink refused or the compressor failed; the writer is
  // then of no further use.
  bool Write(const void* data, size_t size);
  // Compresses what is left, ending the stream, and hands it all to the sink.
  bool Finish();
  uint64_t bytesIn() const { return bytesIn_; }
  uint64_t bytesOut() const { return bytesOut_; }

 private:
  struct Block {
    std::string dictionary;
    std::string input;
    bool last = false;
    std::string output;
    bool done = false;
    bool ok = false;
  };

  // Queues the block being filled, and sinks finished blocks while too many
  // wait.
  bool Submit(bool last);
  // Sinks the oldest block once it is compressed.
  bool SinkOldest();
  void Work();

  int level_;
  Sink sink_;
  bool ready_ = false;
  bool failed_ = false;
  uint64_t bytesIn_ = 0;
  uint64_t bytesOut_ = 0;
  std::string filling_;
  std::string tail_;  // the last 32 KiB of input before `filling_`
  size_t inFlightLimit_ = 1;

  // Blocks in stream order; the workers take those not yet started.
  std::deque<std::shared_ptr<Block>> blocks_;
  std::deque<std::shared_ptr<Block>> waiting_;  // guarded by mutex_
  bool stopping_ = false;                       // guarded by mutex_
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  std::vector<std::thread> workers_;
};
