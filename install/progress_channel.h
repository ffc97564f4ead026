// The one link between the interface thread and the install worker: the job
// going in, the latest status coming out, under one semaphore used as a lock.
#pragma once

#include <semaphore.h>

#include <cstdint>
#include <string>
#include <vector>

class DistributionKit;

// What a successful run did to each target it came to.
struct RunOutcome {
  std::vector<std::u16string> created;   // written where nothing was
  std::vector<std::u16string> replaced;  // older files, backed up and rewritten
  std::vector<std::u16string> kept;      // as new or newer, left as they were
};

// Why a failed run ended as it did, as data for the front ends' reports:
// what its text tells in the user's language.
struct RunFailure {
  // The catalogue key of what went wrong (IDS_FAILURE_NOSPACE, say), and the
  // path it names; empty when the failure names none.
  std::string reason;
  std::u16string path;
  // The undo could not finish: the next start takes it up.
  bool undoIncomplete = false;
  // Backup areas kept because a file in them could not go back.
  std::vector<std::u16string> keptAreas;
  // Paths the undo found changed by someone else and left as they are.
  std::vector<std::u16string> leftPaths;

  // The undo put everything back: a stopped run then changed nothing.
  bool UndoneWhole() const { return !undoIncomplete && keptAreas.empty() && leftPaths.empty(); }
};

// Where a run is, told with every status: the percentage is only for the
// bar, and a run has ended only in a final phase.
enum class RunPhase {
  kRunning,      // before the run, and while it copies
  kRollingBack,  // a failed run undoes its changes
  kInstalled,    // final: every entry is in place
  kFailed,       // final: the run failed and its undo has ended
  kCancelled,    // final: the run was stopped and its undo has ended
};
inline bool IsFinal(RunPhase phase) {
  return phase == RunPhase::kInstalled || phase == RunPhase::kFailed ||
         phase == RunPhase::kCancelled;
}

class ProgressChannel {
 public:
  ProgressChannel();
  ~ProgressChannel();
  ProgressChannel(const ProgressChannel&) = delete;
  ProgressChannel& operator=(const ProgressChannel&) = delete;

  // Resets code and percentage; stores the job, the directory ending with
  // "/" unless empty or already ending with a separator.
  void SubmitJob(DistributionKit* kit, const std::u16string& targetDirectory);
  void TakeJob(DistributionKit** kit, std::u16string* targetDirectory);
  // A status of the run: kRunning with code 0, the final kCancelled with
  // ERROR_CANCELLED, else the final kFailed.
  void PostStatus(uint32_t code, const std::u16string& text, int32_t percentage);
  // The final status of a successful run: code 0, 100 %, kInstalled.
  void PostInstalled(const std::u16string& text);
  // A status while a failed run undoes its changes: code 0, the percentage
  // going back towards 0. The failure code is posted once the undo has ended.
  void PostRollbackStatus(const std::u16string& text, int32_t percentage);
  void ReadStatus(uint32_t* code, std::u16string* text, int32_t* percentage);
  // As above, with the phase of the last status.
  void ReadStatus(uint32_t* code, std::u16string* text, int32_t* percentage, RunPhase* phase);
  // Posted by a successful run before its final status; empty otherwise.
  void PostOutcome(RunOutcome outcome);
  RunOutcome TakeOutcome();
  // Posted by a failed run before its final status; empty otherwise.
  void PostFailure(RunFailure failure);
  RunFailure TakeFailure();

 private:
  sem_t lock_;
  DistributionKit* jobKit_ = nullptr;
  std::u16string jobTargetDirectory_;
  uint32_t statusCode_ = 0;
  std::u16string statusText_;
  int32_t statusPercentage_ = 0;
  RunPhase statusPhase_ = RunPhase::kRunning;
  RunOutcome outcome_;
  RunFailure failure_;
};
