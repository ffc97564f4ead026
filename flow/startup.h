// Reading the command line and choosing the interface language; no toolkit.
#pragma once

#include <string>
#include <vector>

#include "base/messages.h"

// The program's version, as --version prints it: the project's, given by
// the build so that the installer, kittool and the packages say the same.
inline constexpr char kProgramVersion[] = SETUP_VERSION;

struct CommandLine {
  bool useCurrentDirectory = false;  // "usecwd" as the first argument
  bool silent = false;               // an S option before any L option
  bool languageGiven = false;        // an L option was read
  std::string languageCode;          // what followed the L, as written
  bool console = false;              // --console
  bool help = false;                 // --help
  bool version = false;              // --version
  bool dryRun = false;               // --dry-run
  bool list = false;                 // --list
  bool json = false;                 // --json
  bool targetGiven = false;          // --target DIR or --target=DIR
  std::string target;                // DIR as written; empty when missing
  std::vector<std::string> trustedKeys;  // each --trusted-key FILE, in order
  bool requireSignature = false;         // --require-signature
  bool kitGiven = false;             // --kit PATH or --kit=PATH
  std::string kit;                   // PATH as written; empty when missing
  // The first long option this program does not know, as written; empty
  // when every one was known. Nothing may be done then but the usage.
  std::string unknownOption;
};

// Reads "usecwd" (first argument only) and the options "-" or "/" followed by
// L or S in either case; the first L option ends the reading of these, and
// other single letters are ignored. The long options --console, --help,
// --version, --dry-run, --list, --json, --target DIR (or --target=DIR),
// --kit PATH (or --kit=PATH), --trusted-key FILE (repeatable) and
// --require-signature count wherever they stand; --dry-run and --json
// choose the console front
// end. Any other word beginning with "--" is kept in `unknownOption`.
CommandLine ParseCommandLine(int argc, const char* const* argv);

struct LanguageChoice {
  const LanguageEntry* entry;  // never null
  std::u16string code;         // the code that selected `entry`, else "en"
};

// The L option's code when the catalogue knows it exactly, else the first two
// characters of `localeName` (may be null), else English.
LanguageChoice ChooseLanguage(const CommandLine& commandLine, const char* localeName);
