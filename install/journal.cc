#include "install/journal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "base/text.h"
#include "kit/file_layer.h"

namespace {

// The first line of every journal; the locale's encoding follows, since the
// paths are stored as the bytes handed to the file system.
constexpr char kJournalMagic[] = "v8stp journal 1 ";

bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISREG(held.st_mode) &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool WriteWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string EncodeRecord(char tag, const std::string& bytes) {
  return std::string(1, tag) + " " + std::to_string(bytes.size()) + " " + bytes + "\n";
}

std::string Codeset() { return nl_langinfo(CODESET); }

}  // namespace

FileLock::~FileLock() { Release(); }

bool FileLock::TryAcquire(const std::string& path) { return Acquire(path, true); }

bool FileLock::TryAcquireExisting(const std::string& path) { return Acquire(path, false); }

bool FileLock::Acquire(const std::string& path, bool create) {
  Release();
  // A few rounds: each lost one means a holder removed the file meanwhile.
  for (int round = 0; round < 8; ++round) {
    int fd = open(path.c_str(),
                  O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      return false;
    }
    // The file may have been removed (and made anew) between open and flock.
    if (SameFile(fd, path)) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    close(fd);
    if (!create) return false;
  }
  return false;
}

void FileLock::Unlock() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  path_.clear();
}

void FileLock::Release() {
  if (fd_ < 0) return;
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

std::string TemplateLockPath(const std::u16string& targetDirectory) {
  // The real path of the longest part that exists, so that two spellings of
  // one directory share a lock; the rest as written.
  std::string path = ToMultibyte(targetDirectory);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string rest;
  std::string key = path;
  for (std::string head = path; !head.empty();) {
    char resolved[PATH_MAX];
    if (realpath(head.c_str(), resolved) != nullptr) {
      key = std::string(resolved) + rest;
      break;
    }
    size_t slash = head.rfind('/');
    if (slash == std::string::npos) break;
    rest = head.substr(slash) + rest;
    head = head.substr(0, slash);
  }
  uint64_t hash = 1469598103934665603ull;  // 64-bit FNV-1a
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  static const char kHex[] = "0123456789abcdef";
  std::string name = "v8stp-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
  return ToMultibyte(GetTempDirectory()) + name + ".lock";
}

RunJournal::~RunJournal() {
  if (fd_ >= 0) close(fd_);
}

JournalCreation RunJournal::Create(const std::u16string& path,
                                   const std::u16string& targetDirectory) {
  std::string final = ToMultibyte(path);
  std::string directory = final.substr(0, final.rfind('/') + 1);
  std::string header = std::string(kJournalMagic) + Codeset() + "\n" +
                       EncodeRecord('T', ToMultibyte(targetDirectory));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Made and locked under a name no start treats as a journal, then
    // linked into place whole: a start never finds it unlocked or empty.
    std::string temporary = directory + "v8stp-j";
    for (int i = 0; i < 10; ++i) temporary += kLetters[generator() % (sizeof kLetters - 1)];
    int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return JournalCreation::kFailed;
    }
    // A start sweeping unlocked leftovers may take it first: try another.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, temporary)) {
      close(fd);
      continue;
    }
    if (!WriteWhole(fd, header)) {
      unlink(temporary.c_str());
      close(fd);
      return JournalCreation::kFailed;
    }
    int linked = link(temporary.c_str(), final.c_str());
    int linkError = errno;
    unlink(temporary.c_str());
    if (linked != 0) {
      close(fd);
      if (linkError == EEXIST) return JournalCreation::kTaken;
      if (linkError == ENOENT) continue;  // swept before the link
      return JournalCreation::kFailed;
    }
    fd_ = fd;
    path_ = final;
    return JournalCreation::kCreated;
  }
  return JournalCreation::kFailed;
}

bool RunJournal::Append(JournalRecord record, const std::u16string& path) {
  if (fd_ < 0) return false;
  return WriteWhole(fd_, EncodeRecord(static_cast<char>(record), ToMultibyte(path)));
}

void RunJournal::Remove() {
  if (fd_ < 0) return;
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

bool ReadJournal(int fd, JournalContents* contents) {
  std::string bytes;
  char buffer[65536];
  for (off_t offset = 0;;) {
    ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  std::string magic = std::string(kJournalMagic) + Codeset() + "\n";
  if (bytes.compare(0, magic.size(), magic) != 0) return false;
  contents->records.clear();
  contents->targetDirectory.clear();
  bool haveTarget = false;
  size_t position = magic.size();
  while (position < bytes.size()) {
    // Tag, space, decimal length, space, the bytes, newline. A record that
    // runs past the end can only be the last one, cut short as the process
    // died writing it, before the change it announces: it is dropped.
    if (position + 1 >= bytes.size()) break;
    if (bytes[position + 1] != ' ') return false;
    size_t i = position + 2;
    uint64_t length = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
      if (i - position > 12) return false;
      length = length * 10 + static_cast<uint64_t>(bytes[i] - '0');
    }
    if (i == bytes.size()) break;
    if (i == position + 2 || bytes[i] != ' ') return false;
    size_t space = i;
    if (space + 1 + length >= bytes.size()) break;
    if (bytes[space + 1 + length] != '\n') return false;
    char tag = bytes[position];
    std::string data = bytes.substr(space + 1, length);
    position = space + 2 + length;
    std::u16string path = FromMultibyte(data);
    if (data.find('\0') != std::string::npos || (path.empty() && !data.empty())) return false;
    if (tag == 'T') {
      if (haveTarget) return false;
      contents->targetDirectory = path;
      haveTarget = true;
      continue;
    }
    if (!haveTarget) return false;
    switch (tag) {
      case 'A':
      case 'D':
      case 'B':
      case 'F':
        contents->records.emplace_back(static_cast<JournalRecord>(tag), path);
        break;
      default:
        return false;
    }
  }
  return haveTarget && !contents->targetDirectory.empty();
}
