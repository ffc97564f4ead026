/*
 * Writes, reads and lists files, and answers questions about paths, for tests. The writer and the
 * lister report a failed system call through Fail, which reads errno, so nothing that can change
 * errno may come between the two. The path queries use lstat and so describe a link itself, not
 * its target.
 */
#include "tests/support/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + strerror(errno));
}

}  // namespace

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent: nothing to make.
  if (!parent.empty()) std::filesystem::create_directories(parent);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) Fail("open " + path);
  // write may take fewer bytes than offered; the loop drops those and offers the rest.
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      // close may overwrite errno, which Fail needs for its message.
      const int error = errno;
      close(fd);
      errno = error;
      Fail("write " + path);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  // open() applies the umask and leaves an existing file's mode alone.
  const bool modeSet = fchmod(fd, mode) == 0;
  if (close(fd) != 0 || !modeSet) Fail("finish " + path);
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string out;
  // Low byte first: U+20AC becomes AC 20. A surrogate pair becomes four bytes, unit by unit.
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> ListDirectory(const std::string& directory, std::string_view prefix) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) Fail("opendir " + directory);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && name.starts_with(prefix)) names.emplace_back(name);
  }
  closedir(dir);
  // readdir promises no order; sorting makes the result comparable with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}
