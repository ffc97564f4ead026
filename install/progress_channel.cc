/*
 * Passes one job to the install worker and its latest status back, in fields guarded by a
 * semaphore of count 1. A new status overwrites the last, so a slow reader may miss some in
 * between. The outcome or failure has to be posted before the final status, so that a reader who
 * sees a final phase finds it there.
 */
#include "install/progress_channel.h"

#include <cerrno>
#include <utility>

#include "base/text.h"
#include "fs/file_layer.h"

namespace {

// Holds the semaphore for one scope, so that a failed string copy (an
// exception) still releases it.
class SemaphoreLock {
 public:
  explicit SemaphoreLock(sem_t* semaphore) : semaphore_(semaphore) {
    // A signal can interrupt sem_wait. Going on without the semaphore would leave the destructor's
    // post one too many, and two threads could then enter together.
    while (sem_wait(semaphore_) != 0 && errno == EINTR) {
    }
  }
  ~SemaphoreLock() { sem_post(semaphore_); }
  SemaphoreLock(const SemaphoreLock&) = delete;
  SemaphoreLock& operator=(const SemaphoreLock&) = delete;

 private:
  sem_t* semaphore_;
};

}  // namespace

// 0 shares it among this process's threads only; 1 means it starts free.
ProgressChannel::ProgressChannel() { sem_init(&lock_, 0, 1); }

ProgressChannel::~ProgressChannel() { sem_destroy(&lock_); }

void ProgressChannel::SubmitJob(DistributionKit* kit, const std::u16string& targetDirectory) {
  SemaphoreLock lock(&lock_);
  statusCode_ = 0;
  statusPercentage_ = 0;
  statusPhase_ = RunPhase::kRunning;
  outcome_ = {};
  failure_ = {};
  jobKit_ = kit;
  jobTargetDirectory_ = targetDirectory;
  // "/opt/app" becomes "/opt/app/". An empty path stays empty, since a slash would turn it into
  // the root.
  if (!jobTargetDirectory_.empty() && !EndsWithSeparator(jobTargetDirectory_)) {
    jobTargetDirectory_ += u'/';
  }
}

void ProgressChannel::TakeJob(DistributionKit** kit, std::u16string* targetDirectory) {
  // The job is copied, not cleared, so a second call gives the same one.
  SemaphoreLock lock(&lock_);
  *kit = jobKit_;
  *targetDirectory = jobTargetDirectory_;
}

void ProgressChannel::PostStatus(uint32_t code, const std::u16string& text, int32_t percentage) {
  SemaphoreLock lock(&lock_);
  statusCode_ = code;
  statusText_ = text;
  statusPercentage_ = percentage;
  statusPhase_ = code == 0                 ? RunPhase::kRunning
                 : code == ERROR_CANCELLED ? RunPhase::kCancelled
                                           : RunPhase::kFailed;
}

void ProgressChannel::PostInstalled(const std::u16string& text) {
  SemaphoreLock lock(&lock_);
  statusCode_ = 0;
  statusText_ = text;
  statusPercentage_ = 100;
  statusPhase_ = RunPhase::kInstalled;
}

void ProgressChannel::PostRollbackStatus(const std::u16string& text, int32_t percentage) {
  SemaphoreLock lock(&lock_);
  statusCode_ = 0;
  statusText_ = text;
  statusPercentage_ = percentage;
  statusPhase_ = RunPhase::kRollingBack;
}

void ProgressChannel::ReadStatus(uint32_t* code, std::u16string* text, int32_t* percentage) {
  RunPhase phase;
  // Takes no lock here: the semaphore is not recursive, and the overload called would wait
  // forever.
  ReadStatus(code, text, percentage, &phase);
}

void ProgressChannel::ReadStatus(uint32_t* code, std::u16string* text, int32_t* percentage,
                                 RunPhase* phase) {
  SemaphoreLock lock(&lock_);
  *code = statusCode_;
  *text = statusText_;
  *percentage = statusPercentage_;
  *phase = statusPhase_;
}

void ProgressChannel::PostOutcome(RunOutcome outcome) {
  SemaphoreLock lock(&lock_);
  outcome_ = std::move(outcome);
}

RunOutcome ProgressChannel::TakeOutcome() {
  SemaphoreLock lock(&lock_);
  // The result is built before the lock is released, and the moved-from vectors are left empty for
  // the next call.
  return std::move(outcome_);
}

void ProgressChannel::PostFailure(RunFailure failure) {
  SemaphoreLock lock(&lock_);
  failure_ = std::move(failure);
}

RunFailure ProgressChannel::TakeFailure() {
  SemaphoreLock lock(&lock_);
  // A plain move would leave undoIncomplete set; the exchange resets the whole failure.
  return std::exchange(failure_, {});
}
