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
  for (int i = first; i < argc; ++i) {
    const char* arg = argv[i];
    if ((arg[0] != '-' && arg[0] != '/') || arg[1] == '\0') continue;
    switch (arg[1]) {
      case 'S':
      case 's':
        result.silent = true;
        break;
      case 'L':
      case 'l':
        result.languageGiven = true;
        result.languageCode = arg + 2;
        return result;
      default:
        break;
    }
  }
  return result;
}

LanguageChoice ChooseLanguage(const CommandLine& commandLine, const char* localeName) {
  if (commandLine.languageGiven) {
    if (const LanguageEntry* entry = FindLanguage(commandLine.languageCode)) {
      return {entry, FromMultibyte(commandLine.languageCode)};
    }
  }
  if (localeName) {
    std::string prefix(localeName, strnlen(localeName, 2));
    if (const LanguageEntry* entry = FindLanguage(prefix)) return {entry, FromMultibyte(prefix)};
  }
  return {FindLanguage("en"), u"en"};
}
