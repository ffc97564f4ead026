// The one link between the interface thread and the install worker: the job
// going in, the latest status coming out, under one semaphore used as a lock.
#pragma once

#include <semaphore.h>

#include <cstdint>
#include <string>

class DistributionKit;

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
  void PostStatus(uint32_t code, const std::u16string& text, int32_t percentage);
  void ReadStatus(uint32_t* code, std::u16string* text, int32_t* percentage);

 private:
  sem_t lock_;
  DistributionKit* jobKit_ = nullptr;
  std::u16string jobTargetDirectory_;
  uint32_t statusCode_ = 0;
  std::u16string statusText_;
  int32_t statusPercentage_ = 0;
};
