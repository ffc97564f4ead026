/*
 * Compresses input into one raw deflate stream from independently compressed blocks. Write gathers
 * input into full blocks, and Submit gives each one the input before it as dictionary, then queues
 * it for the workers or, when there are none, compresses it in place. SinkOldest waits for the
 * front block and passes on its output, so pieces leave in input order even when workers finish
 * out of order. Finish must come last, since it alone submits the block that ends the stream.
 */
#include "kit/deflate_writer.h"

#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <system_error>

namespace {

constexpr size_t kDictionarySize = 32768;

}  // namespace

bool CompressBlock(int level, std::string_view dictionary, std::string_view input, bool last,
                   std::string* out) {
  z_stream stream{};
  // Negative window bits make zlib write raw deflate, without header or trailer, over a 32 KiB
  // window.
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  bool ok = dictionary.empty() ||
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                                 static_cast<uInt>(dictionary.size())) == Z_OK;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  // The bound covers a whole stream; the sync flush's empty stored block and
  // the end of the stream add a few bytes at most.
  out->resize(deflateBound(&stream, static_cast<uLong>(input.size())) + 16);
  size_t produced = 0;
  while (ok) {
    stream.next_out = reinterpret_cast<Bytef*>(out->data() + produced);
    stream.avail_out = static_cast<uInt>(out->size() - produced);
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    produced = out->size() - stream.avail_out;
    // Other statuses are not failures here: a full buffer may hide pending output, so the loop
    // enlarges it and calls again with the same flush.
    if (status == Z_STREAM_ERROR) ok = false;
    if (status == Z_STREAM_END) break;
    // Room left over: the flush is complete (the end of the stream would
    // have been Z_STREAM_END).
    if (stream.avail_out > 0) {
      ok = ok && !last;
      break;
    }
    out->resize(out->size() + 65536);
  }
  deflateEnd(&stream);
  out->resize(produced);
  return ok;
}

unsigned AvailableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  // hardware_concurrency may return 0 when the number is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

BlockDeflateWriter::BlockDeflateWriter(int level, unsigned threads, Sink sink)
    : level_(level), sink_(std::move(sink)), ready_(level >= 0 && level <= 9) {
  if (threads == 0) threads = AvailableProcessors();
  // One thread compresses in the caller; more start workers, each with a
  // block to work on and one waiting.
  if (threads > 1) {
    try {
      for (unsigned i = 0; i < threads; ++i) workers_.emplace_back(&BlockDeflateWriter::Work, this);
    } catch (const std::system_error&) {
      // Fewer workers, or none: the caller compresses what they do not.
    }
  }
  // With 2 workers the limit is 4, so Submit returns with at most 3 blocks outstanding. With none
  // it is 1, and each block is sunk before Submit returns.
  inFlightLimit_ = std::max<size_t>(1, 2 * workers_.size());
  filling_.reserve(kBlockSize);
}

BlockDeflateWriter::~BlockDeflateWriter() {
  {
    // Setting the flag under the mutex keeps a worker from missing the wake-up between its test
    // and its sleep. Blocks not yet started are dropped; one being compressed is completed before
    // the join.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool BlockDeflateWriter::Write(const void* data, size_t size) {
  if (!ready_ || failed_) return false;
  const auto* bytes = static_cast<const char*>(data);
  bytesIn_ += size;
  while (size > 0) {
    const size_t piece = std::min(size, kBlockSize - filling_.size());
    filling_.append(bytes, piece);
    bytes += piece;
    size -= piece;
    // 600 KiB of input submits two full blocks here and leaves 88 KiB for Finish. After an exact
    // multiple of the block size, Finish submits an empty last block, which still ends the stream.
    if (filling_.size() == kBlockSize && !Submit(false)) return false;
  }
  return true;
}

bool BlockDeflateWriter::Finish() {
  if (!ready_ || failed_ || !Submit(true)) return false;
  while (!blocks_.empty()) {
    if (!SinkOldest()) return false;
  }
  return true;
}

bool BlockDeflateWriter::Submit(bool last) {
  auto block = std::make_shared<Block>();
  block->dictionary = tail_;
  block->last = last;
  // The next block's dictionary: the last 32 KiB of the input so far.
  if (filling_.size() >= kDictionarySize) {
    tail_.assign(filling_, filling_.size() - kDictionarySize, kDictionarySize);
  } else {
    tail_.append(filling_);
    if (tail_.size() > kDictionarySize) tail_.erase(0, tail_.size() - kDictionarySize);
  }
  block->input.swap(filling_);
  filling_.clear();
  filling_.reserve(kBlockSize);
  blocks_.push_back(block);
  if (workers_.empty()) {
    block->ok = CompressBlock(level_, block->dictionary, block->input, block->last, &block->output);
    block->done = true;
  } else {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(block);
    }
    work_.notify_one();
  }
  while (blocks_.size() >= inFlightLimit_) {
    if (!SinkOldest()) return false;
  }
  return true;
}

bool BlockDeflateWriter::SinkOldest() {
  std::shared_ptr<Block> block = blocks_.front();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Once `done` is seen under the mutex, the worker no longer changes the block, so its result
    // is read without the lock. `blocks_` itself needs none, as workers never touch it.
    finished_.wait(lock, [&block] { return block->done; });
  }
  blocks_.pop_front();
  if (!block->ok) failed_ = true;
  if (!failed_ && !block->output.empty()) {
    failed_ =
        !sink_(reinterpret_cast<const unsigned char*>(block->output.data()), block->output.size());
    bytesOut_ += block->output.size();
  }
  return !failed_;
}

void BlockDeflateWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Block> block = waiting_.front();
    waiting_.pop_front();
    // Compression runs unlocked so that workers overlap; the result stays local until the lock is
    // held again.
    lock.unlock();
    std::string output;
    const bool ok = CompressBlock(level_, block->dictionary, block->input, block->last, &output);
    lock.lock();
    block->output.swap(output);
    block->ok = ok;
    block->done = true;
    finished_.notify_all();
  }
}

std::string RawDeflate(std::string_view data, int level) {
  std::string out;
  // One thread means no workers, so the sink fills `out` during Write and Finish.
  BlockDeflateWriter writer(level, 1, [&out](const unsigned char* bytes, size_t size) {
    out.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  });
  if (!writer.Write(data.data(), data.size()) || !writer.Finish()) return std::string();
  return out;
}
