// The working directory changed for one scope.
#pragma once

#include <string>

// Enters `directory` until destroyed, then returns to the directory it left.
// Throws std::runtime_error when either cannot be had.
class CwdScope {
 public:
  explicit CwdScope(const std::string& directory);
  ~CwdScope();
  CwdScope(const CwdScope&) = delete;
  CwdScope& operator=(const CwdScope&) = delete;

 private:
  std::string old_;
};
