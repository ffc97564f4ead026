// Why a run could not write where it had to, told as the user can act on it.
#pragma once

#include <string>

// The reason writing at `path` failed, judged from what is on disk now (call
// it before anything is undone): the catalogue key and the path to name.
//   IDS_FAILURE_FILEFORFOLDER  a component before the last is not a folder
//   IDS_FAILURE_NOSPACE        `error` is ENOSPC or EDQUOT, or, unknown,
//                              the file system has no block left
//   IDS_FAILURE_DISKERROR      `error` is EIO
//   IDS_FAILURE_NOPERMISSION   the file, or the folder it goes into, may not
//                              be written (read-only file systems too)
//   IDS_FAILURE_CANNOTCREATE   anything else; names `path`
// `error` is the errno of the failed call when known, else 0.
struct FailureReason {
  const char* key;
  std::u16string path;
};
FailureReason DiagnoseWriteFailure(const std::u16string& path, int error);

// The reason's text and, on a line of its own, its path.
std::u16string FailureReasonText(const FailureReason& reason);
