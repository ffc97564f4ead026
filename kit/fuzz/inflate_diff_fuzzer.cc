// Runs the build's inflater (InflateKitFile, ISA-L behind the stream check
// in an ISA-L build) and zlib itself on each input, and aborts when their
// verdicts differ, or their outputs when both take the stream: a kit must be
// judged alike whichever decoder a build has.
//
// Half the time the mutator flips a few bits near the start of a stream,
// where its first block header and Huffman code lengths lie.
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/text.h"
#include "kit/inflate.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Output beyond this is not compared: both sides stop there.
constexpr uint64_t kMaxOutput = 8 << 20;

std::string g_workDirectory;

void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(g_workDirectory, ignored);
}

// zlib's verdict, as the zlib build's decoder reaches it: the final block
// must end. False also when the output would pass kMaxOutput (`*tooLong`).
bool ZlibInflate(const uint8_t* data, size_t size, std::string* out, bool* tooLong) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) abort();
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  unsigned char buffer[32768];
  int status = Z_OK;
  *tooLong = false;
  while (status == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    out->append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    if (out->size() > kMaxOutput) {
      *tooLong = true;
      break;
    }
    if (status == Z_BUF_ERROR ||
        (status == Z_OK && stream.avail_out != 0 && stream.avail_in == 0)) {
      break;
    }
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/inflate_diff_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    abort();
  }
  g_workDirectory = pattern;
  atexit(RemoveWorkDirectory);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  std::minstd_rand random(seed);
  if (size == 0 || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const size_t span = std::min<size_t>(size, 96);
  for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
    data[random() % span] ^= static_cast<uint8_t>(1u << (random() % 8));
  }
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string kit = g_workDirectory + "/kit";
  const std::string unpacked = g_workDirectory + "/out";
  {
    std::ofstream out(kit, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) abort();
  }
  std::remove(unpacked.c_str());
  const uint32_t code = InflateKitFile(FromMultibyte(kit), FromMultibyte(unpacked), kMaxOutput);
  std::string expected;
  bool tooLong = false;
  const bool zlibTakes = ZlibInflate(data, size, &expected, &tooLong);
  if (tooLong) return 0;
  if (code != ERROR_SUCCESS && code != ERROR_INVALID_DATA) abort();  // the files themselves
  const bool kitTakes = code == ERROR_SUCCESS;
  if (kitTakes != zlibTakes) {
    std::fprintf(stderr, "verdicts differ: %s %s, zlib %s\n", KitDecoderName(),
                 kitTakes ? "takes the stream" : "refuses it",
                 zlibTakes ? "takes it" : "refuses it");
    abort();
  }
  if (kitTakes && ReadAll(unpacked) != expected) {
    std::fprintf(stderr, "outputs differ\n");
    abort();
  }
  return 0;
}
