// kittool: packs a directory tree into a distribution kit and lists a kit.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kittool/list.h"
#include "tools/kittool/pack.h"

namespace {

constexpr char kUsage[] =
    "Usage: kittool pack SOURCE_DIR -o KIT [--describe LANG PRODUCT VENDOR DOCPATH]...\n"
    "       kittool list KIT\n"
    "       kittool --help | --version\n"
    "\n"
    "pack  writes every regular file under SOURCE_DIR into KIT, one raw deflate\n"
    "      stream. Entry names are relative to SOURCE_DIR with \"\\\" between\n"
    "      directories; times are the files' modification times. Each --describe\n"
    "      adds a description for interface language LANG, with DOCPATH relative\n"
    "      to the template directory; without one the kit carries empty texts.\n"
    "      Symbolic links and special files are refused.\n"
    "list  loads KIT as the installer does and prints its descriptions and entries.\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "kittool: %s\nTry 'kittool --help'.\n", message.c_str());
  return 2;
}

int RunPack(int argc, char** argv) {
  std::string source;
  std::string kit;
  std::vector<PackDescription> descriptions;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-o") {
      if (i + 1 >= argc) return UsageError("-o needs the kit's path");
      kit = argv[++i];
    } else if (argument == "--describe") {
      if (i + 4 >= argc) return UsageError("--describe needs LANG PRODUCT VENDOR DOCPATH");
      descriptions.push_back({argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]});
      i += 4;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option " + argument);
    } else if (source.empty()) {
      source = argument;
    } else {
      return UsageError("more than one source directory");
    }
  }
  if (source.empty()) return UsageError("pack needs a source directory");
  if (kit.empty()) return UsageError("pack needs -o KIT");
  return Pack(source, kit, descriptions);
}

}  // namespace

int main(int argc, char** argv) {
  // Names and texts are converted in the user's locale, as the installer does.
  std::setlocale(LC_ALL, "");
  if (argc < 2) return UsageError("no command given");
  const std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    std::puts("kittool 1.0");
    return 0;
  }
  if (command == "pack") return RunPack(argc, argv);
  if (command == "list") {
    if (argc != 3) return UsageError("list needs exactly one kit");
    return List(argv[2]);
  }
  return UsageError("unknown command " + command);
}
