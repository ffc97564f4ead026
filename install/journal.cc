/*
 * Writes a run's journal as tagged, length-prefixed records, reads it back, and guards files and
 * directories with flock. RunJournal::Create puts the header and target directory in place under
 * lock; the Append methods then add records at the end through AppendBytes. A caller appends its
 * announcing records, calls MakeDurable, and only then makes the changes. ReadJournal parses the
 * same format into JournalContents. The locks live with their open descriptors, so closing one, or
 * the death of the process, ends its lock.
 */
#include "install/journal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/text.h"
#include "fs/disk.h"
#include "fs/file_layer.h"

namespace {

// The first line of every journal; the locale's encoding follows, since the
// paths are stored as the bytes handed to the file system. Version 1 is an
// earlier version's, read only.
constexpr char kJournalMagic[] = "v8stp journal 2 ";
constexpr char kJournalMagicVersion1[] = "v8stp journal 1 ";

// lstat does not follow a link, so a symbolic link put at `path` has its own inode and does not
// match. A name that is gone also gives false.
bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISREG(held.st_mode) &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool WriteWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = Disk().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or a write that makes no progress would loop forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// EncodeRecord('D', "/a b") gives "D 4 /a b" and a newline. The length counts bytes, so a path may
// itself hold spaces or newlines; the final newline lets the reader check the length.
std::string EncodeRecord(char tag, const std::string& bytes) {
  return std::string(1, tag) + " " + std::to_string(bytes.size()) + " " + bytes + "\n";
}

// Copied into a string because a later nl_langinfo or setlocale call may overwrite the buffer.
std::string Codeset() { return nl_langinfo(CODESET); }

}  // namespace

FileLock::~FileLock() { Release(); }

bool FileLock::TryAcquire(const std::string& path) { return Acquire(path, true); }

bool FileLock::TryAcquireExisting(const std::string& path) { return Acquire(path, false); }

