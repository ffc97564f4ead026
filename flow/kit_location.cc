#include "flow/kit_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/text.h"

namespace {

// The link's whole text, however long: a path cut short names another file.
std::string ReadWholeLink(const char* link) {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t n = readlink(link, buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::u16string LocateKit(bool useCurrentDirectory) {
  std::string directory =
      useCurrentDirectory ? CurrentDirectory() : ReadWholeLink("/proc/self/exe");
  if (directory.empty()) return {};
  if (!useCurrentDirectory) {
    // An executable in "/" leaves an empty directory: the kit is "/tavikv8.efd".
    size_t slash = directory.rfind('/');
    if (slash != std::string::npos) directory.resize(slash);
  }
  return FromMultibyte(directory + "/" + kKitFileName);
}

std::u16string LocateGivenKit(const std::u16string& given) {
  // "--kit" with nothing after it names no kit, not the current directory.
  if (given.empty()) return {};
  std::u16string path = AbsolutePath(given);
  struct stat status;
  // A file manager hands over the kit itself; a script may name its folder.
  if (stat(ToMultibyte(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    if (path.back() != u'/') path += u"/";
    path += FromMultibyte(kKitFileName);
  }
  return path;
}
