// What a run leaves for the next start: the run's journal in its state
// folder at the top of the template directory, beside the backup area, so
// that a run killed half-way can be rolled back (or, after its commit point,
// finished) later, whatever the temporary directory is then; and the lock
// every run holds on the template directory itself. Journals of earlier
// versions lie in the temporary directory and are still read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// An exclusive flock on a file that is removed by its holder. The file is
// re-checked after each lock, so a holder that removed it between another's
// open and lock never leaves two holders.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();  // Release
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path`, creating the file, without waiting. False when
  // another process holds it or the file cannot be made.
  bool TryAcquire(const std::string& path);
  // Takes the lock on an existing file without waiting; never creates one.
  bool TryAcquireExisting(const std::string& path);
  // Removes the file, then lets the lock go.
  void Release();
  // Lets the lock go and leaves the file.
  void Unlock();
  bool held() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  bool Acquire(const std::string& path, bool create);
  int fd_ = -1;
  std::string path_;
};

// An exclusive flock on a directory itself: every spelling of it (links,
// bind mounts, "." and "..") names the same inode, and there is no file that
// another user could plant in its place.
class DirectoryLock {
 public:
  enum Result { kHeld, kBusy, kMissing, kFailed };
  DirectoryLock() = default;
  ~DirectoryLock();  // Release
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Locks the directory at `path` without waiting: kBusy when another
  // process holds it, kMissing when no directory is there, kFailed when it
  // cannot be opened.
  Result TryAcquire(const std::u16string& path);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Records of a journal. Those of a run are written before the change they
// name, except kWritten and kCommit, which follow it; those of an undo follow
// the step they name.
enum class JournalRecord : char {
  kArea = 'A',          // a backup area is about to be made
  kDirectory = 'D',     // a directory is about to be made
  kBackup = 'B',        // a target is about to be moved into its area
  kWrite = 'F',         // a target is about to be written
  kCreated = 'N',       // a target was opened, before its first byte: its file follows
  kWritten = 'W',       // a target was written whole: its identity follows
  kCommit = 'C',        // every entry is in place: finish, never undo
  kUndoneWrite = 'R',   // the undo is done with a written target
  kUndoneBackup = 'P',  // the undo is done with a backed-up target
};

// What a written file was when the run left it, so that an undo removes it
// only while it is still that file.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t mtimeSeconds = 0;
  long mtimeNanoseconds = 0;
  // Only the file is known (recorded when it was opened): its size and time
  // were still to change.
  bool fileOnly = false;
  bool operator==(const FileIdentity&) const = default;
  // Whether `now` is still this file.
  bool Matches(const FileIdentity& now) const {
    return fileOnly ? device == now.device && inode == now.inode : *this == now;
  }
};
// The identity of what `path` names itself (never following a link); false
// when nothing is there.
bool IdentityOf(const std::string& path, FileIdentity* identity);

// Appends one record to the journal open as `fd`, at its end; false when it
// could not be written whole.
bool AppendJournalRecord(int fd, JournalRecord record, const std::u16string& path);
// The identity record of a written file: kWritten, or kCreated (the file
// alone) when `identity.fileOnly`.
bool AppendWrittenRecord(int fd, const std::u16string& path, const FileIdentity& identity);

// For the tests that stop a run at each of its steps: with V8STP_TEST_KILL_AT
// set to N in the environment, the N-th call in this process kills it with
// SIGKILL. Called around each journal record and each removal of the
// clean-up; does nothing when the variable is not set.
void KillPointForTests();

// For the tests that hold a run at a backup as a slow disk would: with
// V8STP_TEST_BACKUP_GATE set to a path P, each backup first writes P.waiting,
// then waits while P.waiting exists and P.open does not. Does nothing when
// the variable is not set.
void BackupGateForTests();
// For the tests that watch an undo: with V8STP_TEST_UNDO_GATE set to a path
// P, each backup's move back writes P.waiting, then waits while something
// is at P.
void UndoGateForTests();

enum class JournalCreation { kCreated, kTaken, kFailed };

// The journal of the running process: created locked and durable (its data
// and its name synced). Records that announce a change are made durable
// together, by MakeDurable before the first change they announce: one sync
// for a whole batch. Identity records need none: without them an undo
// judges a written file by the area's backup instead.
class RunJournal {
 public:
  RunJournal() = default;
  ~RunJournal();  // closes; the file stays unless Remove was called
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // Creates `path` (the state folder's "journal") holding its header,
  // already locked: it is made under another name and linked into place, so
  // no other start sees it unlocked. kTaken when something is at `path`
  // already.
  JournalCreation Create(const std::u16string& path, const std::u16string& targetDirectory);
  // Appends one record; false when it could not be written whole.
  bool Append(JournalRecord record, const std::u16string& path);
  // Appends that `target` is about to go into the run's area number `area`.
  bool AppendBackup(const std::u16string& target, size_t area);
  // Appends the identity of a target just written.
  bool AppendWritten(const std::u16string& path, const FileIdentity& identity);
  // Syncs the journal when an announcing record was appended since the
  // last sync. False, with errno set, when the sync failed.
  bool MakeDurable();
  // Removes the file, then closes it.
  void Remove();
  // Closes the file and leaves it for a later start.
  void Keep();
  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Where it lies, as the file system takes it; empty when none is open.
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  bool announced_ = false;  // an announcing record is not yet synced
};

// Syncs the directory at `path` (its entries). False, with errno set, when
// it cannot be opened or synced.
bool SyncDirectory(const std::string& path);
// Syncs the whole file system the directory `directory` lies on (syncfs).
// False, with errno set, when it cannot be opened or synced.
bool SyncFileSystemOf(const std::string& directory);

// A journal read back: the template directory, the records in order (all
// but kWritten and kCommit), the last identity recorded for each written
// target (a later kWrite of the same target forgets it), and whether the run
// reached its commit point.
struct JournalContents {
  // 1: an earlier version's, in the temporary directory, with one area; 2:
  // in the template directory, a backup naming its area.
  int version = 0;
  std::u16string targetDirectory;
  std::vector<std::pair<JournalRecord, std::u16string>> records;
  std::unordered_map<std::u16string, FileIdentity> identities;
  // The area of each backed-up target, by the order of the kArea records;
  // absent: the first.
  std::unordered_map<std::u16string, size_t> backupAreas;
  bool committed = false;
};
// Reads a journal from an open descriptor. False when it is not one this
// program wrote in this locale's encoding, or a record other than the last
// is damaged (a last record cut short was never acted on and is dropped).
bool ReadJournal(int fd, JournalContents* contents);
