// Test helpers: a temporary directory per test, whole-file bytes, a scoped
// locale and a scoped environment variable.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace launcher_test {

// A fresh directory under the system's temporary directory, removed with
// everything in it (a mount made inside is detached first).
class TempDir {
 public:
  TempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/launcher_test.XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    if (mounted_) umount2(mounted_->c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // Mounts a tmpfs of `bytes` at `where` (an existing directory), read-only
  // when asked, which even root cannot write to; the reason when mounting is
  // not permitted here. One mount per directory.
  std::optional<std::string> MountTmpfs(const std::string& where, size_t bytes,
                                        bool readOnly = false) {
    std::string options = "size=" + std::to_string(bytes);
    unsigned long flags = readOnly ? MS_RDONLY : 0;
    if (mount("tmpfs", where.c_str(), "tmpfs", flags, options.c_str()) != 0) {
      return std::string("cannot mount a tmpfs: ") + strerror(errno);
    }
    mounted_ = where;
    return std::nullopt;
  }

 private:
  std::string path_;
  std::optional<std::string> mounted_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Fills the file system holding `directory` until a write fails.
inline void FillFileSystem(const std::string& directory) {
  std::ofstream filler(directory + "/filler", std::ios::binary);
  std::string block(4096, 'f');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : saved_(setlocale(LC_ALL, nullptr)) {
    ok_ = setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleScope() { setlocale(LC_ALL, saved_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_;
};

// Sets an environment variable for the scope and restores it afterwards.
class EnvScope {
 public:
  EnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvScope() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace launcher_test
