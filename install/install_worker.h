// The transactional install worker: copies a kit into the template directory
// on a thread of its own and undoes everything when a step fails.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "install/journal.h"
#include "install/run_record.h"

class DistributionKit;
class ProgressChannel;
struct InstallPlan;

// A target holds something that is neither a regular file nor a symbolic
// link (a directory, FIFO, socket or device): never backed up or replaced.
constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
// Another run holds the template directory's lock.
constexpr uint32_t ERROR_SHARING_VIOLATION = 32;

// What a run has done, as far as undoing it needs to know. Every list holds
// each path once, in the order the run came to it.
// The name of a run's state folder in the template directory (and of each
// area below it on another file system): ".v8stp" and a number.
inline constexpr char16_t kStateFolderPrefix[] = u".v8stp";

struct InstallTransaction {
  std::u16string targetDirectory;  // ends with "/"
  // The backup areas, "<folder>/.v8stp<N>/backup/": the first at the top of
  // the template directory, beside the journal; then one at the top of each
  // other file system below it that held a replaced file, so that every
  // backup and its undo is one rename. An earlier version's journal names
  // one area in the temporary directory instead (areasInTemporaryDirectory).
  std::vector<std::u16string> areas;
  bool areasInTemporaryDirectory = false;
  // The state folder at the top of the template directory that holds the
  // journal and the first area, ending with "/"; empty until it is made.
  std::u16string stateDirectory;
  // The area of each backed-up target; absent: the first.
  std::unordered_map<std::u16string, size_t> areaOf;
  std::vector<std::u16string> createdDirectories;  // parents before children
  // Targets written where nothing was before.
  std::vector<std::u16string> createdFiles;
  // Targets whose move into the backup area was begun.
  std::vector<std::u16string> backedUpFiles;
  // Backed-up targets the run then began to write.
  std::vector<std::u16string> rewrittenFiles;
  // What each target was when the run had written it whole.
  std::unordered_map<std::u16string, FileIdentity> identities;
  // Written and backed-up targets an earlier undo is done with.
  std::unordered_set<std::u16string> undoneWrites, undoneBackups;
};

struct InstallWorker {
  std::vector<InstallTransaction> transactions;
  ProgressChannel* channel = nullptr;
  // Where the run failed; the rollback's progress goes back from here to 0.
  int32_t failurePercentage = 0;
  // What the failure text adds after its first line (a path to name).
  std::u16string failureDetail;
  // The path the run was writing when it failed; ReportError says why it
  // failed there when no detail was given.
  std::u16string failurePath;
  // The reason the failure's text tells (its key and path), as data.
  std::string failureReason;
  std::u16string failureReasonPath;
  // The backup areas a rollback had to keep, one a line; empty when they
  // were removed.
  std::u16string keptBackupDirectory;
  std::vector<std::u16string> keptAreas;
  // Targets left as they were, being as new or newer than their entries.
  std::vector<std::u16string> keptFiles;
  // Paths a rollback found changed by someone else and left alone.
  std::vector<std::u16string> leftPaths;
  // A step of the rollback failed: the journal is kept for the next start.
  bool rollbackIncomplete = false;
  // Held from before the first entry until the rollback has ended.
  DirectoryLock templateLock;
  RunJournal journal;
  RunRecord record;
  // Each area's mount, by the same index as the transaction's areas.
  std::vector<uint64_t> areaMounts;
  // The folders of the kit whose mount and area are known, and the folders
  // made in the areas: a thousand backups in one folder look once.
  std::unordered_map<std::u16string, size_t> areaOfFolder;
  std::unordered_set<std::u16string> madeAreaFolders;
  // Targets whose backup, and whose write, the journal announced before
  // the run came to them.
  std::unordered_set<std::u16string> announcedBackups, announcedWrites;
  // Set by the front end to stop the run: taken before each entry and
  // before the commit, after which the run goes to its end.
  const std::atomic<bool>* stopRequest = nullptr;
  // For tests that change the disk or stop in the middle of a run: called
  // with each entry's target before it is judged, and once its new file is
  // made and journalled, before its first byte.
  std::function<void(const std::u16string&)> beforeEntryForTests, afterCreateForTests;
};

// The folder whose files `area` (of `t`) holds, ending with "/".
std::u16string AreaRoot(const InstallTransaction& t, size_t area);
// Where the backup of `target` lies.
std::u16string SavedPath(const InstallTransaction& t, const std::u16string& target);
// Whether a name (one component) is that of a state folder: ".v8stp" and
// digits. A kit may hold no such name.
bool IsStateFolderName(std::u16string_view name);

class InstallThread {
 public:
  InstallThread() = default;
  ~InstallThread();  // joins a running thread
  InstallThread(const InstallThread&) = delete;
  InstallThread& operator=(const InstallThread&) = delete;

  // Starts one run on a new thread, which pauses `finishPauseMilliseconds`
  // after a successful run's final status (see RunInstall). 0, or the error
  // of the thread creation.
  int Start(ProgressChannel* channel, int finishPauseMilliseconds);
  // Stops the run before its next entry and undoes what it did, ending in
  // RunPhase::kCancelled; a run past its commit point goes to its end.
  void RequestStop() { stopRequest_ = true; }
  // Waits for a started run to end, copy or rollback alike. Does nothing
  // when no thread is running or it was joined already.
  void Join();
  // Whether a thread was ever created by Start.
  bool Started() const { return created_; }

