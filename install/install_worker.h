// The transactional install worker: copies a kit into the template directory
// on a thread of its own and undoes everything when a step fails.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class DistributionKit;
class ProgressChannel;

struct InstallTransaction {
  std::u16string targetDirectory;  // ends with "/"
  std::u16string backupDirectory;  // temp dir + "v8stp" + N + "/", empty until chosen
  std::vector<std::u16string> createdDirectories;  // parents before children
  std::vector<std::u16string> createdFiles;
};

struct InstallWorker {
  std::vector<InstallTransaction> transactions;
  ProgressChannel* channel = nullptr;
};

class InstallThread {
 public:
  InstallThread() = default;
  ~InstallThread();  // joins a running thread
  InstallThread(const InstallThread&) = delete;
  InstallThread& operator=(const InstallThread&) = delete;

  // Starts one run on a new thread. 0, or the error of the thread creation.
  int Start(ProgressChannel* channel);
  // Only looked at before the run begins; a run that has begun goes to its end.
  void RequestStop() { stopRequest_ = true; }
  // Waits for a started run to end, copy or rollback alike.
  void Join();
  bool Started() const { return created_; }

 private:
  static void* ThreadEntry(void* self);

  ProgressChannel* channel_ = nullptr;
  std::atomic<bool> stopRequest_{false};
  pthread_t thread_{};
  int creationResult_ = -1;
  bool created_ = false;
};

// Milliseconds of pause after a successful run's final status.
extern int g_finishPauseMilliseconds;

uint32_t RunInstall(InstallWorker* worker, ProgressChannel* channel);
uint32_t BeginTransaction(InstallWorker* worker, const std::u16string& targetDirectory);
uint32_t MakeRunDirectory(InstallWorker* worker, const std::u16string& path);
uint32_t BackupFile(InstallWorker* worker, const std::u16string& target);
uint32_t CopyEntry(DistributionKit* kit, size_t index, const std::u16string& target);
uint32_t ReportError(InstallWorker* worker, uint32_t code, int32_t percentage);
uint32_t Rollback(InstallWorker* worker, uint32_t code);
