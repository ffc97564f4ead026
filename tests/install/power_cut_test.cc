// A power cut at every call of a run, of its rollback and of a repair. The
// disk table keeps what the file system has made durable apart (a file's
// data once synced, a folder's names once synced or its file system
// synced) and, at the cut, puts back only that: data never synced is lost,
// names added, removed or moved in a folder never synced come back as they
// were. A start after that must leave the template directory as it was or
// complete, never without a file of the user's.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "tests/install/faulty_disk.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {


// What lies on disk under some roots, by absolute path.
using Tree = std::map<std::string, Node>;

Tree TreeOf(const std::vector<std::string>& roots) {
  Tree tree;
  for (const std::string& root : roots) {
    for (const auto& [path, node] : TakeSnapshot(root)) tree[root + "/" + path] = node;
  }
  return tree;
}

// The disk table of a process that loses its power at call `cutAt`: the
// durable state replaces the roots' contents, and the process ends at once.
// Whatever the roots hold when it is made counts as durable.
class CutDisk : public DiskInterface {
 public:
  // `stash`: an empty folder on the roots' file system, where removed files
  // wait, with their inodes, for a cut that brings their names back.
  // `namesSurvive`: the cut comes after the kernel wrote back every folder
  // on its own, but no file's data that was not synced (the worst order a
  // file system may choose); else nothing that was not synced survives.
  CutDisk(std::vector<std::string> roots, std::string stash, long cutAt, bool namesSurvive)
      : roots_(std::move(roots)),
        stash_(std::move(stash)),
        cutAt_(cutAt),
        namesSurvive_(namesSurvive) {
    MakeAllDurable();
    SetDiskForTests(this);
  }
  ~CutDisk() override { SetDiskForTests(nullptr); }

