// The C locale changed for one scope.
#pragma once

#include <string>

// Sets every category of the C locale to `name` until destroyed, then
// restores the previous one. ok() is false when `name` is not available.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name);
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  bool ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_;
};
