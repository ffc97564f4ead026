// Fixtures shared by the kit tests: temporary directories, environment and
// mounts that undo themselves, raw deflate, and container bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fresh directory under the system temporary directory, removed with
// everything in it when destroyed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Sets (or with nullopt unsets) an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// A tmpfs mounted on `directory` with `options` (such as "size=64k");
// mounted() is false where the system does not let us mount.
class TmpfsMount {
 public:
  TmpfsMount(const std::string& directory, const std::string& options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::string directory_;
  bool mounted_ = false;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view bytes);
// Names in `directory` that begin with "edf".
std::vector<std::string> EdfFiles(const std::string& directory);
// Deterministic pseudo-random bytes.
std::string RandomBytes(size_t count, uint32_t seed);

// One raw deflate stream (no header, no check value).
std::string RawDeflate(std::string_view data, int level = 9);
// What zlib makes of a raw deflate stream, as far as it goes.
std::string RawInflate(std::string_view stream);
// A raw deflate stream of stored blocks only: its length is the data's plus
// five bytes per block of at most 65535 bytes.
std::string StoredDeflate(std::string_view data);

// Little-endian pieces of an unpacked container.
std::string U32(uint32_t value);
std::string U64(uint64_t value);
std::string Utf16(std::u16string_view text);
std::string Counted(std::u16string_view text);
std::string DescriptionRecord(std::u16string_view language, std::u16string_view product,
                              std::u16string_view vendor, std::u16string_view path,
                              std::string_view extra = {});
std::string EntryRecord(std::u16string_view name, uint64_t time, uint32_t offset, uint32_t size,
                        std::string_view extra = {});

// The largest single operator new request between Start and Stop.
void StartAllocationTracking();
size_t StopAllocationTracking();
