#include "install/failure_reason.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "base/messages.h"
#include "base/text.h"

namespace {

// Only a file system that has blocks at all can have run out of them: /proc
// and /sys have none.
bool NoBlockLeft(const std::string& directory) {
  struct statvfs fs;
  return statvfs(directory.c_str(), &fs) == 0 && fs.f_blocks > 0 && fs.f_bavail == 0;
}

bool MayNotWrite(const std::string& path, bool directory) {
  return access(path.c_str(), directory ? W_OK | X_OK : W_OK) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

}  // namespace

FailureReason DiagnoseWriteFailure(const std::u16string& path, int error) {
  // The folders on the way, from the top: the first that is not a folder is
  // the one to name; the last one that is, is where the file goes.
  std::u16string parent = u"/";
  size_t start = path.empty() || path[0] != u'/' ? 0 : 1;
  bool complete = true;
  for (size_t slash; (slash = path.find(u'/', start)) != std::u16string::npos; start = slash + 1) {
    if (slash == start) continue;  // "//"
    std::u16string folder = path.substr(0, slash);
    struct stat st;
    if (stat(ToMultibyte(folder).c_str(), &st) != 0) {
      complete = false;  // missing: it would have been made in `parent`
      break;
    }
    if (!S_ISDIR(st.st_mode)) return {"IDS_FAILURE_FILEFORFOLDER", folder};
    parent = folder;
  }
  std::string parentBytes = ToMultibyte(parent);
  if (error == ENOSPC || error == EDQUOT || (error == 0 && NoBlockLeft(parentBytes))) {
    return {"IDS_FAILURE_NOSPACE", path};
  }
  if (error == EIO) return {"IDS_FAILURE_DISKERROR", path};
  struct stat st;
  std::string pathBytes = ToMultibyte(path);
  if (complete && lstat(pathBytes.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
      MayNotWrite(pathBytes, false)) {
    return {"IDS_FAILURE_NOPERMISSION", path};
  }
  if (MayNotWrite(parentBytes, true) || error == EACCES || error == EPERM || error == EROFS) {
    return {"IDS_FAILURE_NOPERMISSION", parent};
  }
  return {"IDS_FAILURE_CANNOTCREATE", path};
}

std::u16string FailureReasonText(const FailureReason& reason) {
  return GetMessage(reason.key) + u"\n" + reason.path;
}
