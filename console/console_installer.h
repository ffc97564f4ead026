// The console front end: the whole installation on standard input and
// output, without the toolkit. It shows what the flow (app/install_flow.h)
// decides and asks the user; it decides nothing of its own.
#pragma once

#include <cstdio>
#include <string>

#include "app/startup.h"

// Exit statuses of the console front end.
enum ConsoleExitStatus {
  kExitInstalled = 0,
  kExitFailed = 1,             // the run failed and was rolled back
  kExitPreparationFailed = 2,  // no kit, damaged kit, no space, no directory
  kExitCancelled = 3,          // by the user, with nothing changed
};

// Runs one installation. Interactive when standard input is a terminal and
// -S was not given: the proposed directory can be accepted or replaced, and
// Ctrl-C before the copy asks whether to cancel. Otherwise it installs into
// the proposed (or --target) directory without asking. Progress goes to
// standard output, messages to standard error. Returns the exit status.
int RunConsole(const CommandLine& commandLine, const std::u16string& languageCode);

// The usage text of the current language on standard output.
void PrintUsage();
// "setup" and the program's version on standard output.
void PrintVersion();

// `text` and a line end on `stream`, in the locale's encoding.
void PrintLine(FILE* stream, const std::u16string& text);
