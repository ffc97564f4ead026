#include "fs/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
  pid_t parent = getpid();
  // Only async-signal-safe calls between fork and exec: the installer has
  // other threads.
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A process group of its own: the terminal's Ctrl-C and Ctrl-\ reach the
    // installer, which lets the running step end, never the step itself.
    setpgid(0, 0);
    // Killed with the installer: an orphaned mv finishing after a repair
    // would undo the repair. The parent may have died before this line.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // A utility that asks (mv over an unwritable file) gets no answer from
    // the terminal, and no background read can stop it.
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != 0) {
      dup2(null, 0);
      close(null);
    }
    // Complaints on standard error still reach a terminal set to stop
    // background writers.
    signal(SIGTTOU, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve("/bin/sh", const_cast<char**>(argv), environ);
    _exit(127);
  }
  g_shellCount.fetch_add(1, std::memory_order_relaxed);
  int status;
  while (waitpid(pid, &status, 0) == -1) {
    if (errno != EINTR) return -1;
  }
  return status;
}

bool ShellSucceeded(int status) {
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint64_t ShellCommandCount() { return g_shellCount.load(std::memory_order_relaxed); }
