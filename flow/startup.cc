#include "flow/startup.h"

#include <cstring>

#include "base/text.h"

namespace {

// The long options: adding one is one row. A row with a value takes it from
// "--name=VALUE" or from the next word; one without refuses "--name=...".
struct LongOption {
  const char* name;
  bool takesValue;
  void (*apply)(CommandLine* result, const char* value);
};

constexpr LongOption kLongOptions[] = {
    {"console", false, [](CommandLine* r, const char*) { r->console = true; }},
    {"help", false, [](CommandLine* r, const char*) { r->help = true; }},
    {"version", false, [](CommandLine* r, const char*) { r->version = true; }},
    {"dry-run", false, [](CommandLine* r, const char*) { r->dryRun = true; }},
    {"list", false, [](CommandLine* r, const char*) { r->list = true; }},
    {"json", false, [](CommandLine* r, const char*) { r->json = true; }},
    {"target", true,
     [](CommandLine* r, const char* value) {
       r->targetGiven = true;
       r->target = value;
     }},
    {"trusted-key", true,
     [](CommandLine* r, const char* value) { r->trustedKeys.push_back(value); }},
    {"require-signature", false, [](CommandLine* r, const char*) { r->requireSignature = true; }},
    {"kit", true,
     [](CommandLine* r, const char* value) {
       r->kitGiven = true;
       r->kit = value;
     }},
};

// Applies the long option at argv[*i] ("--" already seen), moving *i past a
// value taken from the next word; false when no row knows it.
bool ReadLongOption(int argc, const char* const* argv, int* i, CommandLine* result) {
  const char* name = argv[*i] + 2;
  const char* equals = std::strchr(name, '=');
  size_t length = equals ? static_cast<size_t>(equals - name) : std::strlen(name);
  for (const LongOption& option : kLongOptions) {
    if (std::strlen(option.name) != length || std::strncmp(option.name, name, length) != 0) {
      continue;
    }
    if (equals && !option.takesValue) return false;
    const char* value = "";
    if (equals) {
      value = equals + 1;
    } else if (option.takesValue && *i + 1 < argc) {
      value = argv[++*i];
    }
    option.apply(result, value);
    return true;
  }
  return false;
}

}  // namespace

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
      // A mistyped long option must not install somewhere else unasked.
      if (!ReadLongOption(argc, argv, &i, &result) && result.unknownOption.empty()) {
        result.unknownOption = arg;
      }
      continue;
    }
    if (letterOptionsEnded || (arg[0] != '-' && arg[0] != '/') || arg[1] == '\0') continue;
    switch (arg[1]) {
      case 'S':
      case 's':
        result.silent = true;
        break;
      case 'L':
      case 'l':
        result.languageGiven = true;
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
  if (localeName) {
    std::string prefix(localeName, strnlen(localeName, 2));
    if (const LanguageEntry* entry = FindLanguage(prefix)) return {entry, FromMultibyte(prefix)};
  }
  return {FindLanguage("en"), u"en"};
}
