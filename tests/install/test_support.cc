#include "tests/install/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/text.h"
#include "kit/file_layer.h"

namespace {

// The system temporary directory as the process found it, before any test
// pointed TMPDIR elsewhere.
const std::string& SystemTempDirectory() {
  static const std::string directory = [] {
    const char* value = getenv("TMPDIR");
    return std::string(value != nullptr && *value != '\0' ? value : "/tmp");
  }();
  return directory;
}

void Fail(const std::string& what) { throw std::runtime_error(what + ": " + strerror(errno)); }

void PutU32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

void PutU64(std::string* out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

std::string Container(const std::vector<TestEntry>& entries, uint64_t* dataStart) {
  std::string out;
  PutU32(&out, 0);  // short description form
  for (int i = 0; i < 3; ++i) PutU32(&out, 0);
  PutU32(&out, static_cast<uint32_t>(entries.size()));
  uint32_t offset = 0;
  for (const TestEntry& e : entries) {
    PutU32(&out, static_cast<uint32_t>(24 + 2 * e.name.size()));
    PutU32(&out, static_cast<uint32_t>(e.name.size()));
    for (char16_t c : e.name) {
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>(c >> 8));
    }
    PutU64(&out, FileTimeFromUnix(e.mtime));
    PutU32(&out, offset);
    PutU32(&out, static_cast<uint32_t>(e.data.size()));
    offset += static_cast<uint32_t>(e.data.size());
  }
  *dataStart = out.size();
  for (const TestEntry& e : entries) out += e.data;
  return out;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = SystemTempDirectory() + "/install_test.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

EnvScope::EnvScope(const char* name, const std::string& value) : name_(name) {
  const char* old = getenv(name);
  had_ = old != nullptr;
  if (had_) old_ = old;
  setenv(name, value.c_str(), 1);
}

EnvScope::~EnvScope() {
  if (had_) {
    setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

CwdScope::CwdScope(const std::string& directory) {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) == nullptr) Fail("getcwd");
  old_ = buffer;
  if (chdir(directory.c_str()) != 0) Fail("chdir");
}

CwdScope::~CwdScope() {
  if (chdir(old_.c_str()) != 0) perror("chdir back");
}

TmpfsMount::TmpfsMount(const std::string& directory, const std::string& options, bool readOnly)
    : directory_(directory) {
  if (mount("tmpfs", directory.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    error_ = std::string("cannot mount a tmpfs: ") + strerror(errno);
  }
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) umount2(directory_.c_str(), MNT_DETACH);
}

void WriteBytes(const std::string& path, const std::string& content, mode_t mode) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) Fail("open " + path);
  if (write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    close(fd);
    Fail("write " + path);
  }
  fchmod(fd, mode);
  close(fd);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void SetMtime(const std::string& path, int64_t seconds) {
  struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) Fail("utimensat");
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

std::vector<std::string> List(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void Walk(const std::string& root, const std::string& relative, Snapshot* snapshot) {
  for (const std::string& name : List(root + "/" + relative)) {
    std::string rel = relative.empty() ? name : relative + "/" + name;
    std::string full = root + "/" + rel;
    struct stat st;
    if (lstat(full.c_str(), &st) != 0) Fail("lstat " + full);
    Node node{'?', st.st_mode, "", st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (S_ISREG(st.st_mode)) {
      node.type = 'f';
      node.content = ReadBytes(full);
    } else if (S_ISLNK(st.st_mode)) {
      node.type = 'l';
      char target[4096];
      ssize_t n = readlink(full.c_str(), target, sizeof target);
      node.content.assign(target, n > 0 ? n : 0);
    } else if (S_ISDIR(st.st_mode)) {
      node.type = 'd';
      node.mtimeSeconds = 0;
      node.mtimeNanoseconds = 0;
    }
    (*snapshot)[rel] = node;
    if (node.type == 'd') Walk(root, rel, snapshot);
  }
}

}  // namespace

Snapshot TakeSnapshot(const std::string& root) {
  Snapshot snapshot;
  Walk(root, "", &snapshot);
  return snapshot;
}

std::string DescribeDifferences(const Snapshot& before, const Snapshot& after) {
  std::ostringstream out;
  for (const auto& [path, node] : before) {
    auto it = after.find(path);
    if (it == after.end()) {
      out << "missing: " << path << "\n";
    } else if (!(it->second == node)) {
      out << "changed: " << path << " (type " << node.type << "->" << it->second.type << ", mode "
          << std::oct << node.mode << "->" << it->second.mode << std::dec << ", mtime "
          << node.mtimeSeconds << "->" << it->second.mtimeSeconds << ", content "
          << (node.content == it->second.content ? "same" : "differs") << ")\n";
    }
  }
  for (const auto& [path, node] : after) {
    if (before.find(path) == before.end()) out << "added: " << path << "\n";
  }
  return out.str();
}

void WriteKit(const std::string& path, const std::vector<TestEntry>& entries) {
  uint64_t dataStart = 0;
  std::string container = Container(entries, &dataStart);
  z_stream stream{};
  if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string packed(deflateBound(&stream, container.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(container.data());
  stream.avail_in = static_cast<uInt>(container.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  WriteBytes(path, packed);
}

uint64_t DataOffsetInContainer(const std::vector<TestEntry>& entries, size_t index) {
  uint64_t offset = 20;  // form selector, three empty strings, entry count
  for (const TestEntry& e : entries) offset += 24 + 2 * e.name.size();
  for (size_t i = 0; i < index; ++i) offset += entries[i].data.size();
  return offset;
}

std::u16string U16(const std::string& ascii) { return FromMultibyte(ascii); }
