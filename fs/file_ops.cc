#include "fs/file_ops.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "fs/shell.h"

namespace {

// Whether nothing at all can be at `path`: no such name, or a component that
// is not a directory. A dangling link counts as something.
bool NothingAt(const std::u16string& path) {
  struct stat st;
  return lstat(ToMultibyte(path).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsExistingDirectory(const std::u16string& path) {
  struct stat st;
  return stat(ToMultibyte(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir with `options` on `paths`, each already quoted for the shell.
uint32_t RunMkdir(const std::string& options, const std::string& paths) {
  int status = RunShellCommand("exec mkdir " + options + "--" + paths + " 2>/dev/null");
  if (status == -1) return ERROR_INVALID_PARAMETER;
  return ShellSucceeded(status) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

FileFinder::~FileFinder() { Close(); }

bool FileFinder::FindFirst(const std::u16string& path) {
  Close();
  searchPath_ = path;
  size_t slash = path.rfind(u'/');
  pattern_ = slash == std::u16string::npos ? path : path.substr(slash + 1);
  attributes_ = {};
  if (pattern_.find(u'*') != std::u16string::npos) {
    entryName_.clear();
    std::u16string directory = slash == std::u16string::npos ? u"" : path.substr(0, slash);
    stream_ = opendir(ToMultibyte(directory).c_str());
    if (stream_ == nullptr) return false;
    return FindNext();
  }
  entryName_ = pattern_;
  return stat(ToMultibyte(searchPath_).c_str(), &attributes_) == 0;
}

bool FileFinder::FindNext() {
  if (stream_ == nullptr) return false;
  std::string pattern = ToMultibyte(pattern_);
  for (;;) {
    struct dirent* entry = readdir(static_cast<DIR*>(stream_));
    if (entry == nullptr) {
      Close();
      return false;
    }
    int match = fnmatch(pattern.c_str(), entry->d_name, FNM_PATHNAME);
    if (match == FNM_NOMATCH) continue;
    if (match != 0) return false;
    entryName_ = FromMultibyte(entry->d_name);
    size_t slash = searchPath_.rfind(u'/');
    std::u16string directory =
        slash == std::u16string::npos ? u"" : searchPath_.substr(0, slash + 1);
    return lstat(ToMultibyte(directory + entryName_).c_str(), &attributes_) == 0;
  }
}

// S_ISDIR rather than a test of the 0x4000 bit alone, which sockets and block
// devices also carry: those are files to move and remove, not trees to walk.
bool FileFinder::IsDirectory() const { return S_ISDIR(attributes_.st_mode); }

void FileFinder::Close() {
  if (stream_ != nullptr) {
    closedir(static_cast<DIR*>(stream_));
    stream_ = nullptr;
  }
}

uint32_t MakeDirectory(const std::u16string& path) {
  // mkdir -p on an existing directory can only succeed.
  if (IsExistingDirectory(path)) return 0;
  return RunMkdir("-p ", ' ' + QuoteForShell(ToMultibyte(path)));
}

uint32_t RemoveTree(const std::u16string& path) {
  if (NothingAt(path)) return 0;
  int status =
      RunShellCommand("exec rm -rf -- " + QuoteForShell(ToMultibyte(path)) + " 2>/dev/null");
  if (status == -1) return ERROR_INVALID_PARAMETER;
  return ShellSucceeded(status) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

uint32_t MovePath(const std::u16string& source, const std::u16string& destination) {
  // mv of a missing source can only fail, with exit status 1.
  if (NothingAt(source)) return ERROR_FILE_NOT_FOUND;
  int status = RunShellCommand("exec mv -- " + QuoteForShell(ToMultibyte(source)) + " " +
                               QuoteForShell(ToMultibyte(destination)) + " 2>/dev/null");
  if (status == -1) return ERROR_INVALID_PARAMETER;
  // A killed mv (a signal) may have left half a copy: as much a failure as
  // an exit status of 1.
  return ShellSucceeded(status) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

uint32_t RemoveFile(const std::u16string& path) {
  if (NothingAt(path)) return 0;
  int status = RunShellCommand("exec rm -f -- " + QuoteForShell(ToMultibyte(path)));
  if (status == -1) return ERROR_INVALID_PARAMETER;
  return ShellSucceeded(status) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

bool IsRootPath(const std::u16string& path) { return path == u"/"; }

uint32_t MakeDirectoryPath(const std::u16string& path) {
  if (IsRootPath(path)) return 0;
  if (MakeDirectory(path) == 0) return 0;
  size_t slash = path.rfind(u'/');
  if (slash == std::u16string::npos) return ERROR_PATH_NOT_FOUND;
  // "C:/x" names no folder here: refused rather than walked up to "C:".
  if (slash == 2 && path[1] == u':') return ERROR_PATH_NOT_FOUND;
  uint32_t r = MakeDirectoryPath(path.substr(0, slash));
  if (r != 0) return r;
  return MakeDirectory(path);
}

uint32_t DeleteTree(const std::u16string& path) {
  if (path.empty()) return 0;
  std::u16string dir = path;
  if (!IsRootPath(dir) && !EndsWithSeparator(dir)) dir += u'/';
  FileFinder finder;
  for (bool found = finder.FindFirst(dir + u"*"); found; found = finder.FindNext()) {
    std::u16string name = finder.GetFileName();
    if (name == u"." || name == u"..") continue;
    if (finder.IsDirectory()) {
      DeleteTree(dir + name);
    } else {
      RemoveFile(dir + name);
    }
  }
  RemoveTree(path);
  return 0;
}

void MoveTreeContents(const std::u16string& destination, const std::u16string& source) {
  FileFinder finder;
  for (bool found = finder.FindFirst(source + u"*"); found; found = finder.FindNext()) {
    std::u16string name = finder.GetFileName();
    if (name == u"." || name == u"..") continue;
    if (finder.IsDirectory()) {
      MoveTreeContents(destination + name + u"/", source + name + u"/");
    } else {
      MovePath(source + name, destination + name);
    }
  }
}
