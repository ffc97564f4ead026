#include "install/recovery.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "base/messages.h"
#include "base/text.h"
#include "fs/file_layer.h"
#include "install/install_worker.h"
#include "install/journal.h"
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
  std::unordered_set<std::u16string> directories, backedUp, written;
  for (const auto& [record, path] : contents.records) {
    switch (record) {
      case JournalRecord::kArea:
        t.backupDirectory = path;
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
      case JournalRecord::kCommit:
        break;  // not among the records read back
    }
  }
  t.identities = contents.identities;
  return t;
}

// Whether every path the journal names lies where its run could have put it:
// the area in the temporary directory, the rest in the template directory.
// A journal naming anything else is not acted on.
bool StaysInPlace(const InstallTransaction& t, const std::u16string& tmp) {
  // Every path absolute, with no "." or ".." component and no empty one but
  // a final "/": nothing in it can reach outside what it names.
  auto plain = [](const std::u16string& path) {
    if (path.empty() || path[0] != u'/') return false;
    for (size_t start = 1; start < path.size();) {
      size_t end = path.find(u'/', start);
      if (end == std::u16string::npos) end = path.size();
      std::u16string_view name(path.data() + start, end - start);
      if ((name.empty() && end != path.size() - 1) || name == u"." || name == u"..") return false;
      start = end + 1;
    }
    return true;
  };
  auto inside = [&](const std::u16string& path, const std::u16string& directory) {
    return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
           plain(path);
  };
  if (!EndsWithSeparator(t.targetDirectory) || !plain(t.targetDirectory)) return false;
  if (!t.backupDirectory.empty()) {
    // The area is "v8stp", digits and "/", right in the temporary directory.
    const std::u16string prefix = tmp + u"v8stp";
    if (!inside(t.backupDirectory, prefix) || t.backupDirectory.back() != u'/') return false;
    for (size_t i = prefix.size(); i + 1 < t.backupDirectory.size(); ++i) {
      if (t.backupDirectory[i] < u'0' || t.backupDirectory[i] > u'9') return false;
    }
  }
  for (const auto* files : {&t.createdFiles, &t.backedUpFiles, &t.rewrittenFiles}) {
    for (const std::u16string& file : *files) {
      if (!inside(file, t.targetDirectory)) return false;
    }
  }
  for (const std::u16string& directory : t.createdDirectories) {
    // Directories above the template directory are the run's too when it
    // made the template directory with its parents.
    bool above = t.targetDirectory.compare(0, directory.size() + 1, directory + u"/") == 0;
    if (directory.size() < 2 || directory[0] != u'/' ||
        !(above || inside(directory, t.targetDirectory))) {
      return false;
    }
  }
  return true;
}

}  // namespace

RecoveryReport RecoverKilledRuns() {
  RecoveryReport report;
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
    // Only a journal this user wrote, that nobody else could have changed.
    struct stat st;
    if (fstat(journalLock.fd(), &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
      journalLock.Unlock();
      continue;
    }
    JournalContents contents;
    InstallTransaction transaction;
    if (!ReadJournal(journalLock.fd(), &contents) ||
        !StaysInPlace(transaction = TransactionOf(contents), tmp)) {
      report.unreadableJournals.push_back(FromMultibyte(path));
      journalLock.Unlock();
      continue;
    }
    // Another run into that directory is under way: leave this for later.
    DirectoryLock templateLock;
    if (templateLock.TryAcquire(contents.targetDirectory) == DirectoryLock::kBusy) {
      journalLock.Unlock();
      continue;
    }
    if (contents.committed) {
      // Past its commit point the run was complete: only the clean-up of
      // its old files remains; nothing is undone.
      if (RemoveCommittedArea(transaction.backupDirectory)) {
        journalLock.Release();
      } else {
        journalLock.Unlock();
      }
      continue;
    }
    UndoOutcome outcome = UndoTransaction(transaction, journalLock.fd(), [] {});
    if (outcome.keptArea) report.keptAreas.push_back(transaction.backupDirectory);
    report.leftPaths.insert(report.leftPaths.end(), outcome.left.begin(), outcome.left.end());
    if (outcome.complete) {
      report.repairedDirectories.push_back(contents.targetDirectory);
      journalLock.Release();
    } else {
      // Kept, with the undo's progress in it, for a later start.
      report.incompleteDirectories.push_back(contents.targetDirectory);
      journalLock.Unlock();
    }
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
