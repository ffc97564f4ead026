#include "install/entry_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "fs/file_layer.h"
#include "kit/distribution_kit.h"

EntryAction JudgeTarget(const std::u16string& target, uint64_t entryWriteTime) {
  struct stat st;
  if (lstat(ToMultibyte(target).c_str(), &st) != 0) return EntryAction::kNew;
  uint64_t written = FileTimeFromUnix(st.st_mtim.tv_sec);
  if (S_ISLNK(st.st_mode)) {
    struct stat followed;
    written = stat(ToMultibyte(target).c_str(), &followed) == 0
                  ? FileTimeFromUnix(followed.st_mtim.tv_sec)
                  : 0;
  } else if (!S_ISREG(st.st_mode)) {
    return EntryAction::kNotAFile;
  }
  return written >= entryWriteTime ? EntryAction::kKeep : EntryAction::kReplace;
}

std::u16string EntryTarget(const std::u16string& targetDirectory, const KitEntry& entry) {
  std::u16string name = entry.name;
  ReplaceAll(name, u"\\", u"/");
  return targetDirectory + name;
}

bool IsFailure(EntryAction action) {
  return action == EntryAction::kNotAFile || action == EntryAction::kNoFolder ||
         action == EntryAction::kNoPermission;
}

const char* ActionName(EntryAction action) {
  switch (action) {
    case EntryAction::kNew:
      return "new";
    case EntryAction::kReplace:
      return "replace";
    case EntryAction::kKeep:
      return "keep";
    case EntryAction::kNotAFile:
      return "not-a-file";
    case EntryAction::kNoFolder:
      return "no-folder";
    case EntryAction::kNoPermission:
      return "no-permission";
  }
  return "";
}

namespace {

// Whether the folders of the targets can be made and written, as far as the
// disk tells without changing it. Verdicts are kept per folder: a kit puts
// many files into few folders.
class FolderCheck {
 public:
  // kNew when a file can be written into `folder` (made first where
  // missing), else the failure.
  EntryAction Check(const std::u16string& folder) {
    auto known = verdicts_.find(folder);
    if (known != verdicts_.end()) return known->second;
    EntryAction verdict = Judge(folder);
    verdicts_.emplace(folder, verdict);
    return verdict;
  }
  // A file the run will write: no folder can be made there afterwards.
  void AddFile(const std::u16string& path) { verdicts_[path] = EntryAction::kNoFolder; }
  // A folder the run will make: no file can be written in its place.
  bool WillMake(const std::u16string& path) const { return made_.count(path) != 0; }
  // Those folders, parents first.
  const std::vector<std::u16string>& made() const { return madeInOrder_; }

 private:
  EntryAction Judge(const std::u16string& folder) {
    std::string bytes = ToMultibyte(folder);
    struct stat st;
    if (stat(bytes.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return EntryAction::kNoFolder;
      // The effective ids decide, as they do for the run's own mkdir and mv.
      return faccessat(AT_FDCWD, bytes.c_str(), W_OK | X_OK, AT_EACCESS) == 0
                 ? EntryAction::kNew
                 : EntryAction::kNoPermission;
    }
    // A dangling link, or a path through a file: no folder can be made.
    if (errno != ENOENT || lstat(bytes.c_str(), &st) == 0) return EntryAction::kNoFolder;
    size_t slash = folder.rfind(u'/');
    if (slash == std::u16string::npos) return EntryAction::kNoFolder;
    EntryAction parent = Check(slash == 0 ? std::u16string(u"/") : folder.substr(0, slash));
    if (parent == EntryAction::kNew) {
      made_.insert(folder);
      madeInOrder_.push_back(folder);
    }
    return parent;
  }

  std::unordered_map<std::u16string, EntryAction> verdicts_;
  std::unordered_set<std::u16string> made_;
  std::vector<std::u16string> madeInOrder_;
};

}  // namespace

InstallPlan PlanInstall(const DistributionKit& kit, const std::u16string& targetDirectory) {
  InstallPlan plan;
  for (std::string bytes; const KitEntry& entry : kit.entries) {
    if (!ToMultibyteExact(targetDirectory + entry.name, &bytes)) {
      plan.nameCharsetFailure = true;
      return plan;
    }
  }
  std::unordered_set<std::u16string> seen;
  FolderCheck folders;
  plan.entries.reserve(kit.entries.size());
  for (const KitEntry& entry : kit.entries) {
    std::u16string target = EntryTarget(targetDirectory, entry);
    // A later entry of the same name rewrites the first one's file, or is
    // kept as it was: either way nothing new to decide.
    if (!seen.insert(target).second) continue;
    EntryAction action = folders.WillMake(target) ? EntryAction::kNotAFile
                                                  : JudgeTarget(target, entry.lastWriteTime);
    if (action == EntryAction::kNew || action == EntryAction::kReplace) {
      EntryAction folder = folders.Check(target.substr(0, target.rfind(u'/')));
      if (folder != EntryAction::kNew) action = folder;
    }
    if (action == EntryAction::kNew || action == EntryAction::kReplace) folders.AddFile(target);
    if (action == EntryAction::kNew) ++plan.newFiles;
    if (action == EntryAction::kReplace) ++plan.replacedFiles;
    if (action == EntryAction::kKeep) ++plan.keptFiles;
    if (IsFailure(action) && plan.firstFailure < 0) {
      plan.firstFailure = static_cast<long>(plan.entries.size());
    }
    plan.entries.push_back({target, action});
  }
  plan.foldersToMake = folders.made();
  return plan;
}
