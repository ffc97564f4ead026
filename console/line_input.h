// One line read from the terminal with line editing and file-name completion
// (libedit's readline interface), interruptible by a signal.
#pragma once

#include <cstdio>
#include <string>

enum class LineResult {
  kLine,         // a line was entered (it may be empty)
  kEndOfInput,   // Ctrl-D on an empty line, or the input closed
  kInterrupted,  // `wakeFd` became readable: a signal came
};

// Shows `prompt` (multibyte) on `output` and reads one line from standard
// input, which is a terminal; Tab completes file names. Returns as soon as
// `wakeFd` is readable, leaving the terminal as it was and the cursor on a
// new line. `output` is the same stream on every call.
LineResult ReadEditedLine(const std::string& prompt, int wakeFd, FILE* output, std::string* line);
