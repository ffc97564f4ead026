// A sandbox for tests of the installer: HOME, TMPDIR, a kit source tree, the
// kit packed by kittool, and an "xdg-open" recorder first on the search path.
#pragma once

#include <string>
#include <vector>

#include "tests/ui/gui_test_util.h"

struct KitDescriptionArg {
  std::string language, product, vendor, documentPath;
};

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Writes `content` to src/`relative` with the given modification time.
  void AddSourceFile(const std::string& relative, const std::string& content,
                     long mtime = 1600000000);
  // Packs src/ into `kitPath` with kittool; true on success.
  bool Pack(const std::string& kitPath, const std::vector<KitDescriptionArg>& descriptions = {});
  // What the "xdg-open" recorder was called with, one argument per line.
  std::string Opened() const;
  // Names in `directory` that begin with `prefix`.
  static std::vector<std::string> NamesWithPrefix(const std::string& directory,
                                                  const std::string& prefix);

  TempDir root;
  std::string home, tmp, src, kitDir, bin;
  std::string kitPath;           // kitDir + "/tavikv8.efd"
  std::string defaultTemplates;  // what the launcher proposes with no file

 private:
  std::string oldHome_, oldTmp_, oldPath_, oldCwd_;
};

std::string ReadWholeFile(const std::string& path);
bool Exists(const std::string& path);
long ModificationTime(const std::string& path);
