// The console front end: the whole installation on standard input and
// output, without the toolkit. It shows what the flow (flow/install_flow.h)
// decides and asks the user; it decides nothing of its own.
#pragma once

#include <cstdio>
#include <string>

#include "flow/startup.h"

// Exit statuses of the console front end.
enum ConsoleExitStatus {
  kExitInstalled = 0,
  kExitFailed = 1,             // the run failed and was rolled back
  kExitPreparationFailed = 2,  // no kit, damaged kit, no space, no directory
  kExitCancelled = 3,          // by the user or a signal, with nothing changed
  kExitBusy = 4,               // another run holds the directory: try again later
  // --json: the run ended with 0, but its report could not be written.
  kExitReportUnwritten = 5,
};
// Wrong usage (an unknown long option) ends before anything is read.
constexpr int kExitUsage = 2;

// Runs one installation. Interactive when standard input is a terminal and
// -S was not given: the proposed directory can be accepted or replaced,
// Ctrl-C before the copy asks whether to cancel, and during the copy whether
// to stop it and undo what was copied (kExitCancelled). Any other signal, or
// any signal in a run that asks nothing, cancels without a question. With -S
// it installs into the proposed (or --target) directory without asking;
// without -S and without a terminal it refuses (kExitPreparationFailed)
// before anything is read or changed. Progress goes to standard output,
// messages to standard error. Returns the exit status.
int RunConsole(const CommandLine& commandLine, const std::u16string& languageCode);

// The usage text of the current language on `stream`.
void PrintUsage(FILE* stream = stdout);
// For an unknown long option: its name and the usage on standard error.
// Returns kExitUsage.
int RefuseUnknownOption(const std::string& option);
// "setup" and the program's version on standard output.
void PrintVersion();

// An unknown long option, --help or --version: what the program does
// instead of a run, with the report too when --json was given. Returns the
// exit status (kExitUsage for an unknown option).
int AnswerWithoutRun(const CommandLine& commandLine);

// `text` and a line end on `stream`, in the locale's encoding, with every
// control character but the line ends escaped (EscapeForTerminal).
void PrintLine(FILE* stream, const std::u16string& text);

// Whether `answer` to a question offering `choices` ("y/n" in the language's
// letters) says yes: its first letter is the language's yes letter, or the
// Latin "y" typed on a Latin keyboard, unless "y" is that language's no.
// Compared with the locale's case folding.
bool AnswersYes(const std::u16string& answer, const std::u16string& choices);
