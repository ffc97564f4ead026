/*
 * Reads the process arguments into a CommandLine and then picks the interface language from it.
 * ParseCommandLine makes one pass from left to right and the order of the arguments matters to it:
 * "usecwd" counts only in first place, and an L option ends the reading of letter options.
 * ChooseLanguage needs that finished result plus the locale name, and hands back both the language
 * entry and the code it was found by. Neither function keeps state between calls.
 */
#include "app/startup.h"

#include <cstring>

#include "base/text.h"

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "usecwd") == 0) {
    result.useCurrentDirectory = true;
    first = 2;
  }
  // Long options were ignored before they had a meaning, so reading them
  // after an L option changes nothing for the old command lines.
  bool letterOptionsEnded = false;
  for (int i = first; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] == '-' && arg[1] == '-') {
      const char* name = arg + 2;
      if (std::strcmp(name, "console") == 0) {
        result.console = true;
      } else if (std::strcmp(name, "help") == 0) {
        result.help = true;
      } else if (std::strcmp(name, "version") == 0) {
        result.version = true;
      } else if (std::strcmp(name, "dry-run") == 0) {
        result.dryRun = true;
      } else if (std::strcmp(name, "list") == 0) {
        result.list = true;
      } else if (std::strcmp(name, "json") == 0) {
        result.json = true;
      } else if (std::strcmp(name, "target") == 0) {
        result.targetGiven = true;
        // The next argument is taken whatever it starts with, and ++i keeps the loop from reading
        // it again: after "--target -S" the directory is "-S" and silent stays false. As the last
        // argument the option still counts as given, with an empty directory.
        result.target = i + 1 < argc ? argv[++i] : "";
      } else if (std::strncmp(name, "target=", 7) == 0) {
        result.targetGiven = true;
        result.target = name + 7;
      }
      continue;
    }
    // Once an L option has been read, "-Lde -S" leaves silent false while "-S -Lde" sets it. A
    // bare "-" or "/" is skipped, as is a word with neither prefix, such as "usecwd" in a later
    // place.
    if (letterOptionsEnded || (arg[0] != '-' && arg[0] != '/') || arg[1] == '\0') continue;
    switch (arg[1]) {
      case 'S':
      case 's':
        result.silent = true;
        break;
      case 'L':
      case 'l':
        result.languageGiven = true;
        // The code is the rest of the same argument: "-Lde" gives "de", and a bare "-L" gives an
        // empty code that still counts as given.
        result.languageCode = arg + 2;
        letterOptionsEnded = true;
        break;
      default:
        break;
    }
  }
  // A plan or a report is for a script: the wizard has neither.
  if (result.dryRun || result.json) result.console = true;
  return result;
}

LanguageChoice ChooseLanguage(const CommandLine& commandLine, const char* localeName) {
  if (commandLine.languageGiven) {
    if (const LanguageEntry* entry = FindLanguage(commandLine.languageCode)) {
      return {entry, FromMultibyte(commandLine.languageCode)};
    }
  }
  // Reached when no L option was given or its code is not known. The first two bytes decide, so
  // "de_DE.UTF-8" is looked up as "de"; strnlen keeps a shorter name such as "C" from being read
  // past its end.
  if (localeName) {
    std::string prefix(localeName, strnlen(localeName, 2));
    if (const LanguageEntry* entry = FindLanguage(prefix)) return {entry, FromMultibyte(prefix)};
  }
  return {FindLanguage("en"), u"en"};
}
