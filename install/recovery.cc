#include "install/recovery.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "base/messages.h"
#include "base/text.h"
#include "fs/disk.h"
#include "fs/file_layer.h"
#include "install/install_worker.h"
#include "install/journal.h"
#include "install/run_record.h"
#include "install/undo.h"

namespace {

// "v8stp" digits ".journal", as BeginTransaction names them.
bool IsJournalName(const std::string& name) {
  const std::string prefix = "v8stp", suffix = ".journal";
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

// "edf" and eight letters or digits, as the kit names its unpacked container.
bool IsContainerName(const std::string& name) {
  if (name.size() != 11 || name.compare(0, 3, "edf") != 0) return false;
  for (size_t i = 3; i < name.size(); ++i) {
    if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* stream = opendir(directory.c_str())) {
    while (struct dirent* entry = readdir(stream)) names.push_back(entry->d_name);
    closedir(stream);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void AddOnce(std::vector<std::u16string>* list, std::unordered_set<std::u16string>* seen,
             const std::u16string& path) {
  if (seen->insert(path).second) list->push_back(path);
}

// The transaction a journal describes, as the worker's own lists would hold it.
InstallTransaction TransactionOf(const JournalContents& contents) {
  InstallTransaction t;
  t.targetDirectory = contents.targetDirectory;
  t.areasInTemporaryDirectory = contents.version < 2;
  t.areaOf = contents.backupAreas;
  std::unordered_set<std::u16string> directories, backedUp, written;
  for (const auto& [record, path] : contents.records) {
    switch (record) {
      case JournalRecord::kArea:
        // An earlier version's journal has one area.
        if (t.areasInTemporaryDirectory) t.areas.clear();
        t.areas.push_back(path);
        break;
      case JournalRecord::kDirectory:
        AddOnce(&t.createdDirectories, &directories, path);
        break;
      case JournalRecord::kBackup:
        AddOnce(&t.backedUpFiles, &backedUp, path);
        break;
      case JournalRecord::kWrite:
        if (backedUp.count(path) != 0) {
          AddOnce(&t.rewrittenFiles, &written, path);
        } else {
          AddOnce(&t.createdFiles, &written, path);
        }
        break;
      case JournalRecord::kUndoneWrite:
        t.undoneWrites.insert(path);
        break;
      case JournalRecord::kUndoneBackup:
        t.undoneBackups.insert(path);
        break;
      case JournalRecord::kWritten:
      case JournalRecord::kCreated:
      case JournalRecord::kCommit:
        break;  // not among the records read back
    }
  }
  t.identities = contents.identities;
  return t;
}

// Every path absolute, with no "." or ".." component and no empty one but a
// final "/": nothing in it can reach outside what it names.
bool IsPlain(const std::u16string& path) {
  if (path.empty() || path[0] != u'/') return false;
  for (size_t start = 1; start < path.size();) {
    size_t end = path.find(u'/', start);
    if (end == std::u16string::npos) end = path.size();
    std::u16string_view name(path.data() + start, end - start);
    if ((name.empty() && end != path.size() - 1) || name == u"." || name == u"..") return false;
    start = end + 1;
  }
  return true;
}

bool IsInside(const std::u16string& path, const std::u16string& directory) {
  return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
         IsPlain(path);
}

// Whether every path the journal names lies where its run could have put it:
// the areas in `state` (the folder the journal was found in, ending with
// "/") or, below it, at the top of a state folder of their own, or for an
// earlier version's journal (`state` empty) in the temporary directory
// `tmp`; the rest in the template directory. A journal naming anything else
// is not acted on.
bool StaysInPlace(const InstallTransaction& t, const std::u16string& state,
                  const std::u16string& tmp) {
  if (!EndsWithSeparator(t.targetDirectory) || !IsPlain(t.targetDirectory)) return false;
  for (size_t i = 0; i < t.areas.size(); ++i) {
    const std::u16string& area = t.areas[i];
    if (area.back() != u'/') return false;
    if (t.areasInTemporaryDirectory) {
      // "v8stp", digits and "/", right in the temporary directory.
      const std::u16string prefix = tmp + u"v8stp";
      if (!state.empty() || !IsInside(area, prefix)) return false;
      for (size_t k = prefix.size(); k + 1 < area.size(); ++k) {
        if (area[k] < u'0' || area[k] > u'9') return false;
      }
      continue;
    }
    // "<folder>.v8stp<N>/backup/", the first in `state` itself.
    const std::u16string suffix = u"/backup/";
    if (area.size() <= suffix.size() ||
        area.compare(area.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        !IsPlain(area)) {
      return false;
    }
    std::u16string folder = area.substr(0, area.size() - suffix.size());
    std::u16string root = folder.substr(0, folder.rfind(u'/') + 1);
    if (!IsStateFolderName(folder.substr(root.size())) ||
        (i == 0 ? folder + u"/" != state
                : root != t.targetDirectory && !IsInside(root, t.targetDirectory))) {
      return false;
    }
  }
  for (const auto& [target, area] : t.areaOf) {
    if (area >= t.areas.size()) return false;
  }
  for (const auto* files : {&t.createdFiles, &t.backedUpFiles, &t.rewrittenFiles}) {
    for (const std::u16string& file : *files) {
      if (!IsInside(file, t.targetDirectory)) return false;
    }
  }
  for (const std::u16string& directory : t.createdDirectories) {
    // Directories above the template directory are the run's too when it
    // made the template directory with its parents.
    bool above = t.targetDirectory.compare(0, directory.size() + 1, directory + u"/") == 0;
    if (directory.size() < 2 || directory[0] != u'/' ||
        !(above || IsInside(directory, t.targetDirectory))) {
      return false;
    }
  }
  return true;
}

// Acts on one journal whose run is gone, held through `journalLock`: a
// committed run's areas are removed, any other run is undone. The journal
// goes when that is done, with the state folders and the directories the
// run made for the template directory; it stays, with the undo's progress,
// when a step failed.
void RepairJournal(FileLock* journalLock, const std::u16string& state, const std::u16string& tmp,
                   const std::function<void(const std::u16string&)>& onRepair,
                   RecoveryReport* report) {
  JournalContents contents;
  InstallTransaction transaction;
  // Only a journal this user wrote, that nobody else could have changed.
  struct stat st;
  if (fstat(journalLock->fd(), &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
    journalLock->Unlock();
    return;
  }
  if (!ReadJournal(journalLock->fd(), &contents) ||
      !StaysInPlace(transaction = TransactionOf(contents), state, tmp) ||
      (!state.empty() && state.compare(0, contents.targetDirectory.size(),
                                       contents.targetDirectory) != 0)) {
    report->unreadableJournals.push_back(FromMultibyte(journalLock->path()));
    journalLock->Unlock();
    return;
  }
  transaction.stateDirectory = state;
  if (onRepair) onRepair(contents.targetDirectory);
  bool complete = true;
  if (contents.committed) {
    // Past its commit point the run was complete: only the clean-up of its
    // old files remains; nothing is undone.
    complete = RemoveCommittedAreas(transaction);
  } else {
    UndoOutcome outcome = UndoTransaction(transaction, journalLock->fd(), [] {});
    report->keptAreas.insert(report->keptAreas.end(), outcome.keptAreas.begin(),
                             outcome.keptAreas.end());
    report->leftPaths.insert(report->leftPaths.end(), outcome.left.begin(), outcome.left.end());
    complete = outcome.complete;
  }
  if (!complete) {
    // Kept, with the undo's progress in it, for a later start.
    journalLock->Unlock();
    if (!contents.committed) report->incompleteDirectories.push_back(contents.targetDirectory);
    return;
  }
  journalLock->Release();
  // A folder that cannot go now is found empty, and removed, by a later
  // start; until then the repair is not told as done.
  complete = RemoveStateFolders(transaction);
  if (!contents.committed) {
    complete = RemoveMadeDirectories(transaction) && complete;
    (complete ? report->repairedDirectories : report->incompleteDirectories)
        .push_back(contents.targetDirectory);
  }
}

}  // namespace

namespace {

// An earlier version's journals and backup areas, in the temporary directory.
void RecoverTemporaryDirectory(const std::function<void(const std::u16string&)>& onRepair,
                               RecoveryReport* report) {
  std::u16string tmp = GetTempDirectory();
  std::string tmpBytes = ToMultibyte(tmp);
  for (const std::string& name : NamesIn(tmpBytes)) {
    std::string path = tmpBytes + name;
    if (name.compare(0, 7, "v8stp-j") == 0) {
      // A journal being made by a run that died before linking it.
      FileLock leftover;
      if (leftover.TryAcquireExisting(path)) leftover.Release();
      continue;
    }
    if (IsContainerName(name)) {
      // The unpacked kit of a process that was killed: it is locked for as
      // long as its process lives, and only empty before that.
      struct stat st;
      FileLock orphan;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
          st.st_size > 0 && orphan.TryAcquireExisting(path)) {
        orphan.Release();
      }
      continue;
    }
    if (!IsJournalName(name)) continue;
    FileLock journalLock;
    if (!journalLock.TryAcquireExisting(path)) continue;  // its run is alive
    JournalContents peek;
    // Another run into that directory is under way: leave this for later.
    DirectoryLock templateLock;
    if (ReadJournal(journalLock.fd(), &peek) &&
        templateLock.TryAcquire(peek.targetDirectory) == DirectoryLock::kBusy) {
      journalLock.Unlock();
      continue;
    }
    RepairJournal(&journalLock, u"", tmp, onRepair, report);
  }
}

}  // namespace

void RepairTemplateDirectory(const std::u16string& directory, bool lockHeld,
                             RecoveryReport* report,
                             const std::function<void(const std::u16string&)>& onRepair) {
  std::u16string top = directory;
  if (!EndsWithSeparator(top)) top += u'/';
  DirectoryLock templateLock;
  if (!lockHeld && templateLock.TryAcquire(top) != DirectoryLock::kHeld) return;
  std::string topBytes = ToMultibyte(top);
  for (const std::string& name : NamesIn(topBytes)) {
    if (!IsStateFolderName(FromMultibyte(name))) continue;
    std::string state = topBytes + name;
    // Only a state folder of this user's, private, and no link.
    struct stat st;
    if (lstat(state.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0) {
      continue;
    }
    // A journal's draft whose run is gone: never linked, or linked and then
    // left as a second name when its removal failed. A live run holds it.
    for (const std::string& leftover : NamesIn(state)) {
      FileLock made;
      if (leftover.compare(0, 7, "v8stp-j") == 0 && made.TryAcquireExisting(state + "/" + leftover)) {
        made.Release();
      }
    }
    std::string journal = state + "/journal";
    if (lstat(journal.c_str(), &st) != 0) {
      // No journal: a run that died before making it, or one whose undo had
      // to keep its area (then the area holds a file and everything stays).
      RemoveEmptyArea(top, FromMultibyte(state) + u"/backup/");
      DiskRemoveDirectory(state.c_str());
      continue;
    }
    FileLock journalLock;
    if (!journalLock.TryAcquireExisting(journal)) continue;  // its run is alive
    RepairJournal(&journalLock, FromMultibyte(state) + u"/", GetTempDirectory(), onRepair, report);
  }
}

RecoveryReport RecoverKilledRuns(const std::vector<std::u16string>& directories,
                                 const std::function<void(const std::u16string&)>& onRepair) {
  RecoveryReport report;
  RecoverTemporaryDirectory(onRepair, &report);
  std::unordered_set<std::u16string> seen;
  auto repair = [&](const std::u16string& directory) {
    std::u16string top = AbsolutePath(directory);
    if (!EndsWithSeparator(top)) top += u'/';
    if (!IsPlain(top) || !seen.insert(top).second) return;
    RepairTemplateDirectory(top, false, &report, onRepair);
  };
  // Runs this user noted as under way: their directories, and those they
  // were about to make, which only the record names.
  for (const std::string& path : ListRunRecords()) {
    int fd = -1;
    RecordedRun run;
    if (!TakeRunRecord(path, &fd, &run)) continue;
    repair(run.targetDirectory);
    std::u16string top = run.targetDirectory;
    if (!EndsWithSeparator(top)) top += u'/';
    // Gone when nothing of the run waits in its directory any more. A
    // directory that is not there (renamed, on a file system not mounted
    // now) may come back with its journal.
    bool waiting = false;
    DirectoryLock busy;
    DirectoryLock::Result found = busy.TryAcquire(top);
    if (found == DirectoryLock::kBusy || found == DirectoryLock::kMissing) waiting = true;
    for (const std::string& name : NamesIn(ToMultibyte(top))) {
      struct stat st;
      if (IsStateFolderName(FromMultibyte(name)) &&
          lstat((ToMultibyte(top) + name + "/journal").c_str(), &st) == 0) {
        waiting = true;
      }
    }
    busy.Release();
    if (!waiting) {
      for (auto it = run.madeDirectories.rbegin(); it != run.madeDirectories.rend(); ++it) {
        DiskRemoveDirectory(ToMultibyte(*it).c_str());
      }
      DiskUnlink(path.c_str());
    }
    close(fd);
  }
  for (const std::u16string& directory : directories) {
    if (!directory.empty()) repair(directory);
  }
  return report;
}

std::u16string DescribeRecovery(const RecoveryReport& report) {
  std::u16string text;
  auto paragraph = [&](const char* key, const std::vector<std::u16string>& paths) {
    if (paths.empty()) return;
    if (!text.empty()) text += u"\n\n";
    text += GetMessage(key);
    for (const std::u16string& path : paths) text += u"\n" + path;
  };
  paragraph("IDS_RECOVERY_DONE", report.repairedDirectories);
  paragraph("IDS_UNDO_INCOMPLETE", report.incompleteDirectories);
  paragraph("IDS_UNDO_LEFT", report.leftPaths);
  paragraph("IDS_INSTALL_KEPTBACKUP", report.keptAreas);
  paragraph("IDS_RECOVERY_UNREADABLE", report.unreadableJournals);
  return text;
}
