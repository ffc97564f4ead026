#include "install/install_worker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/messages.h"
#include "base/text.h"
#include "fs/file_layer.h"
#include "fs/file_ops.h"
#include "install/entry_plan.h"
#include "install/failure_reason.h"
#include "install/progress_channel.h"
#include "install/undo.h"
#include "kit/distribution_kit.h"

namespace {

// Copies the entry's bytes from the unpacked container into `target`.
uint32_t CopyData(DistributionKit* kit, const KitEntry& entry, HANDLE target) {
  uint32_t copied = 0;
  uint32_t r = CopyFileData(kit->unpackedHandle, entry.dataOffset, target, entry.dataSize,
                            kit->copyBuffer.get(), kit->copyBufferSize, &copied);
  if (r != 0) return r;
  // The container ends inside the entry (it was cut after loading).
  return copied == entry.dataSize ? 0 : ERROR_INVALID_DATA;
}

}  // namespace

InstallThread::~InstallThread() { Join(); }

int InstallThread::Start(ProgressChannel* channel, int finishPauseMilliseconds) {
  // A thread of an earlier run must not be left unjoined when its handle is
  // replaced.
  Join();
  stopRequest_ = false;
  channel_ = channel;
  finishPauseMilliseconds_ = finishPauseMilliseconds;
  creationResult_ = -1;
  pthread_attr_t attributes;
  int r = pthread_attr_init(&attributes);
  if (r != 0) return r;
  creationResult_ = pthread_create(&thread_, &attributes, &InstallThread::ThreadEntry, this);
  pthread_attr_destroy(&attributes);
  if (creationResult_ == 0) {
    created_ = true;
    joinable_ = true;
  }
  return creationResult_;
}

void InstallThread::Join() {
  if (!joinable_) return;
  pthread_join(thread_, nullptr);
  joinable_ = false;
}

void* InstallThread::ThreadEntry(void* self) {
  InstallThread* thread = static_cast<InstallThread*>(self);
  if (thread->stopRequest_) return nullptr;
  InstallWorker worker;
  RunInstall(&worker, thread->channel_, thread->finishPauseMilliseconds_);
  return nullptr;
}

