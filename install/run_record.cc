/*
 * Keeps one locked note per run, so that a later start can tell a dead run from a live one by
 * whether the lock can be taken. RunRecord::Create writes a header, the target and the directories
 * about to be made, then holds the descriptor, and the lock with it, until Remove or Keep.
 * ListRunRecords and TakeRunRecord are the reading side: RecoverKilledRuns takes each record it
 * can lock, repairs the target and unlinks the file once nothing waits there.
 */
#include "install/run_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/text.h"
#include "fs/disk.h"
#include "fs/file_layer.h"
#include "install/journal.h"

namespace {

constexpr char kMagic[] = "v8stp run 1 ";
constexpr char kPrefix[] = "run-";

// Names the locale's character set because paths are stored in its bytes: TakeRunRecord compares
// the whole line, so a record made under another set is refused, not misread.
std::string Header() { return std::string(kMagic) + nl_langinfo(CODESET) + "\n"; }

// The byte count lets a path hold spaces or newlines: 'T' with "/opt/t/" gives "T 7 /opt/t/" and a
// newline.
std::string Record(char tag, const std::string& bytes) {
  return std::string(1, tag) + " " + std::to_string(bytes.size()) + " " + bytes + "\n";
}

std::string Home() {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const struct passwd* entry = getpwuid(geteuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Makes `path` and its missing parents, private to this user.
bool MakePrivatePath(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // For "/a/b" this makes "/a", then "/a/b". EEXIST also covers a file or a link, which the
    // lstat below rules out for the last component.
    if (DiskMakeDirectory(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace

std::string RunRecordDirectory() {
  const char* state = getenv("XDG_STATE_HOME");
  // A relative value counts as unset.
  std::string base = state != nullptr && state[0] == '/' ? state : "";
  if (base.empty()) {
    std::string home = Home();
    if (home.empty() || home == "/") return "";
    base = home + "/.local/state";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/tavik-setup/runs";
}

RunRecord::~RunRecord() { Keep(); }

bool RunRecord::Create(const std::u16string& targetDirectory,
                       const std::vector<std::u16string>& madeDirectories) {
  Keep();
  std::string directory = RunRecordDirectory();
  if (directory.empty() || !MakePrivatePath(directory)) return false;
  std::string bytes = Header() + Record('T', ToMultibyte(targetDirectory));
  for (const std::u16string& made : madeDirectories) bytes += Record('D', ToMultibyte(made));
  std::string path;
  int fd = CreateUniqueFile(directory + "/" + kPrefix, 0600, &path);
  if (fd < 0) return false;
  // Locked before it holds anything: a start takes an unlocked record for
  // one whose run is gone.
  // On disk, and named, before the directories it names are made.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, bytes.data(), bytes.size()) ||
      Disk().Sync(fd) != 0 || !SyncDirectory(directory)) {
    // Unlinked before the close gives up the lock, so that no start takes a half-written record.
    DiskUnlink(path.c_str());
    close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void RunRecord::Remove() {
  if (fd_ < 0) return;
  // The name goes first, while the lock is held; Keep then closes the file and makes further calls
  // do nothing.
  DiskUnlink(path_.c_str());
  Keep();
}

void RunRecord::Keep() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  path_.clear();
}

std::vector<std::string> ListRunRecords() {
  std::vector<std::string> names;
  std::string directory = RunRecordDirectory();
  if (DIR* stream = directory.empty() ? nullptr : opendir(directory.c_str())) {
    while (struct dirent* entry = readdir(stream)) {
      std::string name = entry->d_name;
      if (name.compare(0, sizeof kPrefix - 1, kPrefix) == 0) names.push_back(directory + "/" + name);
    }
    closedir(stream);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool TakeRunRecord(const std::string& path, int* fd, RecordedRun* run) {
  *fd = DiskOpen(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (*fd < 0) return false;
  struct stat st;
  char buffer[65536];
  std::string bytes;
  // The lock fails at once while the run lives. A link count of 0 means the file was removed
  // between the open and the lock.
  bool ok = flock(*fd, LOCK_EX | LOCK_NB) == 0 && fstat(*fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid() && (st.st_mode & 022) == 0 && st.st_nlink == 1;
  for (off_t at = 0; ok;) {
    ssize_t n = ReadAllAt(*fd, buffer, sizeof buffer, at);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    at += n;
  }
  std::string header = Header();
  ok = ok && bytes.compare(0, header.size(), header) == 0;
  run->path = path;
  run->targetDirectory.clear();
  run->madeDirectories.clear();
  // Tag, space, length, space, bytes, newline; a record cut short is the
  // last one, written as the process died, before anything was made.
  for (size_t at = header.size(); ok && at < bytes.size();) {
    size_t space = bytes.find(' ', at + 2);
    // Stops at a cut record but keeps those before it; at most 12 digits pass as a length. With "T
    // 7 /opt/t/" at 0, space is 3, the newline is at 11 and the next record starts at 12.
    if (bytes[at + 1] != ' ' || space == std::string::npos || space - at > 14) break;
    size_t length = std::strtoul(bytes.c_str() + at + 2, nullptr, 10);
    if (space + 1 + length >= bytes.size() || bytes[space + 1 + length] != '\n') break;
    std::u16string text = FromMultibyte(bytes.substr(space + 1, length));
    if (bytes[at] == 'T' && run->targetDirectory.empty()) {
      run->targetDirectory = text;
    } else if (bytes[at] == 'D' && !text.empty() && text[0] == u'/') {
      run->madeDirectories.push_back(text);
    } else {
      // A whole record with an unknown tag, a second target or a relative directory refuses the
      // file.
      ok = false;
    }
    at = space + 2 + length;
  }
  // A file cut inside its T record has no target and is refused here.
  ok = ok && !run->targetDirectory.empty() && run->targetDirectory[0] == u'/';
  if (!ok) {
    close(*fd);
    *fd = -1;
  }
  return ok;
}
