/*
 * Saves a variable in the constructor and restores it in the destructor.
 */
#include "tests/support/env_scope.h"

#include <stdlib.h>

EnvScope::EnvScope(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied because setenv may invalidate getenv's pointer.
  if (const char* old = getenv(name)) saved_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

EnvScope::~EnvScope() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}
