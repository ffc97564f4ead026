#include "tests/support/temp_dir.h"

#include <errno.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

const std::string& SystemTempDirectory() {
  static const std::string directory = [] {
    const char* value = getenv("TMPDIR");
    return std::string(value != nullptr && *value != '\0' ? value : "/tmp");
  }();
  return directory;
}

// Taken while the program starts, before any test points TMPDIR at a
// directory of its own (or at a tiny tmpfs).
[[maybe_unused]] const std::string& takenAtStartUp = SystemTempDirectory();

}  // namespace

TempDir::TempDir() {
  // Named after the test program, so that a leftover shows who left it.
  std::string pattern = SystemTempDirectory() + "/" + program_invocation_short_name + ".XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern + ": " + strerror(errno));
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view name) const {
  std::string path = path_;
  path += '/';
  path += name;
  return path;
}
