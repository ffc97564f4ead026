#include "tests/support/cwd_scope.h"

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

CwdScope::CwdScope(const std::string& directory) {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) == nullptr) {
    throw std::runtime_error(std::string("getcwd: ") + strerror(errno));
  }
  old_ = buffer;
  if (chdir(directory.c_str()) != 0) {
    throw std::runtime_error("chdir " + directory + ": " + strerror(errno));
  }
}

CwdScope::~CwdScope() {
  // A destructor cannot throw; say so, the next test's paths would be wrong.
  if (chdir(old_.c_str()) != 0) perror(("chdir back to " + old_).c_str());
}
