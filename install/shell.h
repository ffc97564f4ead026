// The shell underneath the file-system operations. Only install/ itself, its
// tests and the benchmark include this: every other caller goes through the
// operations of file_ops.h, which quote each path, so none can pass a path to
// the shell unquoted.
#pragma once

#include <cstdint>
#include <string>

// Runs a command line through /bin/sh; the raw wait status, -1 when the shell
// could not be started.
int RunShellCommand(const std::string& commandLine);
// Shells started by RunShellCommand in this process so far.
uint64_t ShellCommandCount();
// The path quoted as one literal shell word.
std::string QuoteForShell(const std::string& path);