  int Open(int directory, const char* path, int flags, mode_t mode) override {
    Call();
    std::string name = PathAt(directory, path);
    struct stat st;
    bool existed = lstat(name.c_str(), &st) == 0;
    int fd = DiskInterface::Open(directory, path, flags, mode);
    if (fd >= 0 && !existed && (flags & O_CREAT) != 0) data_[name] = Node{'f', mode, "", 0, 0};
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    Call();
    return DiskInterface::Write(fd, data, size);
  }
  ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset) override {
    Call();
    return DiskInterface::WriteAt(fd, data, size, offset);
  }
  ssize_t SendFile(int target, int source, off_t* offset, size_t count) override {
    Call();
    return DiskInterface::SendFile(target, source, offset, count);
  }
  int Rename(int fromDirectory, const char* from, int toDirectory, const char* to,
             unsigned flags) override {
    Call();
    std::string a = PathAt(fromDirectory, from), b = PathAt(toDirectory, to);
    int r = DiskInterface::Rename(fromDirectory, from, toDirectory, to, flags);
    if (r == 0) Move(a, b, false);
    return r;
  }
  int Link(int fromDirectory, const char* from, int toDirectory, const char* to) override {
    Call();
    std::string a = PathAt(fromDirectory, from), b = PathAt(toDirectory, to);
    int r = DiskInterface::Link(fromDirectory, from, toDirectory, to);
    if (r == 0) Move(a, b, true);
    return r;
  }
  int Unlink(int directory, const char* path, int flags) override {
    Call();
    std::string name = PathAt(directory, path);
    if ((flags & AT_REMOVEDIR) == 0) {
      if (linkat(directory, path, AT_FDCWD, (stash_ + "/" + std::to_string(calls_)).c_str(), 0)) {
        // nothing to keep: the unlink fails the same way
      }
    }
    int r = DiskInterface::Unlink(directory, path, flags);
    if (r == 0) data_.erase(name);
    return r;
  }
  int MakeDirectory(int directory, const char* path, mode_t mode) override {
    Call();
    return DiskInterface::MakeDirectory(directory, path, mode);
  }
  int Truncate(int fd, off_t size) override {
    Call();
    return DiskInterface::Truncate(fd, size);
  }
  int SetTimes(int fd, const struct timespec times[2]) override {
    Call();
    return DiskInterface::SetTimes(fd, times);
  }
  int Sync(int fd) override {
    Call();
    int r = DiskInterface::Sync(fd);
    struct stat st;
    if (r != 0 || fstat(fd, &st) != 0) return r;
    if (S_ISDIR(st.st_mode)) {
      SyncNames(PathAt(fd, nullptr));
    } else {
      // Every name of the file now holds its data durably.
      for (auto& [path, node] : TreeOf(roots_)) {
        struct stat named;
        if (node.type != 'f' || lstat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
            named.st_dev != st.st_dev) {
          continue;
        }
        data_[path] = node;
        if (durable_.count(path) != 0) {
          durable_[path] = node;
          inode_[path] = named.st_ino;
        }
      }
    }
    return r;
  }
  int SyncFileSystem(int fd) override {
    Call();
    int r = DiskInterface::SyncFileSystem(fd);
    if (r == 0) MakeAllDurable();
    return r;
  }

  long calls() const { return calls_; }

 private:
  void Call() {
    if (++calls_ == cutAt_) Cut();
  }

  void MakeAllDurable() {
    durable_ = TreeOf(roots_);
    data_.clear();
    inode_.clear();
    for (const auto& [path, node] : durable_) {
      if (node.type != 'f') continue;
      data_[path] = node;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0) inode_[path] = st.st_ino;
    }
  }

  // A rename (or a link) carries the file's durable data to its new name.
  void Move(const std::string& from, const std::string& to, bool keep) {
    auto it = data_.find(from);
    if (it == data_.end()) return;
    data_[to] = it->second;
    if (!keep) data_.erase(from);
  }

  // The folder's names as they are now become durable; a file among them
  // holds only the data durable for it (none: empty).
  void SyncNames(const std::string& folder) {
    Tree now = TreeOf(roots_);
    for (auto it = durable_.lower_bound(folder + "/");
         it != durable_.end() && it->first.compare(0, folder.size() + 1, folder + "/") == 0;) {
      bool direct = it->first.find('/', folder.size() + 1) == std::string::npos;
      bool gone = now.count(it->first) == 0 || now[it->first].type != it->second.type;
      // A name gone from the folder takes everything below it along.
      if (gone && (direct || durable_.count(it->first.substr(0, it->first.rfind('/'))) == 0)) {
        it = durable_.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& [path, node] : now) {
      if (path.compare(0, folder.size() + 1, folder + "/") != 0 ||
          path.find('/', folder.size() + 1) != std::string::npos || durable_.count(path) != 0) {
        continue;
      }
      if (node.type == 'd') {
        durable_[path] = node;
      } else {
        auto known = data_.find(path);
        durable_[path] = known != data_.end() ? known->second : Node{'f', node.mode, "", 0, 0};
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) inode_[path] = st.st_ino;
      }
    }
  }

  // The power goes: only what is durable stays, and nothing runs on. A name
  // that stays keeps its file (and inode, which journals record); only its
  // data goes back to what was synced.
  [[noreturn]] void Cut() {
    SetDiskForTests(nullptr);
    struct stat st;
    if (namesSurvive_) {
      durable_.clear();
      inode_.clear();
      for (const auto& [path, node] : TreeOf(roots_)) {
        if (node.type != 'f') {
          durable_[path] = node;
          continue;
        }
        auto known = data_.find(path);
        durable_[path] = known != data_.end() ? known->second : Node{'f', node.mode, "", 0, 0};
        if (lstat(path.c_str(), &st) == 0) inode_[path] = st.st_ino;
      }
    }
    for (const auto& [path, node] : durable_) {
      if (node.type == 'd' && lstat(path.c_str(), &st) != 0) mkdir(path.c_str(), 0700);
    }
    // Each durable name back on its own file, from wherever it was moved.
    std::map<ino_t, std::string> sources;
    for (const auto& [path, node] : TreeOf(roots_)) {
      if (node.type == 'f' && lstat(path.c_str(), &st) == 0) sources.emplace(st.st_ino, path);
    }
    for (const std::string& name : ListDirectory(stash_)) {
      if (lstat((stash_ + "/" + name).c_str(), &st) == 0) {
        sources.emplace(st.st_ino, stash_ + "/" + name);
      }
    }
    for (const auto& [path, inode] : inode_) {
      if (lstat(path.c_str(), &st) == 0 && st.st_ino == inode) continue;
      auto source = sources.find(inode);
      if (source == sources.end()) continue;
      unlink(path.c_str());
      if (link(source->second.c_str(), path.c_str()) != 0) _exit(3);
    }
    Tree now = TreeOf(roots_);
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
      auto kept = durable_.find(it->first);
      if (kept != durable_.end() && kept->second.type == it->second.type) continue;
      if (it->second.type == 'd') {
        if (system(("rm -rf '" + it->first + "'").c_str()) != 0) _exit(3);
      } else {
        unlink(it->first.c_str());
      }
    }
    for (const auto& [path, node] : durable_) {
      // Below a folder that is not durable itself: gone with it.
      if (lstat(path.substr(0, path.rfind('/')).c_str(), &st) != 0) continue;
      if (node.type == 'd') {
        chmod(path.c_str(), node.mode & 07777);
      } else if (node.type == 'f') {
        auto current = now.find(path);
        if (current != now.end() && current->second == node) continue;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
        if (fd < 0 || write(fd, node.content.data(), node.content.size()) !=
                          static_cast<ssize_t>(node.content.size())) {
          _exit(3);
        }
        struct timespec times[2] = {{node.mtimeSeconds, node.mtimeNanoseconds},
                                    {node.mtimeSeconds, node.mtimeNanoseconds}};
        fchmod(fd, node.mode & 07777);
        futimens(fd, times);
        close(fd);
      }
    }
    _exit(0);
  }

  std::vector<std::string> roots_;
  std::string stash_;
  long cutAt_;
  bool namesSurvive_;
  long calls_ = 0;
  Tree durable_;  // what a restart finds
  Tree data_;     // the durable data of the file each name holds now
  std::map<std::string, ino_t> inode_;  // the file of each durable name
};

class PowerCutTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    tmpl_ = dir_ / "tmpl";
    state_ = dir_ / "state";
    ASSERT_EQ(mkdir(state_.c_str(), 0700), 0);
    tmpdir_.emplace("TMPDIR", dir_.path());
    stateHome_.emplace("XDG_STATE_HOME", state_);
  }

  void MakeBefore() {
    ASSERT_EQ(system(("rm -rf '" + tmpl_ + "' && find '" + state_ + "' -mindepth 1 -delete")
                         .c_str()),
              0);
    MakeUpgradeTarget(tmpl_);
  }
  void LoadKit(bool failing) { kit_ = LoadUpgradeKit(dir_.path(), failing); }
  uint32_t Run() {
    ProgressChannel channel;
    channel.SubmitJob(kit_.get(), FromMultibyte(tmpl_));
    InstallWorker worker;
    return RunInstall(&worker, &channel, 0);
  }
  RecoveryReport Repair() { return RecoverKilledRuns({FromMultibyte(tmpl_)}); }

  // Runs `step` in a child whose power goes at its call `cutAt`: true when
  // it went, false when the step ended before that call.
  template <typename F>
  bool CutAt(long cutAt, F&& step) {
    pid_t pid = fork();
    if (pid == 0) {
      {
        std::string stash = dir_ / "stash";
        if (system(("rm -rf '" + stash + "'").c_str()) != 0 || mkdir(stash.c_str(), 0700) != 0) {
          _exit(3);
        }
        CutDisk disk({tmpl_, state_}, stash, cutAt, GetParam());
        step();
      }
      _exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2))
        << "the child ended with " << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // After a cut, a start repairs: the directory is as it was or complete,
  // and nothing is left for another start.
  void ExpectBeforeOrComplete(const Snapshot& before, const Snapshot* complete,
                              const std::string& when) {
    Repair();
    Snapshot now = TakeSnapshot(tmpl_);
    bool asBefore = DescribeDifferences(before, now).empty();
    bool asComplete = complete != nullptr && DescribeDifferences(*complete, now).empty();
    EXPECT_TRUE(asBefore || asComplete)
        << when << "\nagainst before:\n"
        << DescribeDifferences(before, now)
        << (complete != nullptr ? "against complete:\n" + DescribeDifferences(*complete, now)
                                : std::string());
    EXPECT_TRUE(Repair().empty()) << when << ": a second start found more to do";
  }

  TempDir dir_;
  std::string tmpl_, state_;
  std::optional<EnvScope> tmpdir_, stateHome_;
  std::unique_ptr<DistributionKit> kit_;
};

TEST_P(PowerCutTest, AtEveryCallOfAnUpgrade) {
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  LoadKit(false);
  ASSERT_EQ(Run(), 0u);
  const Snapshot complete = TakeSnapshot(tmpl_);
  long cuts = 0;
  for (long k = 1;; ++k) {
    MakeBefore();
    if (!CutAt(k, [&] { Run(); })) break;
    ++cuts;
    ExpectBeforeOrComplete(before, &complete, "cut at call " + std::to_string(k));
    if (HasFailure()) break;
  }
  EXPECT_GT(cuts, 30);
}

TEST_P(PowerCutTest, AtEveryCallOfARollback) {
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  LoadKit(true);
  long cuts = 0;
  for (long k = 1;; ++k) {
    MakeBefore();
    if (!CutAt(k, [&] { Run(); })) break;
    ++cuts;
    ExpectBeforeOrComplete(before, nullptr, "cut at call " + std::to_string(k));
    if (HasFailure()) break;
  }
  EXPECT_GT(cuts, 30);
}

// A run killed in the middle, then a start whose repair loses its power.
TEST_P(PowerCutTest, AtEveryCallOfARepair) {
  LoadKit(false);
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  long cuts = 0;
  for (long k = 1;; ++k) {
    MakeBefore();
    // What the killed run wrote counts as on disk: the cut comes later.
    ASSERT_TRUE(RunKilledAtCreate(kit_.get(), tmpl_, u"/m.txt"));
    if (!CutAt(k, [&] { Repair(); })) break;
    ++cuts;
    ExpectBeforeOrComplete(before, nullptr, "cut at call " + std::to_string(k));
    if (HasFailure()) break;
  }
  EXPECT_GT(cuts, 10);
}

INSTANTIATE_TEST_SUITE_P(Cuts, PowerCutTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "FoldersWrittenBack" : "NothingWrittenBack";
                         });

}  // namespace
