// An environment variable changed for one scope.
#pragma once

#include <optional>
#include <string>

// Sets the environment variable `name` to `value`, or unsets it for nullopt,
// until destroyed; then puts back what was there, set or unset.
class EnvScope {
 public:
  EnvScope(const char* name, std::optional<std::string> value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};
