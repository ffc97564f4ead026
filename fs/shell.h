// The shell underneath the file-system operations. Only file_ops.cc, the
// tests and the benchmark include this: every other caller goes through the
// operations of file_ops.h, which quote each path, so none can pass a path to
// the shell unquoted.
#pragma once

#include <cstdint>
#include <string>

// Runs a command line through /bin/sh in a process group of its own, with
// standard input from /dev/null, killed if the installer dies; the raw wait
// status, -1 when the shell could not be started. A command line that starts
// its utility with "exec" leaves no shell between it and the installer.
int RunShellCommand(const std::string& commandLine);
// Whether a wait status of RunShellCommand is an exit with status 0: any
// other status, a signal included, is a failure.
bool ShellSucceeded(int status);
// Shells started by RunShellCommand in this process so far.
uint64_t ShellCommandCount();
// The path quoted as one literal shell word.
std::string QuoteForShell(const std::string& path);