bool FileLock::Acquire(const std::string& path, bool create) {
  // Any lock already held goes first, and its file with it, even if the new lock then fails.
  Release();
  // A few rounds: each lost one means a holder removed the file meanwhile.
  for (int round = 0; round < 8; ++round) {
    // O_NOFOLLOW refuses a symbolic link as the last component, and O_NONBLOCK keeps the open from
    // waiting on a special file; SameFile later rejects what is not a regular file.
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
  // With fd_ at -1 a later Release, the destructor's included, does nothing, so the file survives.
  close(fd_);
  fd_ = -1;
  path_.clear();
}

void FileLock::Release() {
  if (fd_ < 0) return;
  // Unlinked while the lock is still held: after the close another process could have locked the
  // file, and this would remove its name.
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

DirectoryLock::~DirectoryLock() { Release(); }

DirectoryLock::Result DirectoryLock::TryAcquire(const std::u16string& path) {
  Release();
  int fd = open(ToMultibyte(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // With O_DIRECTORY a path that names something other than a directory fails with ENOTDIR, so it
  // counts as missing.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kMissing : kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, which still has to tell a held lock from other failures.
    int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? kBusy : kFailed;
  }
  fd_ = fd;
  return kHeld;
}

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

// Fills a full identity: fileOnly stays false, so a caller that wants a kCreated record sets it
// afterwards. On failure `identity` is untouched.
bool IdentityOf(const std::string& path, FileIdentity* identity) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  *identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

void KillPointForTests() {
  // Read once per process; text that is not a number gives 0, which turns the kill off.
  // AppendBytes calls this before and after its write, so if appends are the first callers, 1 dies
  // before the first record and 2 just after it.
  static const long killAt = [] {
    const char* value = getenv("V8STP_TEST_KILL_AT");
    return value != nullptr ? strtol(value, nullptr, 10) : 0L;
  }();
  static std::atomic<long> calls{0};
  if (killAt > 0 && calls.fetch_add(1) + 1 == killAt) raise(SIGKILL);
}

void BackupGateForTests() {
  const char* gate = getenv("V8STP_TEST_BACKUP_GATE");
  if (gate == nullptr || gate[0] == '\0') return;
  std::string waiting = std::string(gate) + ".waiting", open = std::string(gate) + ".open";
  // If the mark cannot be made, the loop below ends at once, since it waits only while the mark
  // exists.
  if (FILE* mark = fopen(waiting.c_str(), "w")) fclose(mark);
  struct stat st;
  while (stat(waiting.c_str(), &st) == 0 && stat(open.c_str(), &st) != 0) usleep(10000);
}

void UndoGateForTests() {
  const char* gate = getenv("V8STP_TEST_UNDO_GATE");
  if (gate == nullptr || gate[0] == '\0') return;
  // Here the gate path itself holds the undo: when nothing is there, the mark is written and the
  // undo goes straight on.
  if (FILE* mark = fopen((std::string(gate) + ".waiting").c_str(), "w")) fclose(mark);
  struct stat st;
  while (stat(gate, &st) == 0) usleep(10000);
}

namespace {

bool AppendBytes(int fd, const std::string& record) {
  if (fd < 0) return false;
  KillPointForTests();
  // A recovering start holds the journal open at its beginning.
  off_t end = lseek(fd, 0, SEEK_END);
  // `end` is both where the record goes and the length to cut back to if the write fails.
  if (end < 0) return false;
  bool written = WriteWhole(fd, record);
  // A torn record would hide every record after it: it goes, so that the
  // undo's own records still follow a whole one.
  if (!written) {
    const int error = errno;
    // The descriptor's offset may now lie past the end, which does no harm because the next append
    // seeks first. errno is put back so that the caller sees the write's error, not the
    // truncation's.
    Disk().Truncate(fd, end);
    errno = error;
  }
  KillPointForTests();
  return written;
}

}  // namespace

bool AppendJournalRecord(int fd, JournalRecord record, const std::u16string& path) {
  return AppendBytes(fd, EncodeRecord(static_cast<char>(record), ToMultibyte(path)));
}

// The numbers precede the path in the order ReadJournal expects. Device 8, inode 42, size 5, time
// 100 s and 7 ns for "/a" give "W 15 8 42 5 100 7 /a"; with fileOnly it is "N 7 8 42 /a".
bool AppendWrittenRecord(int fd, const std::u16string& path, const FileIdentity& identity) {
  std::string data = std::to_string(identity.device) + " " + std::to_string(identity.inode) + " ";
  if (!identity.fileOnly) {
    data += std::to_string(identity.size) + " " + std::to_string(identity.mtimeSeconds) + " " +
            std::to_string(identity.mtimeNanoseconds) + " ";
  }
  data += ToMultibyte(path);
  JournalRecord tag = identity.fileOnly ? JournalRecord::kCreated : JournalRecord::kWritten;
  return AppendBytes(fd, EncodeRecord(static_cast<char>(tag), data));
}

RunJournal::~RunJournal() {
  if (fd_ >= 0) close(fd_);
}

// Call it only while no journal is open, as success overwrites fd_ without closing it.
JournalCreation RunJournal::Create(const std::u16string& path,
                                   const std::u16string& targetDirectory) {
  std::string final = ToMultibyte(path);
  // "/t/state/journal" gives "/t/state/": the temporary file must lie in the same file system for
  // the link to work.
  std::string directory = final.substr(0, final.rfind('/') + 1);
  std::string header = std::string(kJournalMagic) + Codeset() + "\n" +
                       EncodeRecord('T', ToMultibyte(targetDirectory));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Made and locked under a name no start treats as a journal, then
    // linked into place whole: a start never finds it unlocked or empty.
    std::string temporary = directory + "v8stp-j";
    // sizeof counts the closing NUL, hence the -1.
    for (int i = 0; i < 10; ++i) temporary += kLetters[generator() % (sizeof kLetters - 1)];
    int fd = DiskOpen(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return JournalCreation::kFailed;
    }
    // A start sweeping unlocked leftovers may take it first: try another.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, temporary)) {
      close(fd);
      continue;
    }
    // Whole on disk before it has its name: a start after a power cut
    // finds no journal, or this one.
    if (!WriteWhole(fd, header) || Disk().Sync(fd) != 0) {
      const int error = errno;
      DiskUnlink(temporary.c_str());
      errno = error;
      close(fd);
      return JournalCreation::kFailed;
    }
    // A link fails with EEXIST when the name is taken, where a rename would silently replace
    // another run's journal.
    int linked = Disk().Link(AT_FDCWD, temporary.c_str(), AT_FDCWD, final.c_str());
    int linkError = errno;
    // Only the spare name goes. The lock is on the open file, not on a name, so it carries over to
    // the final one.
    DiskUnlink(temporary.c_str());
    if (linked != 0) {
      close(fd);
      if (linkError == EEXIST) return JournalCreation::kTaken;
      if (linkError == ENOENT) continue;  // swept before the link
      errno = linkError;
      return JournalCreation::kFailed;
    }
    // Its name, and the state folder's in the template directory, before
    // the first change it announces.
    std::string folder = final.substr(0, final.rfind('/'));
    // For "/t/state" this syncs "/t/state", then "/t". For "/state" the second path is empty,
    // which SyncThrough opens as "/".
    if (!SyncDirectory(folder) || !SyncDirectory(folder.substr(0, folder.rfind('/')))) {
      const int error = errno;
      DiskUnlink(final.c_str());
      close(fd);
      errno = error;
      return JournalCreation::kFailed;
    }
    fd_ = fd;
    path_ = final;
    // The header was synced above, so nothing is waiting for MakeDurable.
    announced_ = false;
    return JournalCreation::kCreated;
  }
  return JournalCreation::kFailed;
}

bool RunJournal::Append(JournalRecord record, const std::u16string& path) {
  // Set before the write, so even a failed append leads to a sync at the next MakeDurable.
  announced_ = true;
  return AppendJournalRecord(fd_, record, path);
}

bool RunJournal::AppendBackup(const std::u16string& target, size_t area) {
  announced_ = true;
  // Target "/a" in area 2 gives "B 4 2 /a".
  return AppendBytes(fd_, EncodeRecord(static_cast<char>(JournalRecord::kBackup),
                                       std::to_string(area) + " " + ToMultibyte(target)));
}

bool RunJournal::MakeDurable() {
  // After a failed sync announced_ stays set, so the next call tries again instead of reporting
  // success.
  if (!announced_) return true;
  if (fd_ < 0 || Disk().Sync(fd_) != 0) return false;
  announced_ = false;
  return true;
}

namespace {

bool SyncThrough(const std::string& directory, bool wholeFileSystem) {
  int fd =
      DiskOpen(directory.empty() ? "/" : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = (wholeFileSystem ? Disk().SyncFileSystem(fd) : Disk().Sync(fd)) == 0;
  const int error = errno;
  close(fd);
  errno = error;
  return synced;
}

}  // namespace

bool SyncDirectory(const std::string& path) { return SyncThrough(path, false); }

bool SyncFileSystemOf(const std::string& directory) { return SyncThrough(directory, true); }

bool RunJournal::AppendWritten(const std::u16string& path, const FileIdentity& identity) {
  // Leaves announced_ alone, so an identity record by itself does not cause a sync.
  return AppendWrittenRecord(fd_, path, identity);
}

void RunJournal::Keep() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  path_.clear();
}

void RunJournal::Remove() {
  if (fd_ < 0) return;
  // Removed before the close, so that no other start can lock the journal while it still has its
  // name.
  DiskUnlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

// Parses the whole file in memory. On false `contents` may be partly filled and must not be used.
bool ReadJournal(int fd, JournalContents* contents) {
  std::string bytes;
  char buffer[65536];
  for (off_t offset = 0;;) {
    // pread leaves the descriptor's offset where it was, which is why AppendBytes seeks to the end
    // itself.
    ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  std::string magic = std::string(kJournalMagic) + Codeset() + "\n";
  std::string magic1 = std::string(kJournalMagicVersion1) + Codeset() + "\n";
  if (bytes.compare(0, magic.size(), magic) == 0) {
    contents->version = 2;
  } else if (bytes.compare(0, magic1.size(), magic1) == 0) {
    contents->version = 1;
  } else {
    return false;
  }
  contents->records.clear();
  contents->identities.clear();
  contents->backupAreas.clear();
  contents->committed = false;
  contents->targetDirectory.clear();
  bool haveTarget = false;
  // Both magics have the same length, so this skips the first line of either version.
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
      // Allows 11 digits, at offsets 2 to 12 from the tag, so `length` cannot overflow.
      if (i - position > 12) return false;
      length = length * 10 + static_cast<uint64_t>(bytes[i] - '0');
    }
    // Running out of bytes means a cut-off last record and ends the loop; a wrong byte in its
    // place, as in the next check, means damage and refuses the journal.
    if (i == bytes.size()) break;
    if (i == position + 2 || bytes[i] != ' ') return false;
    size_t space = i;
    // For "D 4 /a b" at position 0 the space is at 3, the newline is due at 3 + 1 + 4 = 8, and the
    // next record starts at 9.
    if (space + 1 + length >= bytes.size()) break;
    if (bytes[space + 1 + length] != '\n') return false;
    char tag = bytes[position];
    std::string data = bytes.substr(space + 1, length);
    position = space + 2 + length;
    FileIdentity identity;
    // Decimal numbers, each followed by a space, before the path: five for
    // a written file, two for an opened one, one (the area) for a backup.
    size_t count = tag == 'W' ? 5 : tag == 'N' ? 2 : tag == 'B' && contents->version >= 2 ? 1 : 0;
    uint64_t numbers[5] = {};
    size_t at = 0;
    for (size_t n = 0; n < count; ++n) {
      size_t begin = at;
      // Stops after 20 digits, the length of the largest 64-bit number; a 21st is then not the
      // required space, and the journal is refused.
      while (at < data.size() && data[at] >= '0' && data[at] <= '9' && at - begin < 20) {
        numbers[n] = numbers[n] * 10 + static_cast<uint64_t>(data[at++] - '0');
      }
      if (at == begin || at >= data.size() || data[at] != ' ') return false;
      ++at;
    }
    data = data.substr(at);
    identity = {static_cast<dev_t>(numbers[0]), static_cast<ino_t>(numbers[1]),
                static_cast<off_t>(numbers[2]), static_cast<int64_t>(numbers[3]),
                static_cast<long>(numbers[4]), tag == 'N'};
    std::u16string path = FromMultibyte(data);
    // An empty result from bytes that were not empty is taken as a failed conversion.
    if (data.find('\0') != std::string::npos || (path.empty() && !data.empty())) return false;
    if (tag == 'T') {
      // The target directory comes exactly once, and before any other record.
      if (haveTarget) return false;
      contents->targetDirectory = path;
      haveTarget = true;
      continue;
    }
    if (!haveTarget) return false;
    switch (tag) {
      case 'F':
        // A new write makes the identity of the earlier one stale.
        contents->identities.erase(path);
        [[fallthrough]];
      case 'B':
        // Only a version 2 backup has a count of 1. A kWrite falling through from above, or a
        // version 1 backup, has 0 and leaves the areas alone.
        if (count == 1) contents->backupAreas[path] = static_cast<size_t>(numbers[0]);
        [[fallthrough]];
      case 'A':
      case 'D':
      case 'R':
      case 'P':
        contents->records.emplace_back(static_cast<JournalRecord>(tag), path);
        break;
      case 'W':
      case 'N':
        if (tag == 'N' && contents->version < 2) return false;
        // The last one wins: the full identity of a kWritten replaces the file-only one of the
        // kCreated before it.
        contents->identities[path] = identity;
        break;
      case 'C':
        contents->committed = true;
        break;
      default:
        return false;
    }
  }
  return haveTarget && !contents->targetDirectory.empty();
}
