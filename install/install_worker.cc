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
#include "fs/disk.h"
#include "fs/file_layer.h"
#include "fs/file_ops.h"
#include "install/entry_plan.h"
#include "install/failure_reason.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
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
  if (thread->stopRequest_) {
    // Stopped before it began: nothing to undo, but a front end waits for
    // a final status.
    thread->channel_->PostStatus(ERROR_CANCELLED, GetMessage("IDS_CANCEL_FINISH"), 0);
    return nullptr;
  }
  InstallWorker worker;
  worker.stopRequest = &thread->stopRequest_;
  RunInstall(&worker, thread->channel_, thread->finishPauseMilliseconds_);
  return nullptr;
}

namespace {

// Where a path's mount is: two folders on one file system but different
// mounts (a bind mount) cannot rename between them either. The device where
// the kernel does not tell the mount.
bool MountOf(const std::string& path, uint64_t* mount) {
  struct statx st;
  if (statx(AT_FDCWD, path.empty() ? "/" : path.c_str(), 0, STATX_BASIC_STATS | STATX_MNT_ID,
            &st) != 0) {
    return false;
  }
  *mount = (st.stx_mask & STATX_MNT_ID) != 0
               ? st.stx_mnt_id
               : (uint64_t{1} << 63) | (uint64_t{st.stx_dev_major} << 32) | st.stx_dev_minor;
  return true;
}

std::u16string Trimmed(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

// The directories `path` needs made, parents first.
std::vector<std::u16string> MissingDirectories(const std::u16string& path) {
  std::vector<std::u16string> missing;
  struct stat st;
  for (std::u16string p = Trimmed(path);
       p.size() > 1 && stat(ToMultibyte(p).c_str(), &st) != 0 && errno == ENOENT;
       p = p.substr(0, std::max<size_t>(p.rfind(u'/'), 1))) {
    missing.insert(missing.begin(), p);
  }
  return missing;
}

// Makes a new private state folder "<folder>.v8stp<N>" (`folder` ending with
// "/") at the first N where nothing stands, journalling its area first when
// the journal is open. 0 with the area in `area`, or the code of the mkdir.
uint32_t MakeStateFolder(InstallWorker* worker, const std::u16string& folder,
                         std::u16string* area) {
  for (int32_t n = 0;; ++n) {
    std::u16string state = folder + kStateFolderPrefix + IntegerToText(n);
    std::string bytes = ToMultibyte(state);
    struct stat st;
    if (lstat(bytes.c_str(), &st) == 0) continue;
    *area = state + u"/backup/";
    if (worker->journal.open() && (!worker->journal.Append(JournalRecord::kArea, *area) ||
                                   !worker->journal.MakeDurable())) {
      return ERROR_CANTWRITE;
    }
    if (DiskMakeDirectory(bytes.c_str(), 0700) != 0) {
      // Taken since the test: the next number. Another error is the run's.
      if (errno == EEXIST && !worker->journal.open()) continue;
      worker->failurePath = state;
      return CodeFromErrno(errno);
    }
    return 0;
  }
}

uint32_t MakeAreaFolder(const std::u16string& area) {
  return DiskMakeDirectory(ToMultibyte(Trimmed(area)).c_str(), 0700) == 0 ? 0 : CodeFromErrno(errno);
}

// The failure's reason, as data and as the text a front end shows.
void SetFailureReason(InstallWorker* worker, const FailureReason& reason) {
  worker->failureReason = reason.key;
  worker->failureReasonPath = reason.path;
  worker->failureDetail = FailureReasonText(reason);
}

// Names what the journal's failed write was, not the file being installed.
uint32_t JournalFailure(InstallWorker* worker, int32_t percentage) {
  const int error = errno;
  SetFailureReason(worker,
                   DiagnoseWriteFailure(FromMultibyte(worker->journal.path()), error));
  return ReportError(worker, ERROR_CANTWRITE, percentage);
}

}  // namespace

bool IsStateFolderName(std::u16string_view name) {
  std::u16string_view prefix = kStateFolderPrefix;
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  for (char16_t c : name.substr(prefix.size())) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

std::u16string AreaRoot(const InstallTransaction& t, size_t area) {
  if (t.areasInTemporaryDirectory || area >= t.areas.size()) return t.targetDirectory;
  // "<root>.v8stp<N>/backup/": the root ends with "/".
  std::u16string path = Trimmed(t.areas[area]);
  path = path.substr(0, path.rfind(u'/'));
  return path.substr(0, path.rfind(u'/') + 1);
}

std::u16string SavedPath(const InstallTransaction& t, const std::u16string& target) {
  auto known = t.areaOf.find(target);
  size_t area = known == t.areaOf.end() ? 0 : known->second;
  if (area >= t.areas.size()) return {};
  std::u16string root = AreaRoot(t, area);
  if (target.compare(0, root.size(), root) != 0) return {};
  return t.areas[area] + target.substr(root.size());
}

namespace {

// One run, phase by phase. Each phase leaves the disk as the next relies on:
//   opened     the template directory locked, its state folder and journal made;
//   announced  every change of the plan journalled and durable, the kit's
//              folders made;
//   copied     every entry in place, each journalled with what it wrote;
//   committed  the new files and the commit record on disk;
//   finished   the old files gone with the journal.
// A failure or a stop before the commit undoes the run; after it, the run
// stands and any start finishes its clean-up.
struct Run {
  DistributionKit* kit = nullptr;
  std::u16string targetDirectory;  // absolute, ending with "/"
  // Where each folder of the kit led when the run began. Someone who shares
  // the template directory and swaps one of its folders for a link during
  // the run must not send the kit's files (and the undo) elsewhere: each
  // file is written only through the folder found here.
  std::unordered_map<std::u16string, DirectoryIdentity> folders;
  // Targets this run has backed up or written: a later entry of the same
  // name rewrites them (the last entry wins) but never backs them up again,
  // which would put the kit's first copy in place of the user's file.
  std::unordered_set<std::u16string> touched;

  const DirectoryIdentity* FolderOf(const std::u16string& target) {
    std::u16string folder = target.substr(0, target.rfind(u'/'));
    auto known = folders.find(folder);
    if (known == folders.end()) {
      struct stat st;
      if (stat(ToMultibyte(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
      known = folders.emplace(folder, DirectoryIdentity{st.st_dev, st.st_ino}).first;
    }
    return &known->second;
  }
};

bool StopRequested(const InstallWorker* worker) {
  return worker->stopRequest && worker->stopRequest->load();
}

// Takes the job and opens its transaction. 0, or the code already reported.
uint32_t OpenRun(InstallWorker* worker, Run* run) {
  worker->channel->TakeJob(&run->kit, &run->targetDirectory);
  // Recorded and used as one absolute name: a relative one would be undone
  // against whatever directory a later start runs in.
  run->targetDirectory = AbsolutePath(run->targetDirectory);
  if (!EndsWithSeparator(run->targetDirectory)) run->targetDirectory += u'/';

  // A name without exact bytes would reach the disk altered, two names
  // perhaps as one: refused before anything changes.
  for (std::string bytes; const KitEntry& entry : run->kit->entries) {
    if (!ToMultibyteExact(run->targetDirectory + entry.name, &bytes)) {
      worker->channel->PostStatus(ERROR_NO_UNICODE_TRANSLATION,
                                  GetMessage("IDS_ERROR_NAMECHARSET"), 0);
      return ERROR_NO_UNICODE_TRANSLATION;
    }
  }
  // A second installer into the same directory is refused, not queued: its
  // outcome would depend on whether the first one rolls back. The lock is the
  // template directory itself, taken as the transaction begins.
  worker->failurePath = run->targetDirectory;
  uint32_t r = BeginTransaction(worker, run->targetDirectory);
  return r == 0 ? 0 : ReportError(worker, r, 0);
}

// Journals the dry run's plan and makes the kit's folders. 0, or the code
// already reported.
uint32_t AnnounceRun(InstallWorker* worker, Run* run) {
  // The plan goes before the copy: a path for every entry is a good part of
  // the run's memory.
  const InstallPlan plan = PlanInstall(*run->kit, run->targetDirectory);
  uint32_t r = AnnouncePlan(worker, plan);
  if (r == ERROR_CANTWRITE && worker->failureDetail.empty()) return JournalFailure(worker, 0);
  if (r != 0) return ReportError(worker, r, 0);
  MakeKitDirectories(worker, plan);
  for (const PlannedEntry& entry : plan.entries) run->FolderOf(entry.target);
  return 0;
}

// Installs entry `index`: keeps a newer target, or backs up an older one and
// writes the entry. 0, or the code already reported.
uint32_t InstallEntry(InstallWorker* worker, Run* run, uint32_t index, int32_t percent) {
  const KitEntry& entry = run->kit->entries[index];
  const std::u16string target = EntryTarget(run->targetDirectory, entry);
  worker->failurePath = target;
  if (worker->beforeEntryForTests) worker->beforeEntryForTests(target);
  InstallTransaction& transaction = worker->transactions.back();

  if (run->touched.count(target) == 0) {
    // The same rule decides for a dry run (install/entry_plan.h).
    EntryAction action = JudgeTarget(target, entry.lastWriteTime);
    if (action == EntryAction::kNotAFile) {
      SetFailureReason(worker, {"IDS_INSTALL_NOTAFILE", target});
      return ReportError(worker, ERROR_ALREADY_EXISTS, percent);
    }
    if (action == EntryAction::kKeep) {
      worker->keptFiles.push_back(target);
      // Announced as written, but newer now: nothing of the run's is here
      // for an undo to remove.
      if (worker->announcedWrites.erase(target) != 0 &&
          !worker->journal.Append(JournalRecord::kUndoneWrite, target)) {
        return JournalFailure(worker, percent);
      }
      return 0;
    }
    bool existed = action == EntryAction::kReplace;
    if (existed) {
      run->touched.insert(target);
      uint32_t r = BackupFile(worker, target);
      if (r == ERROR_CANTWRITE && worker->failureDetail.empty()) {
        return JournalFailure(worker, percent);
      }
      if (r != 0) return ReportError(worker, r, percent);
    }
    // Now: a replaced file is in the backup area and nothing is at the
    // target; the rollback renames the file back.

    uint32_t r = MakeRunDirectory(worker, target.substr(0, target.rfind(u'/')));
    if (r == ERROR_CANTWRITE) return JournalFailure(worker, percent);
    if (r != 0) return ReportError(worker, r, percent);
    // Now: the target's directories exist; those the run made are recorded
    // and the rollback removes them, after the backups have gone back.

    if (worker->announcedWrites.erase(target) == 0 &&
        (!worker->journal.Append(JournalRecord::kWrite, target) ||
         !worker->journal.MakeDurable())) {
      return JournalFailure(worker, percent);
    }
    (existed ? transaction.rewrittenFiles : transaction.createdFiles).push_back(target);
    run->touched.insert(target);
  } else if (!worker->journal.Append(JournalRecord::kWrite, target) ||
             !worker->journal.MakeDurable()) {
    // Written again: the identity recorded for the first copy goes.
    return JournalFailure(worker, percent);
  }
  transaction.identities.erase(target);

  // The new file is journalled as soon as it exists, before its first
  // byte: an undo then removes it only while it is still that file, even
  // when the run died half-way through it.
  bool journalFailed = false;
  uint32_t r = CopyEntry(run->kit, index, target, run->FolderOf(target),
                         [&](const FileIdentity& identity) {
                           journalFailed = !worker->journal.AppendWritten(target, identity);
                           if (!journalFailed) transaction.identities[target] = identity;
                           if (!journalFailed && worker->afterCreateForTests) {
                             worker->afterCreateForTests(target);
                           }
                           return !journalFailed;
                         });
  if (journalFailed) return JournalFailure(worker, percent);
  if (r != 0) return ReportError(worker, r, percent);
  // Now: the target holds the entry; the rollback removes it before any
  // backup goes back, as long as it is still the file recorded here.
  FileIdentity identity;
  if (!IdentityOf(ToMultibyte(target), &identity)) {
    return ReportError(worker, ERROR_CANTWRITE, percent);
  }
  if (!worker->journal.AppendWritten(target, identity)) return JournalFailure(worker, percent);
  transaction.identities[target] = identity;
  return 0;
}

// The commit point: from here on the journal means "finish the clean-up",
// never "undo", so a kill while the old files are removed loses none of the
// new ones and needs none of the old. 0, or the code already reported.
uint32_t CommitRun(InstallWorker* worker, Run* run) {
  // Before it, on disk: the new files' data and names, and the old files'
  // moves into the areas, with one syncfs for each file system written.
  std::unordered_set<dev_t> synced;
  run->FolderOf(run->targetDirectory + u"-");  // the template directory's own
  for (const auto& [folder, identity] : run->folders) {
    if (identity.device != 0 && !synced.insert(identity.device).second) continue;
    if (!SyncFileSystemOf(ToMultibyte(folder))) {
      if (errno == ENOENT) continue;  // not made: nothing written there
      worker->failurePath = folder;
      return ReportError(worker, ERROR_CANTWRITE, 100);
    }
  }
  const off_t uncommitted = lseek(worker->journal.fd(), 0, SEEK_END);
  if (!worker->journal.Append(JournalRecord::kCommit, u"")) return JournalFailure(worker, 100);
  if (!worker->journal.MakeDurable()) {
    // The record stands in the file, perhaps not on disk: taken back, the
    // run is undone; where it cannot be, any start finishes the run, which
    // is in place and on disk, so it is told as installed.
    const int error = errno;
    if (uncommitted >= 0 && Disk().Truncate(worker->journal.fd(), uncommitted) == 0) {
      errno = error;
      return JournalFailure(worker, 100);
    }
  }
  return 0;
}

// Tells the success, then removes the old files, the journal and the state
// folders (or leaves them to a later start), and releases the directory.
void FinishRun(InstallWorker* worker, int finishPauseMilliseconds) {
  // Told at once: freeing the old files' blocks can take longer than writing
  // the new ones; the front ends wait for the thread before the program
  // ends, and a kill meanwhile leaves a committed journal that the next
  // start finishes.
  const InstallTransaction& done = worker->transactions.back();
  worker->channel->PostOutcome({done.createdFiles, done.rewrittenFiles, worker->keptFiles});
  worker->channel->PostInstalled(GetMessage("IDS_INSTALL_FINISH"));
  const auto finished = std::chrono::steady_clock::now();
  if (RemoveCommittedAreas(done)) {
    worker->journal.Remove();
    RemoveStateFolders(done);
    worker->record.Remove();
  } else {
    worker->journal.Keep();  // a later start finishes the clean-up
    worker->record.Keep();
  }
  worker->templateLock.Release();
  // The pause lets a front end show the full bar before it moves on; the
  // clean-up counts towards it.
  std::this_thread::sleep_until(finished + std::chrono::milliseconds(finishPauseMilliseconds));
}

}  // namespace

uint32_t RunInstall(InstallWorker* worker, ProgressChannel* channel, int finishPauseMilliseconds) {
  worker->channel = channel;
  Run run;
  uint32_t r = OpenRun(worker, &run);
  if (r == 0) r = AnnounceRun(worker, &run);
  const uint32_t count = static_cast<uint32_t>(run.kit->entries.size());
  for (uint32_t index = 0; r == 0 && index < count; ++index) {
    const int32_t percent = static_cast<int32_t>(index * 100u / count);
    // A stop is taken between entries: the undo then starts from whole files.
    if (StopRequested(worker)) return ReportError(worker, ERROR_CANCELLED, percent);
    channel->PostStatus(0, EntryTarget(run.targetDirectory, run.kit->entries[index]), percent);
    r = InstallEntry(worker, &run, index, percent);
  }
  if (r != 0) return r;
  // The last moment a stop undoes the run.
  if (StopRequested(worker)) return ReportError(worker, ERROR_CANCELLED, 100);
  r = CommitRun(worker, &run);
  if (r != 0) return r;
  FinishRun(worker, finishPauseMilliseconds);
  return 0;
}

uint32_t BeginTransaction(InstallWorker* worker, const std::u16string& targetDirectory) {
  worker->transactions.emplace_back();
  InstallTransaction& transaction = worker->transactions.back();
  transaction.targetDirectory = targetDirectory;

  // The directories about to be made are noted first, in the per-user
  // record: until the journal exists inside them, nothing else knows them.
  worker->record.Create(targetDirectory, MissingDirectories(targetDirectory));
  uint32_t r = MakeRunDirectory(worker, targetDirectory);
  if (r != 0) return r;
  DirectoryLock::Result locked = worker->templateLock.TryAcquire(targetDirectory);
  if (locked != DirectoryLock::kHeld) {
    return locked == DirectoryLock::kBusy ? ERROR_SHARING_VIOLATION : ERROR_CANTWRITE;
  }
  // An earlier run's state here is put right before this one begins: its
  // backups are the user's files.
  RecoveryReport repaired;
  RepairTemplateDirectory(targetDirectory, true, &repaired, [&](const std::u16string& directory) {
    if (worker->channel) {
      worker->channel->PostStatus(0, GetMessage("IDS_RECOVERY_RUNNING") + u"\n" + directory, 0);
    }
  });
  if (!repaired.incompleteDirectories.empty() || !repaired.unreadableJournals.empty()) {
    worker->failureDetail = DescribeRecovery(repaired);
    return ERROR_CANTWRITE;
  }

  std::u16string area;
  worker->failurePath = targetDirectory + kStateFolderPrefix;
  r = MakeStateFolder(worker, targetDirectory, &area);
  if (r != 0) return r;
  std::u16string state = area.substr(0, area.size() - 7);  // less "backup/"
  transaction.stateDirectory = state;
  worker->failurePath = state + u"journal";
  JournalCreation created = worker->journal.Create(state + u"journal", targetDirectory);
  if (created != JournalCreation::kCreated) return ERROR_CANTWRITE;
  transaction.areas.push_back(area);
  uint64_t mount = 0;
  MountOf(ToMultibyte(targetDirectory), &mount);
  worker->areaMounts.push_back(mount);
  // The directories made above come first: the rollback removes them last.
  for (const std::u16string& directory : transaction.createdDirectories) {
    if (!worker->journal.Append(JournalRecord::kDirectory, directory)) return ERROR_CANTWRITE;
  }
  if (!worker->journal.Append(JournalRecord::kArea, area) || !worker->journal.MakeDurable()) {
    return ERROR_CANTWRITE;
  }
  worker->failurePath = area;
  r = MakeAreaFolder(area);
  if (r == 0) worker->failurePath.clear();
  return r;
}
uint32_t MakeRunDirectory(InstallWorker* worker, const std::u16string& path) {
  if (IsRootPath(path)) return 0;
  struct stat st;
  if (stat(ToMultibyte(path).c_str(), &st) == 0) return 0;

  std::u16string p = path;
  if (!p.empty() && p.back() == u'/') p.pop_back();
  size_t slash = p.rfind(u'/');
  if (slash == std::u16string::npos) return ERROR_PATH_NOT_FOUND;
  // "C:/x" names no folder here: refused rather than walked up to "C:".
  if (slash == 2 && p[1] == u':') return ERROR_PATH_NOT_FOUND;
  std::u16string parent = slash == 0 ? std::u16string(u"/") : p.substr(0, slash);

  uint32_t r = MakeRunDirectory(worker, parent);
  if (r != 0) return r;
  // The template directory is made before there is a journal, and
  // journalled once there is one.
  if (worker->journal.open() && (!worker->journal.Append(JournalRecord::kDirectory, p) ||
                                 !worker->journal.MakeDurable())) {
    return ERROR_CANTWRITE;
  }
  if (DiskMakeDirectory(ToMultibyte(p).c_str(), 0777) != 0) {
    const int error = errno;
    // Made by someone else meanwhile: there, but not the run's to remove.
    if (error == EEXIST && stat(ToMultibyte(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    errno = error;
    return ERROR_FILE_NOT_FOUND;  // as a failed mkdir has always been told
  }
  worker->transactions.back().createdDirectories.push_back(p);
  return 0;
}

uint32_t AnnouncePlan(InstallWorker* worker, const InstallPlan& plan) {
  // Every folder to make and every file to back up or write, journalled at
  // once and made durable with one sync before the first of them changes.
  for (const std::u16string& directory : plan.foldersToMake) {
    if (!worker->journal.Append(JournalRecord::kDirectory, directory)) return ERROR_CANTWRITE;
  }
  for (const PlannedEntry& entry : plan.entries) {
    if (entry.action == EntryAction::kReplace) {
      uint32_t r = AnnounceBackup(worker, entry.target);
      if (r != 0) return r;
    }
    if (entry.action == EntryAction::kNew || entry.action == EntryAction::kReplace) {
      if (!worker->journal.Append(JournalRecord::kWrite, entry.target)) return ERROR_CANTWRITE;
      worker->announcedWrites.insert(entry.target);
    }
  }
  return worker->journal.MakeDurable() ? 0 : ERROR_CANTWRITE;
}

void MakeKitDirectories(InstallWorker* worker, const InstallPlan& plan) {
  // The plan lists parents first.
  for (const std::u16string& directory : plan.foldersToMake) {
    // One that cannot be made is made, or its failure told, at its entry.
    if (DiskMakeDirectory(ToMultibyte(directory).c_str(), 0777) == 0) {
      worker->transactions.back().createdDirectories.push_back(directory);
    }
  }
}

uint32_t AnnounceBackup(InstallWorker* worker, const std::u16string& target) {
  InstallTransaction& transaction = worker->transactions.back();
  // The area on the target's own mount: the first one, or one at the top of
  // the other file system the target's folder lies on.
  const std::u16string folder = target.substr(0, target.rfind(u'/'));
  const std::u16string top = Trimmed(transaction.targetDirectory);
  auto known = worker->areaOfFolder.find(folder);
  size_t area = known == worker->areaOfFolder.end() ? 0 : known->second;
  uint64_t mount = 0;
  if (known == worker->areaOfFolder.end()) {
    if (!MountOf(ToMultibyte(folder), &mount)) {
      worker->failurePath = folder;
      return CodeFromErrno(errno);
    }
    while (area < worker->areaMounts.size() && worker->areaMounts[area] != mount) ++area;
  }
  if (area == worker->areaMounts.size()) {
    std::u16string root = folder;
    for (uint64_t above = 0; root != top;) {
      std::u16string parent = root.substr(0, root.rfind(u'/'));
      if (!MountOf(ToMultibyte(parent), &above) || above != mount) break;
      root = parent;
    }
    std::u16string made;
    worker->failurePath = root + u"/" + kStateFolderPrefix;
    uint32_t r = MakeStateFolder(worker, root + u"/", &made);
    if (r == 0) {
      worker->failurePath = made;
      r = MakeAreaFolder(made);
    }
    if (r != 0) return r;
    transaction.areas.push_back(made);
    worker->areaMounts.push_back(mount);
    worker->failurePath = target;
  }
  worker->areaOfFolder[folder] = area;
  if (!worker->journal.AppendBackup(target, area)) return ERROR_CANTWRITE;
  worker->announcedBackups.insert(target);
  if (area != 0) transaction.areaOf[target] = area;
  return 0;
}

uint32_t BackupFile(InstallWorker* worker, const std::u16string& target) {
  // Nothing to move: nothing to journal or make.
  struct stat st;
  const std::string targetBytes = ToMultibyte(target);
  if (lstat(targetBytes.c_str(), &st) != 0 && errno == ENOENT) return ERROR_FILE_NOT_FOUND;

  InstallTransaction& transaction = worker->transactions.back();
  if (worker->announcedBackups.count(target) == 0) {
    uint32_t r = AnnounceBackup(worker, target);
    if (r != 0) return r;
  }
  if (!worker->journal.MakeDurable()) return ERROR_CANTWRITE;
  transaction.backedUpFiles.push_back(target);
  const std::u16string folder = target.substr(0, target.rfind(u'/'));
  const size_t area = worker->areaOfFolder[folder];

  // The area's folders, private, then one rename: a move that cannot half
  // finish, and never over anything.
  const std::u16string saved = SavedPath(transaction, target);
  const std::u16string areaTop = Trimmed(transaction.areas[area]);
  for (size_t slash = saved.find(u'/', areaTop.size() + 1); slash != std::u16string::npos;
       slash = saved.find(u'/', slash + 1)) {
    std::u16string made = saved.substr(0, slash);
    if (worker->madeAreaFolders.count(made) != 0) continue;
    if (DiskMakeDirectory(ToMultibyte(made).c_str(), 0700) != 0 && errno != EEXIST) {
      worker->failurePath = made;
      return CodeFromErrno(errno);
    }
    worker->madeAreaFolders.insert(made);
  }
  BackupGateForTests();
  std::string parent = ToMultibyte(folder);
  std::string areaParent = ToMultibyte(saved.substr(0, saved.rfind(u'/')));
  std::string leaf = ToMultibyte(target.substr(target.rfind(u'/') + 1));
  int directory = DiskOpen(parent.empty() ? "/" : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  int areaDirectory =
      DiskOpen(areaParent.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  int moved = directory < 0 || areaDirectory < 0
                  ? -1
                  : Disk().Rename(directory, leaf.c_str(), areaDirectory, leaf.c_str(),
                                   RENAME_NOREPLACE);
  const int error = errno;
  // The failure names the folder that could not be opened, else the target.
  if (areaDirectory < 0) worker->failurePath = FromMultibyte(areaParent);
  if (directory < 0) worker->failurePath = folder;
  if (directory >= 0) close(directory);
  if (areaDirectory >= 0) close(areaDirectory);
  if (moved == 0) return 0;
  errno = error;  // for the reason the failure names
  return error == EEXIST ? ERROR_ALREADY_EXISTS : CodeFromErrno(error);
}

uint32_t CopyEntry(DistributionKit* kit, size_t index, const std::u16string& target,
                   const DirectoryIdentity* directory,
                   const std::function<bool(const FileIdentity&)>& opened) {
  const KitEntry& entry = kit->entries[index];
  const size_t slash = target.rfind(u'/');
  const std::string folder = ToMultibyte(target.substr(0, slash));
  const std::string leaf = ToMultibyte(target.substr(slash + 1));
  int folderFd = DiskOpen(folder.empty() ? "/" : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return CodeFromErrno(errno);
  struct stat st;
  if (directory != nullptr &&
      (fstat(folderFd, &st) != 0 || !(DirectoryIdentity{st.st_dev, st.st_ino} == *directory))) {
    close(folderFd);
    return ERROR_ALREADY_EXISTS;
  }
  // Without waiting: a FIFO put in the target's place would wait for a
  // reader for ever.
  HANDLE handle = Disk().Open(folderFd, leaf.c_str(),
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                              0660);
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
  if (opened) {
    FileIdentity identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.fileOnly = true;
    if (!opened(identity)) {
      close(handle);
      return ERROR_CANTWRITE;
    }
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
      code != ERROR_SHARING_VIOLATION && code != ERROR_INVALID_DATA && code != ERROR_CANCELLED) {
    SetFailureReason(worker, DiagnoseWriteFailure(worker->failurePath, error));
  }
  worker->failurePercentage = percentage;
  Rollback(worker, code);
  worker->templateLock.Release();
  // Told only now, so that a front end shows the failure once the template
  // directory is back as it was. A front end shows this text in its box, so
  // it names what the user must know: the path at fault, a kept area.
  RunFailure failure{worker->failureReason, worker->failureReasonPath, worker->rollbackIncomplete,
                     worker->keptAreas, worker->leftPaths};
  // A stopped run says it changed nothing only when its undo put all back.
  const char* headline = code == ERROR_SHARING_VIOLATION ? "IDS_INSTALL_BUSY"
                         : code == ERROR_CANCELLED && failure.UndoneWhole()
                             ? "IDS_CANCEL_FINISH"
                             : "IDS_INSTALL_ERROR";
  std::u16string text = GetMessage(headline);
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
  worker->channel->PostFailure(std::move(failure));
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
  // Told in the failure status, in the user's language.
  worker->keptAreas = outcome.keptAreas;
  for (const std::u16string& area : outcome.keptAreas) {
    if (!worker->keptBackupDirectory.empty()) worker->keptBackupDirectory += u"\n";
    worker->keptBackupDirectory += area;
  }
  worker->leftPaths = outcome.left;
  bool complete = outcome.complete;
  if (complete) {
    worker->journal.Remove();
    // The state folder goes with the journal, then the directories the run
    // made for the template directory, which held it. What cannot go now
    // goes at the next start, which the record sends there.
    complete = RemoveStateFolders(transaction) && RemoveMadeDirectories(transaction);
  }
  if (complete) {
    worker->record.Remove();
  } else {
    // The next start tries again from the undo's own records, or removes
    // the state folder it finds empty.
    worker->rollbackIncomplete = true;
    worker->journal.Keep();
    worker->record.Keep();
  }
  progress.Step();
  return code;
}
