// A per-user note of the template directories that have a run in progress:
// one small file per run under $XDG_STATE_HOME/tavik-setup/runs/ (by default
// ~/.local/state), locked by its run for as long as it lives. It leads a
// start after a reboot, or under another temporary directory, to each
// directory whose journal waits, and it names the directories a run was
// about to make for the template directory, which no journal can hold
// before they exist.
#pragma once

#include <string>
#include <vector>

// The folder of the records; empty when there is no home to put it in.
std::string RunRecordDirectory();

class RunRecord {
 public:
  RunRecord() = default;
  ~RunRecord();  // Keep
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // Writes, locked, the record of a run into `targetDirectory` that is about
  // to make `madeDirectories` (parents first). False when it cannot be
  // written: the run goes on without it, its journal still found through
  // the directory itself and the launcher's files.
  bool Create(const std::u16string& targetDirectory,
              const std::vector<std::u16string>& madeDirectories);
  // Removes the file: the run is over and left nothing to repair.
  void Remove();
  // Lets the file go for a later start.
  void Keep();

 private:
  int fd_ = -1;
  std::string path_;
};

// A record whose run is gone, held locked until it is released.
struct RecordedRun {
  std::string path;
  std::u16string targetDirectory;
  std::vector<std::u16string> madeDirectories;
};
// Reads the record at `path` when nobody holds it and this user wrote it,
// and locks it through `fd` (closed by the caller). False otherwise.
bool TakeRunRecord(const std::string& path, int* fd, RecordedRun* run);
// The names of the records in RunRecordDirectory(), sorted.
std::vector<std::string> ListRunRecords();
