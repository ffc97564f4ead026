// Feeds kit files to DistributionKit::Load. Besides the sanitizers' findings
// it checks what Load promises: a loaded kit's entries lie inside the
// unpacked container, and a failed Load leaves no container behind.
//
// Kits are compressed, so mutating their bytes mostly yields invalid deflate
// data. The custom mutator therefore mutates the unpacked container most of
// the time and compresses it again, and the raw kit bytes the rest of the time.
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "kit/container_format.h"
#include "kit/deflate_writer.h"
#include "kit/distribution_kit.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t kMaxContainer = 1 << 16;

std::string g_workDirectory;  // TMPDIR for the unpacked containers
std::string g_kitPath;

bool HasContainerFiles() {
  for (const auto& entry : std::filesystem::directory_iterator(g_workDirectory)) {
    if (entry.path().filename().string().rfind("edf", 0) == 0) return true;
  }
  return false;
}

void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(g_workDirectory, ignored);
}

// Inflates as much of `size` bytes as is valid, up to kMaxContainer.
std::vector<uint8_t> Unpack(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(kMaxContainer);
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return {};
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// Raw deflate of `container` into `out` (room `room`); 0 when it does not fit.
size_t Pack(const std::vector<uint8_t>& container, int level, uint8_t* out, size_t room) {
  size_t size = 0;
  BlockDeflateWriter writer(level, 1, [&](const unsigned char* data, size_t count) {
    if (count > room - size) return false;
    std::memcpy(out + size, data, count);
    size += count;
    return true;
  });
  return writer.Write(container.data(), container.size()) && writer.Finish() ? size : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/kit_fuzz_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    abort();
  }
  g_workDirectory = pattern;
  g_kitPath = g_workDirectory + "/kit.efd";
  setenv("TMPDIR", g_workDirectory.c_str(), 1);
  atexit(RemoveWorkDirectory);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  std::minstd_rand random(seed);
  if (random() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<uint8_t> container = Unpack(data, size);
  const size_t used = container.size();
  container.resize(std::min(kMaxContainer, used + 256));
  container.resize(LLVMFuzzerMutate(container.data(), used, container.size()));
  std::vector<uint8_t> packed(maxSize);
  const size_t packedSize =
      Pack(container, static_cast<int>(random() % 10), packed.data(), packed.size());
  if (packedSize == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, packed.data(), packedSize);
  return packedSize;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* kitFile = std::fopen(g_kitPath.c_str(), "wb");
  if (kitFile == nullptr || std::fwrite(data, 1, size, kitFile) != size ||
      std::fclose(kitFile) != 0) {
    std::perror(g_kitPath.c_str());
    abort();
  }
  // One kit for every run: its 1 MiB copy buffer is allocated once.
  static DistributionKit kit;
  kit.descriptions.clear();
  if (kit.Load(FromMultibyte(g_kitPath)) == ERROR_SUCCESS) {
    uint64_t unpackedSize = 0;
    if (!GetFileSize(kit.unpackedPath, &unpackedSize)) abort();
    for (const KitEntry& entry : kit.entries) {
      if (entry.dataOffset + entry.dataSize > unpackedSize) abort();
    }
    kit.Release();
  } else if (kit.unpackedHandle != INVALID_HANDLE_VALUE || !kit.unpackedPath.empty() ||
             !kit.entries.empty()) {
    abort();
  }
  if (HasContainerFiles()) abort();
  return 0;
}
