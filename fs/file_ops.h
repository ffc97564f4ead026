// Directory search and the file-system operations run through the shell's
// mkdir, mv and rm. Every path reaches the shell as one single-quoted word
// after "--", so no path can run a command or pass for an option.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fs/file_layer.h"

// Searches a directory with a "*" pattern, or tests one path for existence.
class FileFinder {
 public:
  FileFinder() = default;
  ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // A pattern (after the last "/") holding "*" searches the directory before
  // it, "." and ".." included; otherwise tests whether `path` exists
  // (symbolic links followed).
  bool FindFirst(const std::u16string& path);
  bool FindNext();
  std::u16string GetFileName() const { return entryName_; }
  // The current entry is a directory; a symbolic link found by a search is
  // not, whatever it points to.
  bool IsDirectory() const;
  void Close();

 private:
  std::u16string pattern_;
  std::u16string searchPath_;
  std::u16string entryName_;
  void* stream_ = nullptr;  // DIR*
  struct stat attributes_ {};
};

// Codes as the file layer names them: ERROR_FILE_NOT_FOUND for a failed
// utility, ERROR_PATH_NOT_FOUND for a path without a parent,
// ERROR_INVALID_PARAMETER when no shell could be started.

// Every utility counts as failed unless it exits with status 0; one killed by
// a signal has failed.
// mkdir -p. 0; ERROR_FILE_NOT_FOUND when mkdir fails.
// An existing directory gives 0 without starting a shell.
uint32_t MakeDirectory(const std::u16string& path);
// rm -rf, never following a link. 0; ERROR_FILE_NOT_FOUND when rm fails; no
// shell when nothing is at `path`.
uint32_t RemoveTree(const std::u16string& path);
// mv. 0; ERROR_FILE_NOT_FOUND when mv fails (at once, without a shell, when
// the source is missing).
uint32_t MovePath(const std::u16string& source, const std::u16string& destination);
// rm -f, its complaints left on standard error. 0; ERROR_FILE_NOT_FOUND
// when rm fails; no shell when nothing is at `path`.
uint32_t RemoveFile(const std::u16string& path);
bool IsRootPath(const std::u16string& path);

// Creates a directory, making missing parents one level at a time.
uint32_t MakeDirectoryPath(const std::u16string& path);
// Removes every file one by one, then the tree. Always 0.
uint32_t DeleteTree(const std::u16string& path);
// Moves every file under `source` to the same place under `destination`
// where that directory exists. Both end with "/". The destination comes first,
// as in the copy functions of C, not as in mv.
void MoveTreeContents(const std::u16string& destination, const std::u16string& source);
