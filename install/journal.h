// What a run leaves for the next start: an advisory lock per template
// directory, and the run's journal beside its backup area, so that a run
// killed half-way can be rolled back later. Both live in the temporary
// directory and are removed when the run ends.
#pragma once

#include <string>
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

 private:
  bool Acquire(const std::string& path, bool create);
  int fd_ = -1;
  std::string path_;
};

// The lock file that serialises runs into `targetDirectory`, keyed by the
// directory's real path (as far as it exists), in the temporary directory.
std::string TemplateLockPath(const std::u16string& targetDirectory);

// Records of a journal, each written before the change it names.
enum class JournalRecord : char {
  kArea = 'A',       // the backup area is about to be made
  kDirectory = 'D',  // a directory is about to be made
  kBackup = 'B',     // a target is about to be moved into the area
  kWrite = 'F',      // a target is about to be written
};

enum class JournalCreation { kCreated, kTaken, kFailed };

// The journal of the running process: created locked, appended to without
// fsync (a killed process, not a power loss, is what it must survive).
class RunJournal {
 public:
  RunJournal() = default;
  ~RunJournal();  // closes; the file stays unless Remove was called
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // Creates `path` ("<area>.journal") holding its header, already locked:
  // it is made under another name and linked into place, so no other start
  // sees it unlocked. kTaken when something is at `path` already.
  JournalCreation Create(const std::u16string& path, const std::u16string& targetDirectory);
  // Appends one record; false when it could not be written whole.
  bool Append(JournalRecord record, const std::u16string& path);
  // Removes the file, then closes it.
  void Remove();
  bool open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};

// A journal read back: the template directory and the records in order.
struct JournalContents {
  std::u16string targetDirectory;
  std::vector<std::pair<JournalRecord, std::u16string>> records;
};
// Reads a journal from an open descriptor. False when it is not one this
// program wrote in this locale's encoding, or a record other than the last
// is damaged (a last record cut short was never acted on and is dropped).
bool ReadJournal(int fd, JournalContents* contents);