 private:
  static void* ThreadEntry(void* self);

  ProgressChannel* channel_ = nullptr;
  int finishPauseMilliseconds_ = 0;
  std::atomic<bool> stopRequest_{false};
  pthread_t thread_{};
  int creationResult_ = -1;
  bool created_ = false;   // a thread was started
  bool joinable_ = false;  // ... and not yet joined
};

// One whole run on the channel's job: statuses before each entry, then one
// final status: 100 with IDS_INSTALL_FINISH, or, after a rollback that posts
// its own rollback statuses, the failure code with IDS_INSTALL_ERROR (or
// ERROR_CANCELLED with IDS_CANCEL_FINISH when the worker's stopRequest was
// set). 0 or that code. A successful run posts its final status at its commit point,
// then removes the old files from the backup areas, and returns no sooner
// than `finishPauseMilliseconds` after that status (0: at once), so that a
// front end can show the full bar before it moves on; each front end
// chooses its own.
uint32_t RunInstall(InstallWorker* worker, ProgressChannel* channel, int finishPauseMilliseconds);
// Opens a transaction into `targetDirectory`: notes the run in the per-user
// record, makes the directory (and its parents), locks it, repairs what an
// earlier run left in it, and makes the state folder ".v8stp<N>" (mode 0700,
// the first free N) holding the journal and the first backup area. 0;
// ERROR_SHARING_VIOLATION when another run holds the directory;
// ERROR_CANTWRITE when no journal can be written or an earlier run's repair
// could not finish (told in failureDetail); or the code of the failed mkdir.
uint32_t BeginTransaction(InstallWorker* worker, const std::u16string& targetDirectory);
// Creates `path` and missing parents, recording in the last transaction each
// directory it made, parents first (and journals each before making it). 0
// when it exists; ERROR_PATH_NOT_FOUND without a parent.
uint32_t MakeRunDirectory(InstallWorker* worker, const std::u16string& path);
// Journals every change `plan` makes (the folders to make, the backups with
// their areas, made here when new, and the writes) and makes the journal
// durable: one sync before the first change. 0; ERROR_CANTWRITE when the
// journal could not be written or synced; else the code of an area's mkdir.
uint32_t AnnouncePlan(InstallWorker* worker, const InstallPlan& plan);
// Makes the folders that `plan` says the run makes, once announced,
// recording those it made, parents first. Only a speed-up: a directory it
// leaves unmade is made, or its failure found, by MakeRunDirectory at the
// entry that needs it.
void MakeKitDirectories(InstallWorker* worker, const InstallPlan& plan);
// Journals that `target` is about to go into the backup area of its file
// system, making that area first when it is the first file there. 0;
// ERROR_CANTWRITE when the journal cannot be written; else the code of the
// failed mkdir.
uint32_t AnnounceBackup(InstallWorker* worker, const std::u16string& target);
// Journals `target` as backed up (unless announced), makes the journal
// durable and renames the file to its place in the backup area of its file
// system, making that area first when it is the first file there. ERROR_FILE_NOT_FOUND at once, with nothing journalled, when
// nothing is at `target`; ERROR_ALREADY_EXISTS when the area already holds
// that name; ERROR_CANTWRITE when the journal cannot be written; else the
// code of the failed mkdir or rename.
uint32_t BackupFile(InstallWorker* worker, const std::u16string& target);
// A directory as the run found it: where its path led.
struct DirectoryIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const DirectoryIdentity&) const = default;
};
// Writes entry `index` of `kit` into `target` with the entry's time, through
// the target's directory only while that is still `directory` (none: any)
// and never through a link, FIFO or device at the target itself. The code
// of the failed file operation; ERROR_ALREADY_EXISTS when the directory or
// the target is not what it must be; ERROR_INVALID_DATA when the container
// ends inside the entry.
// `opened`, when given, is told the new file's identity before its first
// byte; its false fails the copy with ERROR_CANTWRITE.
uint32_t CopyEntry(DistributionKit* kit, size_t index, const std::u16string& target,
                   const DirectoryIdentity* directory = nullptr,
                   const std::function<bool(const FileIdentity&)>& opened = {});
// Rolls back, then posts the failure status: IDS_INSTALL_BUSY for
// ERROR_SHARING_VIOLATION, else IDS_INSTALL_ERROR, followed by the failure's
// detail (or, without one, the reason found at failurePath) and the kept
// backup area, if any. Returns `code`.
uint32_t ReportError(InstallWorker* worker, uint32_t code, int32_t percentage);
// Undoes the run (see UndoTransaction), then removes the journal, the state
// folders and the run's record, or keeps them for the next start when a step
// failed (rollbackIncomplete). A backup area that still holds a file is
// named in keptBackupDirectory; paths found changed by someone else go to
// leftPaths. Posts rollback statuses on the worker's channel, when it has
// one. Returns `code`.
uint32_t Rollback(InstallWorker* worker, uint32_t code);