uint32_t RunInstall(InstallWorker* worker, ProgressChannel* channel, int finishPauseMilliseconds) {
  worker->channel = channel;
  DistributionKit* kit = nullptr;
  std::u16string targetDirectory;
  channel->TakeJob(&kit, &targetDirectory);
  // Recorded and used as one absolute name: a relative one would be undone
  // against whatever directory a later start runs in.
  targetDirectory = AbsolutePath(targetDirectory);
  if (!EndsWithSeparator(targetDirectory)) targetDirectory += u'/';

  // A name without exact bytes would reach the disk altered, two names
  // perhaps as one: refused before anything changes.
  for (std::string bytes; const KitEntry& entry : kit->entries) {
    if (!ToMultibyteExact(targetDirectory + entry.name, &bytes)) {
      channel->PostStatus(ERROR_NO_UNICODE_TRANSLATION, GetMessage("IDS_ERROR_NAMECHARSET"), 0);
      return ERROR_NO_UNICODE_TRANSLATION;
    }
  }
  worker->failurePath = GetTempDirectory();
  uint32_t r = BeginTransaction(worker, targetDirectory);
  if (r != 0) return ReportError(worker, r, 0);
  // Now: the journal and the empty backup area exist; a rollback removes both.

  // A second installer into the same directory is refused, not queued: its
  // outcome would depend on whether the first one rolls back. The lock is the
  // template directory itself, which therefore comes first.
  worker->failurePath = targetDirectory;
  r = MakeRunDirectory(worker, targetDirectory);
  if (r != 0) return ReportError(worker, r, 0);
  DirectoryLock::Result locked = worker->templateLock.TryAcquire(targetDirectory);
  if (locked != DirectoryLock::kHeld) {
    return ReportError(
        worker, locked == DirectoryLock::kBusy ? ERROR_SHARING_VIOLATION : ERROR_CANTWRITE, 0);
  }
  // Each shell costs milliseconds: the folders to make and the older files
  // to back up are done in batches that the dry run's plan lists. The plan
  // goes before the copy: a path for every entry is a good part of the
  // run's memory.
  std::unordered_set<std::u16string> movedAhead;
  // Where each folder of the kit led when the run began. Someone who shares
  // the template directory and swaps one of its folders for a link during
  // the run must not send the kit's files (and the undo) elsewhere: each
  // file is written only through the folder found here.
  std::unordered_map<std::u16string, DirectoryIdentity> folders;
  auto folderOf = [&](const std::u16string& target) -> const DirectoryIdentity* {
    std::u16string folder = target.substr(0, target.rfind(u'/'));
    auto known = folders.find(folder);
    if (known == folders.end()) {
      struct stat st;
      if (stat(ToMultibyte(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
      known = folders.emplace(folder, DirectoryIdentity{st.st_dev, st.st_ino}).first;
    }
    return &known->second;
  };
  {
    const InstallPlan plan = PlanInstall(*kit, targetDirectory);
    if (!MakeKitDirectories(worker, plan)) return ReportError(worker, ERROR_CANTWRITE, 0);
    // Now: the directories the kit needs and could have are made and recorded.
    for (const PlannedEntry& entry : plan.entries) folderOf(entry.target);
    if (!BackUpAhead(worker, plan, &movedAhead)) return ReportError(worker, ERROR_CANTWRITE, 0);
    // Now: the older files are recorded as backed up, and those the batch
    // could move are in the backup area.
  }

  // Targets this run has backed up or written: a later entry of the same
  // name rewrites them (the last entry wins) but never backs them up again,
  // which would put the kit's first copy in place of the user's file.
  std::unordered_set<std::u16string> touched;
  uint32_t count = static_cast<uint32_t>(kit->entries.size());
  for (uint32_t index = 0; index < count; ++index) {
    std::u16string target = EntryTarget(targetDirectory, kit->entries[index]);
    int32_t percent = static_cast<int32_t>(index * 100u / count);
    channel->PostStatus(0, target, percent);
    worker->failurePath = target;
    InstallTransaction& transaction = worker->transactions.back();

    if (touched.count(target) == 0) {
      bool existed = movedAhead.count(target) != 0;
      if (existed) {
        // Judged and recorded with its folder's batch; one the batch could
        // not move goes now, alone, and fails here if it cannot.
        touched.insert(target);
        struct stat st;
        if (lstat(ToMultibyte(target).c_str(), &st) == 0) {
          r = BackupFile(worker, target);
          if (r != 0) return ReportError(worker, r, percent);
        }
      } else {
        // The same rule decides for a dry run (install/entry_plan.h).
        EntryAction action = JudgeTarget(target, kit->entries[index].lastWriteTime);
        if (action == EntryAction::kNotAFile) {
          worker->failureDetail = GetMessage("IDS_INSTALL_NOTAFILE") + u"\n" + target;
          return ReportError(worker, ERROR_ALREADY_EXISTS, percent);
        }
        if (action == EntryAction::kKeep) {
          worker->keptFiles.push_back(target);
          continue;
        }
        existed = action == EntryAction::kReplace;
        if (existed) {
          if (!worker->journal.Append(JournalRecord::kBackup, target)) {
            return ReportError(worker, ERROR_CANTWRITE, percent);
          }
          transaction.backedUpFiles.push_back(target);
          touched.insert(target);
          r = BackupFile(worker, target);
          if (r != 0) return ReportError(worker, r, percent);
        }
      }
      // Now: a replaced file is in the backup area and nothing is at the
      // target; the rollback moves the file back.

      r = MakeRunDirectory(worker, target.substr(0, target.rfind(u'/')));
      if (r != 0) return ReportError(worker, r, percent);
      // Now: the target's directories exist; those the run made are recorded
      // and the rollback removes them, after the backups have gone back.

      if (!worker->journal.Append(JournalRecord::kWrite, target)) {
        return ReportError(worker, ERROR_CANTWRITE, percent);
      }
      (existed ? transaction.rewrittenFiles : transaction.createdFiles).push_back(target);
      touched.insert(target);
    } else if (!worker->journal.Append(JournalRecord::kWrite, target)) {
      // Written again: the identity recorded for the first copy goes.
      return ReportError(worker, ERROR_CANTWRITE, percent);
    }
    transaction.identities.erase(target);

    r = CopyEntry(kit, index, target, folderOf(target));
    if (r != 0) return ReportError(worker, r, percent);
    // Now: the target holds the entry (or, on failure, part of it); the
    // rollback removes it before any backup goes back, as long as it is
    // still the file recorded here.
    FileIdentity identity;
    if (!IdentityOf(ToMultibyte(target), &identity) ||
        !worker->journal.AppendWritten(target, identity)) {
      return ReportError(worker, ERROR_CANTWRITE, percent);
    }
    transaction.identities[target] = identity;
  }

  // The commit point: from here on the journal means "finish the clean-up",
  // never "undo", so a kill while the old files are removed loses none of
  // the new ones and needs none of the old.
  if (!worker->journal.Append(JournalRecord::kCommit, u"")) {
    return ReportError(worker, ERROR_CANTWRITE, 100);
  }
  if (RemoveCommittedArea(worker->transactions.back().backupDirectory)) {
    worker->journal.Remove();
  } else {
    worker->journal.Keep();  // a later start finishes the clean-up
  }
  worker->templateLock.Release();
  const InstallTransaction& done = worker->transactions.back();
  channel->PostOutcome({done.createdFiles, done.rewrittenFiles, worker->keptFiles});
  channel->PostStatus(0, GetMessage("IDS_INSTALL_FINISH"), 100);
  // The pause lets a front end show the full bar before it moves on.
  if (finishPauseMilliseconds > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(finishPauseMilliseconds));
  }
  return 0;
}

uint32_t BeginTransaction(InstallWorker* worker, const std::u16string& targetDirectory) {
  worker->transactions.emplace_back();
  InstallTransaction& transaction = worker->transactions.back();
  transaction.targetDirectory = targetDirectory;

  std::u16string tmp = GetTempDirectory();
  uint32_t r = MakeRunDirectory(worker, tmp);
  if (r != 0) return r;
  if (tmp.empty() || tmp.back() != u'/') tmp += u'/';

  // The area is made by a creation that fails on any existing name, so that
  // nobody can have planted it (or a link in its place) between the test and
  // the creation; a name taken in between sends the run to the next number.
  // Its journal comes first, so that a kill at any later point is undone.
  for (int32_t n = 0;; ++n) {
    std::u16string candidate = tmp + u"v8stp" + IntegerToText(n);
    FileFinder finder;
    if (finder.FindFirst(candidate)) continue;
    JournalCreation created = worker->journal.Create(candidate + u".journal", targetDirectory);
    if (created == JournalCreation::kTaken) continue;
    if (created == JournalCreation::kFailed ||
        !worker->journal.Append(JournalRecord::kArea, candidate + u"/")) {
      worker->journal.Remove();
      return ERROR_CANTWRITE;
    }
    r = MakePrivateDirectory(candidate);
    if (r == 0) {
      transaction.backupDirectory = candidate + u"/";
      return 0;
    }
    worker->journal.Remove();
    struct stat st;
    if (lstat(ToMultibyte(candidate).c_str(), &st) != 0) return r;
  }
}

uint32_t MakeRunDirectory(InstallWorker* worker, const std::u16string& path) {
  if (IsRootPath(path)) return 0;
  struct stat st;
  if (stat(ToMultibyte(path).c_str(), &st) == 0) return 0;

  std::u16string p = path;
  if (!p.empty() && p.back() == u'/') p.pop_back();
  size_t slash = p.rfind(u'/');
  if (slash == std::u16string::npos) return ERROR_PATH_NOT_FOUND;
  // A drive root ("C:/") has no parent: kept from the Windows form of this
  // walk so that such a path fails instead of recursing into "C:".
  if (slash == 2 && p[1] == u':') return ERROR_PATH_NOT_FOUND;
  std::u16string parent = slash == 0 ? std::u16string(u"/") : p.substr(0, slash);

  uint32_t r = MakeRunDirectory(worker, parent);
  if (r != 0) return r;
  // The temporary directory itself is made before there is a journal.
  if (worker->journal.open() && !worker->journal.Append(JournalRecord::kDirectory, p)) {
    return ERROR_CANTWRITE;
  }
  r = MakeDirectory(p);
  if (r != 0) return r;
  worker->transactions.back().createdDirectories.push_back(p);
  return 0;
}

bool MakeKitDirectories(InstallWorker* worker, const InstallPlan& plan) {
  // A kit of a hundred directories would spend most of a fresh install
  // starting a shell for each.
  const std::vector<std::u16string>& missing = plan.foldersToMake;
  if (missing.empty()) return true;
  for (const std::u16string& directory : missing) {
    if (!worker->journal.Append(JournalRecord::kDirectory, directory)) return false;
  }
  MakeDirectories(missing);
  for (const std::u16string& directory : missing) {
    struct stat st;
    if (stat(ToMultibyte(directory).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      worker->transactions.back().createdDirectories.push_back(directory);
    }
  }
  return true;
}

bool BackUpAhead(InstallWorker* worker, const InstallPlan& plan,
                 std::unordered_set<std::u16string>* movedAhead) {
  // An upgrade of a thousand older files spent seconds starting an mv for
  // each. Only entries before the run's first failure: the others would
  // only be moved back.
  InstallTransaction& transaction = worker->transactions.back();
  const size_t end =
      plan.firstFailure < 0 ? plan.entries.size() : static_cast<size_t>(plan.firstFailure);
  // Each folder's files, folders in the order the run comes to them.
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> folders;
  std::unordered_map<std::u16string, size_t> folderIndex;
  for (size_t i = 0; i < end; ++i) {
    const PlannedEntry& entry = plan.entries[i];
    if (entry.action != EntryAction::kReplace) continue;
    if (!worker->journal.Append(JournalRecord::kBackup, entry.target)) return false;
    transaction.backedUpFiles.push_back(entry.target);
    movedAhead->insert(entry.target);
    std::u16string folder = entry.target.substr(0, entry.target.rfind(u'/') + 1);
    auto [at, added] = folderIndex.emplace(folder, folders.size());
    if (added) folders.push_back({folder, {}});
    folders[at->second].second.push_back(entry.target);
  }
  if (folders.empty()) return true;
  // The area's own folders, in one mkdir.
  std::vector<std::u16string> areaFolders;
  for (const auto& [folder, files] : folders) {
    std::u16string relative = folder.substr(transaction.targetDirectory.size());
    if (!relative.empty()) areaFolders.push_back(transaction.backupDirectory + relative);
  }
  if (!areaFolders.empty()) MakeDirectories(areaFolders);
  for (const auto& [folder, files] : folders) {
    MovePathsInto(files,
                  transaction.backupDirectory + folder.substr(transaction.targetDirectory.size()));
  }
  return true;
}

uint32_t BackupFile(InstallWorker* worker, const std::u16string& target) {
  // Nothing to move: answer as mv would, without its shell or the backup
  // directories it would need.
  struct stat st;
  if (lstat(ToMultibyte(target).c_str(), &st) != 0 && errno == ENOENT) {
    return ERROR_FILE_NOT_FOUND;
  }

  const InstallTransaction& transaction = worker->transactions.back();
  std::u16string relative = target.substr(transaction.targetDirectory.size());
  std::u16string backup = transaction.backupDirectory + relative;
  uint32_t r = MakeDirectoryPath(backup.substr(0, backup.rfind(u'/')));
  if (r != 0) return r;
  // mv would put the target in place of what the area holds.
  std::string parent = ToMultibyte(target.substr(0, target.rfind(u'/')));
  std::string areaParent = ToMultibyte(backup.substr(0, backup.rfind(u'/')));
  std::string leaf = ToMultibyte(target.substr(target.rfind(u'/') + 1));
  int directory = open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  int areaDirectory = open(areaParent.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool taken = directory >= 0 && areaDirectory >= 0 &&
               fstatat(areaDirectory, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               !IsUnfinishedMove(directory, areaDirectory, leaf);
  if (directory >= 0) close(directory);
  if (areaDirectory >= 0) close(areaDirectory);
  if (taken) return ERROR_ALREADY_EXISTS;
  return MovePath(target, backup);
}

uint32_t CopyEntry(DistributionKit* kit, size_t index, const std::u16string& target,
                   const DirectoryIdentity* directory) {
  const KitEntry& entry = kit->entries[index];
  const size_t slash = target.rfind(u'/');
  const std::string folder = ToMultibyte(target.substr(0, slash));
  const std::string leaf = ToMultibyte(target.substr(slash + 1));
  int folderFd = open(folder.empty() ? "/" : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return CodeFromErrno(errno);
  struct stat st;
  if (directory != nullptr &&
      (fstat(folderFd, &st) != 0 || !(DirectoryIdentity{st.st_dev, st.st_ino} == *directory))) {
    close(folderFd);
    return ERROR_ALREADY_EXISTS;
  }
  // Without waiting: a FIFO put in the target's place would wait for a
  // reader for ever.
  HANDLE handle = openat(folderFd, leaf.c_str(),
                         O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0660);
  const int error = errno;
  close(folderFd);
  if (handle < 0) {
    errno = error;  // for the reason the failure names
    // ELOOP: a link; ENXIO: a FIFO nobody reads, or a device.
    return error == ELOOP || error == ENXIO ? ERROR_ALREADY_EXISTS : CodeFromErrno(error);
  }
  if (fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(handle);
    return ERROR_ALREADY_EXISTS;
  }
  uint32_t r = CopyData(kit, entry, handle);
  if (r == 0) r = SetEndOfFile(handle);
  if (r == 0) {
    uint64_t written = entry.lastWriteTime;
    r = SetFileTime(handle, nullptr, nullptr, &written);
  }
  // Closed on failure too: the rollback removes or replaces the file.
  CloseHandle(handle);
  return r;
}

uint32_t ReportError(InstallWorker* worker, uint32_t code, int32_t percentage) {
  const int error = errno;  // of the failed call, when it was a system call
  // Judged before the rollback, which frees space and removes folders.
  if (worker->failureDetail.empty() && !worker->failurePath.empty() &&
      code != ERROR_SHARING_VIOLATION && code != ERROR_INVALID_DATA) {
    worker->failureDetail = FailureReasonText(DiagnoseWriteFailure(worker->failurePath, error));
  }
  worker->failurePercentage = percentage;
  Rollback(worker, code);
  worker->templateLock.Release();
  // Told only now, so that a front end shows the failure once the template
  // directory is back as it was. A front end shows this text in its box, so
  // it names what the user must know: the path at fault, a kept area.
  std::u16string text =
      GetMessage(code == ERROR_SHARING_VIOLATION ? "IDS_INSTALL_BUSY" : "IDS_INSTALL_ERROR");
  if (!worker->failureDetail.empty()) text += u"\n\n" + worker->failureDetail;
  if (!worker->keptBackupDirectory.empty()) {
    text += u"\n\n" + GetMessage("IDS_INSTALL_KEPTBACKUP") + u"\n" + worker->keptBackupDirectory;
  }
  if (!worker->leftPaths.empty()) {
    text += u"\n\n" + GetMessage("IDS_UNDO_LEFT");
    for (const std::u16string& path : worker->leftPaths) text += u"\n" + path;
  }
  if (worker->rollbackIncomplete) {
    text += u"\n\n" + GetMessage("IDS_UNDO_INCOMPLETE") + u"\n" +
            worker->transactions.back().targetDirectory;
  }
  worker->channel->PostStatus(code, text, percentage);
  return code;
}

namespace {

// Posts the rollback's progress: the bar goes back from where the run failed
// to 0 as the steps of the undo are done.
class RollbackProgress {
 public:
  RollbackProgress(InstallWorker* worker, size_t steps)
      : worker_(worker), steps_(steps == 0 ? 1 : steps) {
    Post();
  }
  void Step() {
    if (done_ < steps_) ++done_;
    Post();
  }

 private:
  void Post() {
    if (!worker_->channel) return;
    int32_t percentage =
        static_cast<int32_t>(worker_->failurePercentage * (steps_ - done_) / steps_);
    worker_->channel->PostRollbackStatus(GetMessage("IDS_INSTALL_ROLLBACK"), percentage);
  }
  InstallWorker* worker_;
  size_t steps_;
  size_t done_ = 0;
};

}  // namespace

uint32_t Rollback(InstallWorker* worker, uint32_t code) {
  const InstallTransaction& transaction = worker->transactions.back();
  RollbackProgress progress(
      worker, 1 + transaction.createdFiles.size() + transaction.rewrittenFiles.size() +
                  transaction.backedUpFiles.size() + transaction.createdDirectories.size());
  UndoOutcome outcome =
      UndoTransaction(transaction, worker->journal.fd(), [&] { progress.Step(); });
  if (outcome.keptArea) {
    // Told in the failure status, in the user's language.
    worker->keptBackupDirectory = transaction.backupDirectory;
  }
  worker->leftPaths = outcome.left;
  progress.Step();
  if (outcome.complete) {
    worker->journal.Remove();
  } else {
    // The next start tries again from the undo's own records.
    worker->rollbackIncomplete = true;
    worker->journal.Keep();
  }
  return code;
}
