#include "install/undo.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "fs/disk.h"
#include "fs/file_layer.h"
#include "fs/file_ops.h"
#include "install/journal.h"

namespace {

// Paths as the file system takes them: no trailing "/", the root as "".
std::string Trimmed(const std::u16string& path) {
  std::string p = ToMultibyte(path);
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsBelow(const std::string& path, const std::string& directory) {
  return path.size() > directory.size() + 1 &&
         path.compare(0, directory.size() + 1, directory + "/") == 0;
}

// An open directory descriptor, closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens `path` (`anchor` or below it) as an O_PATH directory: the anchor as
// it stands, then each component below it without following a link. -1 with
// errno: ENOENT for a missing component, ELOOP for a link in the way,
// ENOTDIR for another object (which holds nothing), EINVAL for "." or "..".
int OpenBelow(const std::string& anchor, const std::string& path) {
  int fd = DiskOpen(anchor.empty() ? "/" : anchor.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  std::string rest = path.substr(anchor.size());
  size_t at = 0;
  while (at < rest.size()) {
    size_t slash = rest.find('/', at);
    if (slash == std::string::npos) slash = rest.size();
    std::string name = rest.substr(at, slash - at);
    at = slash + 1;
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      close(fd);
      errno = EINVAL;
      return -1;
    }
    int next = DiskOpenAt(fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    struct stat st;
    if (next < 0 && (error == ENOTDIR || error == ELOOP)) {
      // A link, told apart from a plain file that holds nothing below it.
      error = fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                  ? ELOOP
                  : ENOTDIR;
    }
    close(fd);
    if (next < 0) {
      errno = error;
      return -1;
    }
    fd = next;
  }
  return fd;
}

bool Exists(const std::string& directory) {
  struct stat st;
  return stat(directory.empty() ? "/" : directory.c_str(), &st) == 0;
}

// Whether the link `name` in `copyDirectory` has the same text as the one
// in `directory`.
bool SameLinkText(int directory, int copyDirectory, const char* name) {
  char text[PATH_MAX], copy[PATH_MAX];
  ssize_t size = readlinkat(directory, name, text, sizeof text);
  return size >= 0 && readlinkat(copyDirectory, name, copy, sizeof copy) == size &&
         std::memcmp(text, copy, static_cast<size_t>(size)) == 0;
}

// Whether the regular file `name` in `copyDirectory` holds the first bytes
// of the regular file `name` in `directory` and nothing else.
bool IsPrefixCopy(int directory, int copyDirectory, const char* name) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Fd original(DiskOpenAt(directory, name, kFlags));
  Fd copy(DiskOpenAt(copyDirectory, name, kFlags));
  struct stat o, c;
  if (original.get() < 0 || copy.get() < 0 || fstat(original.get(), &o) != 0 ||
      fstat(copy.get(), &c) != 0 || !S_ISREG(o.st_mode) || !S_ISREG(c.st_mode) ||
      c.st_size > o.st_size) {
    return false;
  }
  constexpr size_t kPiece = 64 * 1024;
  std::vector<char> a(kPiece), b(kPiece);
  for (off_t at = 0; at < c.st_size;) {
    size_t want = static_cast<size_t>(std::min<off_t>(kPiece, c.st_size - at));
    if (ReadAllAt(copy.get(), b.data(), want, at) != static_cast<ssize_t>(want) ||
        ReadAllAt(original.get(), a.data(), want, at) != static_cast<ssize_t>(want) ||
        std::memcmp(a.data(), b.data(), want) != 0) {
      return false;
    }
    at += static_cast<off_t>(want);
  }
  return true;
}

bool SomethingElseInTheWay(int error) { return error == ELOOP; }
// Nothing can be there: no such name, one longer than the file system takes,
// or a path through something that is not a directory.
bool NothingThere(int error) {
  return error == ENOENT || error == ENAMETOOLONG || error == ENOTDIR;
}

// Removes what the directory `fd` holds, never following a link: every
// directory, and every other object too when `files`. False when something
// stays (a file, when not `files`: then `*holdsFile` is set) or a removal
// failed.
bool ClearDirectory(int fd, bool files, bool* holdsFile) {
  int listing = dup(fd);
  if (listing < 0) return false;
  DIR* stream = fdopendir(listing);
  if (stream == nullptr) {
    close(listing);
    return false;
  }
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(stream)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(stream);
  bool cleared = true;
  for (const std::string& name : names) {
    struct stat st;
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      Fd child(DiskOpenAt(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (child.get() < 0 || !ClearDirectory(child.get(), files, holdsFile)) {
        cleared = false;
        continue;
      }
      KillPointForTests();
      if (Disk().Unlink(fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) cleared = false;
    } else if (files) {
      KillPointForTests();
      if (Disk().Unlink(fd, name.c_str(), 0) != 0 && errno != ENOENT) cleared = false;
    } else {
      cleared = false;
      *holdsFile = true;
    }
  }
  return cleared;
}

// The folder an area is judged from, trusted as it stands: the temporary
// directory for an earlier version's area, else the folder whose files the
// area holds (the template directory, or a file system below it).
std::string AreaAnchor(const InstallTransaction& t, size_t area) {
  if (t.areasInTemporaryDirectory) return ParentOf(Trimmed(t.areas[area]));
  return Trimmed(AreaRoot(t, area));
}

// Removes the area (ending with "/") with its directories, and its files when
// `files`, reaching it from `anchor` without following a link. True when it
// is gone.
bool RemoveArea(const std::string& anchor, const std::u16string& area, bool files,
                bool* holdsFile) {
  std::string path = Trimmed(area);
  std::string parent = ParentOf(path);
  Fd parentFd(parent == anchor ? DiskOpen(anchor.empty() ? "/" : anchor.c_str(),
                                      O_PATH | O_DIRECTORY | O_CLOEXEC)
                               : OpenBelow(anchor, parent));
  if (parentFd.get() < 0) return NothingThere(errno);
  std::string name = LeafOf(path);
  {
    Fd fd(DiskOpenAt(parentFd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT;
    if (!ClearDirectory(fd.get(), files, holdsFile)) return false;
  }
  KillPointForTests();
  return Disk().Unlink(parentFd.get(), name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

class Undo {
 public:
  Undo(const InstallTransaction& t, int journalFd)
      : t_(t),
        journalFd_(journalFd),
        backedUp_(t.backedUpFiles.begin(), t.backedUpFiles.end()) {
    for (const std::u16string& directory : t.createdDirectories) {
      created_.insert(Trimmed(directory));
    }
    target_ = Trimmed(t.targetDirectory);
    // The template directory as the user named it (it may be a link), or,
    // when the run made it, the deepest directory above that it did not.
    targetAnchor_ = created_.count(target_) != 0 ? AnchorAbove(target_) : target_;
  }

  void RemoveWritten(const std::u16string& file) {
    if (t_.undoneWrites.count(file) != 0) return;
    std::string path = ToMultibyte(file);
    if (!IsBelow(path, target_)) return;
    Fd directory(OpenBelow(targetAnchor_, ParentOf(path)));
    if (directory.get() < 0) {
      if (SomethingElseInTheWay(errno)) return Leave(file);
      // A vanished template directory (renamed, unmounted) may come back
      // with the file in it: only a start that finds it can judge.
      if (!NothingThere(errno) || !Exists(targetAnchor_)) return Fail(file);
    } else {
      std::string leaf = LeafOf(path);
      struct stat st;
      if (fstatat(directory.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        auto known = t_.identities.find(file);
        // A target announced for a backup, with no file of the run's known
        // there: while the area lacks its backup, it is still the user's.
        if (known == t_.identities.end() && backedUp_.count(file) != 0) {
          int held = AreaHolds(file);
          if (held < 0) return Fail(file);
          if (held == 0) return Record(JournalRecord::kUndoneWrite, file);
        }
        FileIdentity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        // Not a regular file, or not the one the run wrote: someone else's.
        if (!S_ISREG(st.st_mode) || (known != t_.identities.end() && !known->second.Matches(now))) {
          return Leave(file);
        }
        if (Disk().Unlink(directory.get(), leaf.c_str(), 0) != 0 && errno != ENOENT) {
          return Fail(file);
        }
      } else if (!NothingThere(errno)) {
        return Fail(file);
      }
    }
    // Now: the run's file is gone; a repeated undo will not judge this
    // target again, whatever the backup that goes back here looks like.
    Record(JournalRecord::kUndoneWrite, file);
  }

  void PutBack(const std::u16string& target, bool rewritten) {
    // A file of the run that could not be removed still stands there.
    if (t_.undoneBackups.count(target) != 0 || t_.areas.empty() || stuck_.count(target) != 0) {
      return;
    }
    std::string path = ToMultibyte(target);
    std::u16string savedPath = SavedPath(t_, target);
    if (!IsBelow(path, target_) || savedPath.empty()) return;
    auto known = t_.areaOf.find(target);
    std::string anchor = AreaAnchor(t_, known == t_.areaOf.end() ? 0 : known->second);
    std::string saved = ToMultibyte(savedPath);
    if (!IsBelow(saved, anchor)) return;
    std::string leaf = LeafOf(path);
    Fd areaDirectory(OpenBelow(anchor, ParentOf(saved)));
    struct stat st;
    if (areaDirectory.get() < 0 ||
        fstatat(areaDirectory.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Nothing in the area: never moved, or already back.
      if (!NothingThere(errno)) return Fail();
      return Record(JournalRecord::kUndoneBackup, target);
    }
    Fd directory(OpenBelow(targetAnchor_, ParentOf(path)));
    if (directory.get() < 0) {
      // A link or a file where the run found a directory: the backup stays
      // in the area. The place gone (the template directory renamed, say):
      // it waits there for a later start.
      if (SomethingElseInTheWay(errno) || errno == ENOTDIR) return Leave(target);
      return Fail();
    }
    if (fstatat(directory.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (rewritten) return Leave(target);
      // The move into the area never finished: the target is still the
      // user's file, and the area holds at most a copy of its first bytes.
      // Anything else there is the user's file, moved in before something
      // else took its place: it stays, and so does the area.
      if (!IsUnfinishedMove(directory.get(), areaDirectory.get(), leaf)) return Leave(target);
      if (Disk().Unlink(areaDirectory.get(), leaf.c_str(), 0) != 0 && errno != ENOENT) return Fail();
      return Record(JournalRecord::kUndoneBackup, target);
    }
    if (errno != ENOENT) return Fail();
    UndoGateForTests();
    int moved = Disk().Rename(areaDirectory.get(), leaf.c_str(), directory.get(), leaf.c_str(),
                          RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
      moved = Disk().Rename(areaDirectory.get(), leaf.c_str(), directory.get(), leaf.c_str(), 0);
    }
    if (moved != 0 && errno == EXDEV) {
      // An earlier version's area in the temporary directory: mv copies;
      // the place was judged just now.
      if (MovePath(FromMultibyte(saved), target) != 0) {
        // Half a copy at the target is never left in place of the user's file.
        if (fstatat(directory.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) &&
            fstatat(areaDirectory.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
          Disk().Unlink(directory.get(), leaf.c_str(), 0);
        }
        return Fail();
      }
      moved = 0;
    }
    if (moved != 0) return Fail();
    // Now: the user's file is back at its place.
    Record(JournalRecord::kUndoneBackup, target);
  }

  void RemoveDirectory(const std::u16string& directory) {
    std::string path = Trimmed(directory);
    std::string anchor = IsBelow(path, target_) ? targetAnchor_ : AnchorAbove(path);
    if (!IsBelow(path, anchor)) return;
    Fd parent(OpenBelow(anchor, ParentOf(path)));
    if (parent.get() < 0) {
      if (SomethingElseInTheWay(errno)) return Leave(directory);
      if (!NothingThere(errno)) Fail();
      return;
    }
    if (Disk().Unlink(parent.get(), LeafOf(path).c_str(), AT_REMOVEDIR) == 0) return;
    // Not empty (someone's files, a kept area), gone, or a mount point: it
    // stays, and so does everything in it.
    if (errno == ENOTDIR) return Leave(directory);
    if (!NothingThere(errno) && errno != ENOTEMPTY && errno != EEXIST && errno != EBUSY) Fail();
  }

  UndoOutcome outcome;

 private:
  // Whether the area holds the backup of `target`: 1, 0, or -1 when that
  // cannot be told.
  int AreaHolds(const std::u16string& target) {
    std::u16string savedPath = SavedPath(t_, target);
    if (savedPath.empty()) return 0;
    auto known = t_.areaOf.find(target);
    std::string anchor = AreaAnchor(t_, known == t_.areaOf.end() ? 0 : known->second);
    std::string saved = ToMultibyte(savedPath);
    if (!IsBelow(saved, anchor)) return 0;
    Fd areaDirectory(OpenBelow(anchor, ParentOf(saved)));
    struct stat st;
    if (areaDirectory.get() < 0) return NothingThere(errno) ? 0 : -1;
    if (fstatat(areaDirectory.get(), LeafOf(saved).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      return 1;
    }
    return NothingThere(errno) ? 0 : -1;
  }

  // The deepest directory above `path` that the run did not make: trusted
  // as it stands, since the user chose it (it may be a link).
  std::string AnchorAbove(std::string path) const {
    do {
      path = ParentOf(path);
    } while (!path.empty() && created_.count(path) != 0);
    return path;
  }
  void Leave(const std::u16string& path) {
    if (named_.insert(path).second) outcome.left.push_back(path);
  }
  void Fail() { outcome.complete = false; }
  void Fail(const std::u16string& stuck) {
    stuck_.insert(stuck);
    Fail();
  }
  void Record(JournalRecord record, const std::u16string& path) {
    if (journalFd_ >= 0 && !AppendJournalRecord(journalFd_, record, path)) Fail();
  }

  const InstallTransaction& t_;
  int journalFd_;
  std::unordered_set<std::u16string> backedUp_;  // targets with a backup record
  std::unordered_set<std::string> created_;
  std::unordered_set<std::u16string> named_, stuck_;
  std::string target_, targetAnchor_;
};

}  // namespace

bool IsUnfinishedMove(int directory, int areaDirectory, const std::string& name) {
  struct stat target, saved;
  if (fstatat(directory, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 ||
      fstatat(areaDirectory, name.c_str(), &saved, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  if (S_ISLNK(target.st_mode) && S_ISLNK(saved.st_mode)) {
    return SameLinkText(directory, areaDirectory, name.c_str());
  }
  return IsPrefixCopy(directory, areaDirectory, name.c_str());
}

UndoOutcome UndoTransaction(const InstallTransaction& transaction, int journalFd,
                            const std::function<void()>& step) {
  Undo undo(transaction, journalFd);
  std::unordered_set<std::u16string> rewritten(transaction.rewrittenFiles.begin(),
                                               transaction.rewrittenFiles.end());
  // First the files this run wrote, so that a full template file system has
  // room again for the backups.
  for (const auto* files : {&transaction.createdFiles, &transaction.rewrittenFiles}) {
    for (const std::u16string& file : *files) {
      undo.RemoveWritten(file);
      step();
    }
  }
  // Then the backups, each only onto an empty place, so nothing is moved
  // into a directory or over a file; what cannot go back stays in the area.
  for (const std::u16string& target : transaction.backedUpFiles) {
    undo.PutBack(target, rewritten.count(target) != 0);
    step();
  }
  // A file that could not be put back is the user's only copy: the area is
  // kept rather than deleted; its empty directories go.
  for (size_t area = 0; area < transaction.areas.size(); ++area) {
    bool holdsFile = false;
    if (!RemoveArea(AreaAnchor(transaction, area), transaction.areas[area], false, &holdsFile)) {
      // Empty, but a removal failed: a later start removes it.
      if (holdsFile) {
        undo.outcome.keptAreas.push_back(transaction.areas[area]);
      } else {
        undo.outcome.complete = false;
      }
    }
  }
  for (auto it = transaction.createdDirectories.rbegin();
       it != transaction.createdDirectories.rend(); ++it) {
    undo.RemoveDirectory(*it);
    step();
  }
  return undo.outcome;
}

bool RemoveEmptyArea(const std::u16string& top, const std::u16string& area) {
  bool holdsFile = false;
  return RemoveArea(Trimmed(top), area, false, &holdsFile);
}

bool RemoveCommittedAreas(const InstallTransaction& transaction) {
  bool removed = true;
  for (size_t area = 0; area < transaction.areas.size(); ++area) {
    bool holdsFile = false;
    removed =
        RemoveArea(AreaAnchor(transaction, area), transaction.areas[area], true, &holdsFile) &&
        removed;
  }
  return removed;
}

bool RemoveStateFolders(const InstallTransaction& transaction) {
  if (transaction.areasInTemporaryDirectory) return true;
  std::vector<std::string> folders;
  for (const std::u16string& area : transaction.areas) {
    folders.push_back(ParentOf(Trimmed(area)));
  }
  // The journal's own last, and once only.
  std::string top = Trimmed(transaction.stateDirectory);
  std::erase(folders, top);
  if (!top.empty()) folders.push_back(top);
  bool removed = true;
  for (const std::string& state : folders) {
    std::string anchor = ParentOf(state);
    Fd parent(DiskOpen(anchor.empty() ? "/" : anchor.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) {
      removed = removed && NothingThere(errno);
      continue;
    }
    KillPointForTests();
    if (Disk().Unlink(parent.get(), LeafOf(state).c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
      removed = false;
    }
  }
  return removed;
}

bool RemoveMadeDirectories(const InstallTransaction& transaction) {
  std::string target = Trimmed(transaction.targetDirectory);
  bool removed = true;
  for (auto it = transaction.createdDirectories.rbegin();
       it != transaction.createdDirectories.rend(); ++it) {
    std::string path = Trimmed(*it);
    if (path != target && !IsBelow(target, path)) continue;
    KillPointForTests();
    // One that holds someone's files now, or is a mount point, stays.
    if (DiskRemoveDirectory(path.c_str()) != 0 && errno != ENOENT && errno != ENOTEMPTY &&
        errno != EEXIST && errno != EBUSY) {
      removed = false;
    }
  }
  return removed;
}
