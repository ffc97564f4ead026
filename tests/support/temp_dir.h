// A scratch directory per test.
#pragma once

#include <string>
#include <string_view>

// A fresh directory under the system temporary directory (TMPDIR as the
// program found it at start-up, else /tmp), removed with everything in it on
// destruction; links inside are removed, never followed. Throws
// std::runtime_error when the directory cannot be made.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Without a trailing "/".
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};
