/*
 * Runs command lines through the shell, waiting for each to end, and quotes paths for them.
 */
#include "install/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>

extern char** environ;

namespace {

std::atomic<uint64_t> g_shellCount{0};

}  // namespace

std::string QuoteForShell(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

int RunShellCommand(const std::string& commandLine) {
  const char* argv[] = {"sh", "-c", commandLine.c_str(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return -1;
  }
  g_shellCount.fetch_add(1, std::memory_order_relaxed);
  int status;
  while (waitpid(pid, &status, 0) == -1) {
    // A signal only interrupts the wait; giving up then would leave the child unreaped.
    if (errno != EINTR) return -1;
  }
  return status;
}

uint64_t ShellCommandCount() { return g_shellCount.load(std::memory_order_relaxed); }
