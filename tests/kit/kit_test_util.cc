#include "tests/kit/kit_test_util.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

// Taken once, before any test points TMPDIR somewhere else.
const std::string& SystemTempDirectory() {
  static const std::string path = std::filesystem::temp_directory_path().string();
  return path;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = SystemTempDirectory() + "/kit_test_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = getenv(name)) saved_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

TmpfsMount::TmpfsMount(const std::string& directory, const std::string& options)
    : directory_(directory) {
  std::filesystem::create_directories(directory);
  mounted_ = mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) umount2(directory_.c_str(), MNT_DETACH);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> EdfFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("edf", 0) == 0) names.push_back(name);
  }
  return names;
}

std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string RawDeflate(std::string_view data, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string RawInflate(std::string_view stream) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
  std::string out;
  char buffer[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int status;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (status == Z_OK && z.avail_out == 0);
  inflateEnd(&z);
  return out;
}

std::string StoredDeflate(std::string_view data) {
  std::string out;
  size_t position = 0;
  do {
    const size_t length = std::min<size_t>(65535, data.size() - position);
    const bool last = position + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00, then padding to the byte
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(data.substr(position, length));
    position += length;
  } while (position < data.size());
  return out;
}

std::string U32(uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

std::string U64(uint64_t value) {
  std::string out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

std::string Utf16(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

std::string Counted(std::u16string_view text) {
  return U32(static_cast<uint32_t>(text.size())) + Utf16(text);
}

std::string DescriptionRecord(std::u16string_view language, std::u16string_view product,
                              std::u16string_view vendor, std::u16string_view path,
                              std::string_view extra) {
  std::string body = Counted(language) + Counted(product) + Counted(vendor) + Counted(path);
  body.append(extra);
  return U32(static_cast<uint32_t>(body.size() + 4)) + body;
}

std::string EntryRecord(std::u16string_view name, uint64_t time, uint32_t offset, uint32_t size,
                        std::string_view extra) {
  std::string body =
      U32(static_cast<uint32_t>(name.size())) + Utf16(name) + U64(time) + U32(offset) + U32(size);
  body.append(extra);
  return U32(static_cast<uint32_t>(body.size() + 4)) + body;
}
