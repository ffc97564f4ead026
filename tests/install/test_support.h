// Helpers shared by the install tests: per-test directories, whole-tree
// snapshots, environment scopes and a small kit writer.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A fresh directory under the system temporary directory, removed with
// everything in it (links not followed) on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Without a trailing "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets an environment variable for one scope.
class EnvScope {
 public:
  EnvScope(const char* name, const std::string& value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string name_;
  bool had_;
  std::string old_;
};

// Changes the working directory for one scope.
class CwdScope {
 public:
  explicit CwdScope(const std::string& directory);
  ~CwdScope();
  CwdScope(const CwdScope&) = delete;
  CwdScope& operator=(const CwdScope&) = delete;

 private:
  std::string old_;
};

// A tmpfs mounted on an existing directory for one scope, when the process
// may mount; otherwise `error()` says why not.
class TmpfsMount {
 public:
  TmpfsMount(const std::string& directory, const std::string& options, bool readOnly = false);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

 private:
  std::string directory_;
  bool mounted_ = false;
  std::string error_;
};

void WriteBytes(const std::string& path, const std::string& content, mode_t mode = 0644);
std::string ReadBytes(const std::string& path);
void SetMtime(const std::string& path, int64_t seconds);
bool Exists(const std::string& path);  // lstat succeeds
bool IsDir(const std::string& path);   // lstat: a real directory
bool IsLink(const std::string& path);
// Names in a directory, "." and ".." left out, sorted.
std::vector<std::string> List(const std::string& directory);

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
