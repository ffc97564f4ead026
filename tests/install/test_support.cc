/*
 * Builds kits and file trees for the install tests and compares trees before and after a run. A
 * kit goes from a TestEntry list through Container, which joins header and data, to WriteKit,
 * which deflates it; LoadUpgradeKit then reads the file back into a DistributionKit.
 * MakeUpgradeTarget and UpgradeKit belong together: their paths and times must match for a file to
 * count as older, newer or blocked.
 */
#include "tests/install/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "base/text.h"
#include "fs/disk.h"
#include "fs/file_layer.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "kit/container_format.h"
#include "kit/deflate_writer.h"
#include "kit/distribution_kit.h"
#include "tests/support/files.h"

namespace {

void Fail(const std::string& what) { throw std::runtime_error(what + ": " + strerror(errno)); }

std::string Container(const std::vector<TestEntry>& entries) {
  std::vector<ContainerEntry> layout;
  for (const TestEntry& e : entries)
    layout.push_back({e.name, FileTimeFromUnix(e.mtime), e.data.size()});
  std::string out;
  if (!EncodeContainerHeader({}, layout, &out)) throw std::runtime_error("kit too large");
  for (const TestEntry& e : entries) out += e.data;
  return out;
}

}  // namespace

void SetMtime(const std::string& path, int64_t seconds) {
  // Access and modification time both get zero nanoseconds, so a snapshot, which compares
  // nanoseconds too, sees a reproducible value.
  struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) Fail("utimensat");
}

namespace {

// Keys are relative to the root without a leading slash, such as "sub/b.txt". Because lstat
// reports a link as itself, the recursion never leaves the tree through a link to a directory.
void Walk(const std::string& root, const std::string& relative, Snapshot* snapshot) {
  for (const std::string& name : ListDirectory(root + "/" + relative)) {
    std::string rel = relative.empty() ? name : relative + "/" + name;
    std::string full = root + "/" + rel;
    struct stat st;
    if (lstat(full.c_str(), &st) != 0) Fail("lstat " + full);
    Node node{'?', st.st_mode, "", st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (S_ISREG(st.st_mode)) {
      node.type = 'f';
      node.content = ReadBytes(full);
    } else if (S_ISLNK(st.st_mode)) {
      node.type = 'l';
      char target[4096];
      ssize_t n = readlink(full.c_str(), target, sizeof target);
      // readlink writes no terminating null, so the length comes from its result; a failed call
      // gives an empty target.
      node.content.assign(target, n > 0 ? n : 0);
    } else if (S_ISDIR(st.st_mode)) {
      node.type = 'd';
      node.mtimeSeconds = 0;
      node.mtimeNanoseconds = 0;
    }
    (*snapshot)[rel] = node;
    if (node.type == 'd') Walk(root, rel, snapshot);
  }
}

}  // namespace

Snapshot TakeSnapshot(const std::string& root) {
  Snapshot snapshot;
  Walk(root, "", &snapshot);
  return snapshot;
}

// A change in nanoseconds alone, or in a link's target, is reported too, but nanoseconds are not
// printed: both times then read the same.
std::string DescribeDifferences(const Snapshot& before, const Snapshot& after) {
  std::ostringstream out;
  for (const auto& [path, node] : before) {
    auto it = after.find(path);
    if (it == after.end()) {
      out << "missing: " << path << "\n";
    } else if (!(it->second == node)) {
      out << "changed: " << path << " (type " << node.type << "->" << it->second.type << ", mode "
          << std::oct << node.mode << "->" << it->second.mode << std::dec << ", mtime "
          << node.mtimeSeconds << "->" << it->second.mtimeSeconds << ", content "
          << (node.content == it->second.content ? "same" : "differs") << ")\n";
    }
  }
  for (const auto& [path, node] : after) {
    if (before.find(path) == before.end()) out << "added: " << path << "\n";
  }
  return out.str();
}

void WriteKit(const std::string& path, const std::vector<TestEntry>& entries) {
  const std::string packed = RawDeflate(Container(entries), 6);
  // Even empty input deflates to at least one byte, so an empty result can only mean failure.
  if (packed.empty()) throw std::runtime_error("deflate");
  WriteBytes(path, packed);
}

// Adds the sizes of the entries before `index` to the header's length: with data of 3, 0 and 5
// bytes, index 2 begins 3 bytes after the header. Times are passed as 0, which is right only while
// a time's value does not alter the header's length. `index` must not exceed the number of
// entries.
uint64_t DataOffsetInContainer(const std::vector<TestEntry>& entries, size_t index) {
  std::vector<ContainerEntry> layout;
  for (const TestEntry& e : entries) layout.push_back({e.name, 0, e.data.size()});
  std::string header;
  EncodeContainerHeader({}, layout, &header);
  uint64_t offset = header.size();
  for (size_t i = 0; i < index; ++i) offset += entries[i].data.size();
  return offset;
}

std::u16string U16(const std::string& ascii) { return FromMultibyte(ascii); }

void MakeUpgradeTarget(const std::string& tmpl) {
  constexpr int64_t kT0 = 1500000000;
  WriteBytes(tmpl + "/a.txt", "user a", 0640);
  SetMtime(tmpl + "/a.txt", kT0 - 100);
  WriteBytes(tmpl + "/sub/b.txt", "user b");
  SetMtime(tmpl + "/sub/b.txt", kT0 - 100);
  WriteBytes(tmpl + "/sub/newer.txt", "user newer");
  SetMtime(tmpl + "/sub/newer.txt", kT0 + 100);
  // mkdir fails on an existing name, so each directory can be prepared only once.
  if (mkdir((tmpl + "/blocker").c_str(), 0755) != 0) Fail("mkdir " + tmpl + "/blocker");
}

std::vector<TestEntry> UpgradeKit(bool failing) {
  // Must equal kT0 in MakeUpgradeTarget, whose files lie 100 seconds to either side of it.
  constexpr int64_t kT0 = 1500000000;
  std::vector<TestEntry> entries = {{u"a.txt", "kit a", kT0},
                                    {u"sub\\b.txt", "kit b", kT0},
                                    {u"sub\\newer.txt", "kit newer", kT0},
                                    {u"new\\deeper\\n.txt", "kit n", kT0},
                                    {u"new\\m.txt", std::string(100000, 'm'), kT0}};
  if (failing) entries.push_back({u"blocker", "kit blocker", kT0});
  return entries;
}

std::unique_ptr<DistributionKit> LoadUpgradeKit(const std::string& directory, bool failing) {
  auto kit = std::make_unique<DistributionKit>();
  const std::string path = directory + (failing ? "/failing.efd" : "/kit.efd");
  WriteKit(path, UpgradeKit(failing));
  if (kit->Load(FromMultibyte(path)) != 0) throw std::runtime_error("cannot load " + path);
  return kit;
}

bool RunKilledAtCreate(DistributionKit* kit, const std::string& target,
                       const std::u16string& suffix) {
  pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    // Changes only the child's copy of the process; the parent keeps whatever disk it had set.
    SetDiskForTests(nullptr);
    ProgressChannel channel;
    channel.SubmitJob(kit, FromMultibyte(target));
    InstallWorker worker;
    worker.afterCreateForTests = [&](const std::u16string& created) {
      // SIGKILL cannot be caught, so no destructor or rollback runs and the files stay as they
      // were at that moment.
      if (created.ends_with(suffix)) raise(SIGKILL);
    };
    RunInstall(&worker, &channel, 0);
    // Reached when no created path ended with `suffix`; the parent then returns false. _exit skips
    // the exit handlers and stdio buffers inherited from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}
