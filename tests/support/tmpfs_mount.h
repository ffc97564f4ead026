// A small file system of the test's own, so that a full disk or a read-only
// one is real even for root.
#pragma once

#include <string>

// Mounts a tmpfs on `directory` (made when missing) with mount `options` such
// as "size=64k", read-only when asked, and detaches it on destruction. Where
// the process may not mount, mounted() is false and error() says why (for
// GTEST_SKIP).
class TmpfsMount {
 public:
  TmpfsMount(const std::string& directory, const std::string& options, bool readOnly = false);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  // Empty when mounted.
  const std::string& error() const { return error_; }

 private:
  std::string directory_;
  bool mounted_ = false;
  std::string error_;
};
