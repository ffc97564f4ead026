// A sandbox for tests of the installer: HOME, TMPDIR, a kit source tree, the
// kit packed by kittool, and an "xdg-open" recorder first on the search path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/cwd_scope.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

struct KitDescriptionArg {
  std::string language, product, vendor, documentPath;
};

// Points HOME, TMPDIR and PATH into its directory and enters kitDir; puts
// them back when it goes.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Writes `content` to src/`relative` with the given modification time.
  void AddSourceFile(const std::string& relative, const std::string& content,
                     long mtime = 1600000000);
  // Packs src/ into `kitPath` with kittool; true on success.
  bool Pack(const std::string& kitPath, const std::vector<KitDescriptionArg>& descriptions = {});
  // What the "xdg-open" recorder was called with, one argument per line.
  std::string Opened() const;
  // The same once the recorder has written it: the opener runs on its own,
  // after the installer has gone on. Empty after `seconds` without it.
  std::string WaitForOpened(int seconds = 30) const;

  TempDir root;
  std::string home, tmp, src, kitDir, bin;
  std::string kitPath;           // kitDir + "/tavikv8.efd"
  std::string defaultTemplates;  // what the launcher proposes with no file

 private:
  std::optional<EnvScope> homeVar_, tmpdirVar_, pathVar_;
  std::optional<CwdScope> cwd_;
};

// An older regular file at `path`, and the worker's backup gate set in the
// environment (inherited by the programs a test starts): each backup waits
// until Open is called, which holds the run at that entry as a slow disk
// would. One at a time in a sandbox.
class BackupGate {
 public:
  BackupGate(const Sandbox& box, const std::string& path);
  ~BackupGate();
  BackupGate(const BackupGate&) = delete;
  BackupGate& operator=(const BackupGate&) = delete;

  // Whether the worker came to the gate within `seconds`.
  bool WaitUntilHeld(int seconds = 10) const;
  // Lets the worker through; false when it did not come to the gate within
  // ten seconds.
  bool Open();

 private:
  std::string waiting_, open_;
  std::optional<EnvScope> gateVar_;
};

// What `command`, run by the shell, prints on standard output.
std::string Capture(const std::string& command);

// Everything a user could tell apart under `directory`: paths, types, modes,
// and for files their sizes, times and contents. A directory's own time is
// left out: adding and removing a name in it changes it.
std::string Snapshot(const std::string& directory);

// The modification time of `path` (links followed) in seconds since 1970; -1
// when nothing is there.
long ModificationTime(const std::string& path);
