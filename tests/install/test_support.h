// Helpers shared by the install tests: file times, whole-tree
// snapshots and a small kit writer.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Sets a file's access and modification times, not following a link.
void SetMtime(const std::string& path, int64_t seconds);

// What a tree holds: every path below the root with its type, mode and, for
// files, content and modification time (links: their target). A directory's
// own time is left out: adding and removing a name in it changes it.
struct Node {
  char type;  // 'f', 'd', 'l' or '?'
  mode_t mode;
  std::string content;
  int64_t mtimeSeconds;
  long mtimeNanoseconds;
  bool operator==(const Node&) const = default;
};
using Snapshot = std::map<std::string, Node>;
Snapshot TakeSnapshot(const std::string& root);
// A readable account of the differences, empty when there are none.
std::string DescribeDifferences(const Snapshot& before, const Snapshot& after);

// One file of a test kit.
struct TestEntry {
  std::u16string name;  // "\" or "/" as the kit holds it
  std::string data;
  int64_t mtime;  // seconds since 1970
};
// Writes a kit: the short description form with empty strings, the entry
// table, the data area in entry order, all as one raw deflate stream.
void WriteKit(const std::string& path, const std::vector<TestEntry>& entries);
// Where entry `index`'s data begins in the unpacked container.
uint64_t DataOffsetInContainer(const std::vector<TestEntry>& entries, size_t index);

std::u16string U16(const std::string& ascii);

class DistributionKit;
// The upgrade the fault and power-cut tests run, at entry times of
// 1500000000: in `tmpl` older files to replace (one in a folder of its own),
// a newer one to keep, and a folder where the failing kit has a file.
void MakeUpgradeTarget(const std::string& tmpl);
// Its kit: the older and newer files and new folders; `failing` adds a last
// entry whose place holds a folder, so that the run always rolls back.
std::vector<TestEntry> UpgradeKit(bool failing);
// That kit written into `directory` and loaded; throws when it does not load.
std::unique_ptr<DistributionKit> LoadUpgradeKit(const std::string& directory, bool failing);
// Runs `kit` into `target` in a child process, on the real disk, that is
// killed as soon as it has created the target ending with `suffix`. True
// when the child died by a signal.
bool RunKilledAtCreate(DistributionKit* kit, const std::string& target,
                       const std::u16string& suffix);
