/*
 * Mounts a tmpfs for the object's lifetime; a failed mount is kept as text, not thrown, so callers
 * must check mounted().
 */
#include "tests/support/tmpfs_mount.h"

#include <errno.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>

TmpfsMount::TmpfsMount(const std::string& directory, const std::string& options, bool readOnly)
    : directory_(directory) {
  std::error_code ignored;  // a failure shows in mount's error below
  std::filesystem::create_directories(directory, ignored);
  if (mount("tmpfs", directory.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    error_ = std::string("cannot mount a tmpfs: ") + strerror(errno);
  }
}

TmpfsMount::~TmpfsMount() {
  // MNT_DETACH succeeds even while files on the mount are still open.
  if (mounted_) umount2(directory_.c_str(), MNT_DETACH);
}
