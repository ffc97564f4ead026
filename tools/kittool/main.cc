// kittool: packs a directory tree into a distribution kit, verifies a kit
// and lists what it holds, makes keys and signs kits.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kittool/list.h"
#include "tools/kittool/pack.h"
#include "tools/kittool/sign.h"

namespace {

// Printed whole by --help; usage errors only point to it. The defaults, ranges and exit statuses
// in the text repeat what the parsing code does, so both must change together.
constexpr char kUsage[] =
    "Usage: kittool pack SOURCE_DIR -o KIT [--level N] [--threads N]\n"
    "                    [--describe LANG PRODUCT VENDOR DOCPATH]...\n"
    "       kittool verify [-p PUBKEY] KIT\n"
    "       kittool list [--long] KIT\n"
    "       kittool keygen -p PUBKEY -s SECKEY [-f]\n"
    "       kittool sign -s SECKEY [-t COMMENT] KIT\n"
    "       kittool --help | --version\n"
    "\n"
    "pack    writes every regular file under SOURCE_DIR into KIT, one raw deflate\n"
    "        stream at level N (1 to 9, default 9), and KIT.sha256 beside it in the\n"
    "        form of sha256sum. --threads N compresses on N threads (default: one\n"
    "        for each processor available); the kit is the same whatever N.\n"
    "        Entry names are relative to SOURCE_DIR with \"\\\" between\n"
    "        directories; times are the files' modification times. Each\n"
    "        --describe adds a description for interface language LANG, with\n"
    "        DOCPATH relative to the template directory; without one the kit\n"
    "        carries empty texts. Symbolic links and special files are refused.\n"
    "        KIT is a new or regular file, replaced whole, or a link to one,\n"
    "        written through; a directory, pipe or device is refused. Inside\n"
    "        SOURCE_DIR, the old KIT and KIT.sha256 are left out of the kit.\n"
    "        Shows progress on a terminal; ends with the compression ratio.\n"
    "verify  inflates and checks KIT as the installer does, against KIT.sha256\n"
    "        when it exists, and prints one summary line. With -p, KIT must be\n"
    "        signed (KIT.minisig) with the key in PUBKEY, as an installer that\n"
    "        trusts that key alone and requires a signature would check it.\n"
    "list    loads KIT as the installer does and prints its descriptions and\n"
    "        entry names; --long adds each entry's size and time (UTC).\n"
    "keygen  writes a new key pair in minisign's format: the public key to\n"
    "        PUBKEY, the secret key, without a password, to SECKEY (mode 0600);\n"
    "        -f replaces files that exist.\n"
    "sign    signs KIT with the secret key in SECKEY (one of kittool keygen or\n"
    "        minisign -G -W) and writes KIT.minisig, which minisign -V checks too;\n"
    "        -t sets the trusted comment (default: timestamp, file name).\n"
    "\n"
    "Exit status: 0 success, 1 failure (the reason is on standard error),\n"
    "2 wrong usage.\n";

// Returns the exit status for wrong usage, so a caller can report and leave in one statement. The
// message is passed as an argument to the format, so a percent sign typed by the user is printed
// as it is.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "kittool: %s\nTry 'kittool --help'.\n", message.c_str());
  return 2;
}

// Reads the arguments after the command in whatever order they come, and calls Pack only once all
// of them are accepted. A repeated --level, --threads or -o replaces the earlier value, while each
// --describe adds one more description.
int RunPack(int argc, char** argv) {
  std::string source;
  std::string kit;
  std::vector<PackDescription> descriptions;
  int level = 9;
  // Zero stands for "not given", which the range check below keeps apart from a typed value; Pack
  // receives it and the default of one thread for each processor applies.
  unsigned threads = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (argument == "--level" || argument.rfind("--level=", 0) == 0) {
      std::string value;
      if (argument == "--level") {
        if (i + 1 >= argc) return UsageError("--level needs a number from 1 to 9");
        value = argv[++i];
      } else {
        // "--level=" has 8 characters, so "--level=6" leaves "6"; with nothing after the sign the
        // value is empty and fails the check below.
        value = argument.substr(8);
      }
      // Exactly one digit is accepted, so "0", "10" and "06" are all refused.
      if (value.size() != 1 || value[0] < '1' || value[0] > '9') {
        return UsageError("--level needs a number from 1 to 9, not '" + value + "'");
      }
      level = value[0] - '0';
    } else if (argument == "--threads" || argument.rfind("--threads=", 0) == 0) {
      std::string value;
      if (argument == "--threads") {
        if (i + 1 >= argc) return UsageError("--threads needs a number from 1 to 256");
        value = argv[++i];
      } else {
        value = argument.substr(10);
      }
      // Checked before std::stoul, which throws on text without a number or out of range. Three
      // digits are enough for 256: "008" becomes 8, "999" fails the range test, and "abc" or an
      // empty value becomes 0 and gets the same message.
      const bool digits = !value.empty() && value.size() <= 3 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      threads = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
      if (threads < 1 || threads > 256) {
        return UsageError("--threads needs a number from 1 to 256, not '" + value + "'");
      }
    } else if (argument == "-o") {
      if (i + 1 >= argc) return UsageError("-o needs the kit's path");
      kit = argv[++i];
    } else if (argument == "--describe") {
      // The four values end at i + 4, which must still be below argc: with --describe at 3, argc
      // must be at least 8.
      if (i + 4 >= argc) return UsageError("--describe needs LANG PRODUCT VENDOR DOCPATH");
      descriptions.push_back({argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]});
      // Skips the four values, and the loop's own step then moves past the last one. They are
      // taken as they stand, so a text may begin with a dash.
      i += 4;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is too short to count as an option and is taken as a path.
      return UsageError("unknown option " + argument);
    } else if (source.empty()) {
      source = argument;
    } else {
      return UsageError("more than one source directory");
    }
  }
  if (source.empty()) return UsageError("pack needs a source directory");
  if (kit.empty()) return UsageError("pack needs -o KIT");
  return Pack(source, kit, descriptions, level, threads);
}

}  // namespace

// Picks the command from argv[1] and returns its result as the exit status. Each command checks
// its own arguments first, so wrong usage ends with 2 before work on files starts.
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
    // The macro must be a string literal, because it is joined to the text before it at compile
    // time.
    std::puts("kittool " SETUP_VERSION);
    return 0;
  }
  if (command == "pack") return RunPack(argc, argv);
  if (command == "list") {
    // --long counts only directly before the kit. "list --long" alone has the right count for the
    // short form but is caught by the leading dash; "list KIT --long" has one argument too many. A
    // bare "list" fails the count, so its last argument is not looked at. A kit whose name begins
    // with a dash can be given as "./-name".
    const bool longForm = argc == 4 && std::strcmp(argv[2], "--long") == 0;
    if (argc != 3 + (longForm ? 1 : 0) || argv[argc - 1][0] == '-') {
      return UsageError("list needs [--long] and exactly one kit");
    }
    return List(argv[argc - 1], longForm);
  }
  if (command == "verify") {
    std::string publicKey, kit;
    for (int i = 2; i < argc; ++i) {
      const std::string argument = argv[i];
      if (argument == "-p") {
        if (i + 1 >= argc) return UsageError("-p needs a public key file");
        publicKey = argv[++i];
      } else if (argument.size() > 1 && argument[0] == '-') {
        // Options and the kit may come in either order, since each argument is judged by itself.
        return UsageError("unknown option " + argument);
      } else if (kit.empty()) {
        kit = argument;
      } else {
        return UsageError("verify needs exactly one kit");
      }
    }
    if (kit.empty()) return UsageError("verify needs exactly one kit");
    return Verify(kit, publicKey);
  }
  if (command == "keygen") {
    std::string publicKey, secretKey;
    bool force = false;
    for (int i = 2; i < argc; ++i) {
      const std::string argument = argv[i];
      // A -p or -s at the very end has no value, fails this condition and reaches the last branch,
      // which names it in the error. This command takes no plain arguments, so anything else ends
      // there too.
      if ((argument == "-p" || argument == "-s") && i + 1 < argc) {
        (argument == "-p" ? publicKey : secretKey) = argv[++i];
      } else if (argument == "-f") {
        force = true;
      } else {
        return UsageError("keygen takes -p PUBKEY -s SECKEY [-f], not " + argument);
      }
    }
    if (publicKey.empty() || secretKey.empty()) return UsageError("keygen needs -p and -s");
    return KeyGen(publicKey, secretKey, force);
  }
  if (command == "sign") {
    std::string secretKey, comment, kit;
    for (int i = 2; i < argc; ++i) {
      const std::string argument = argv[i];
      // The value is taken without looking at it, so a comment may begin with a dash. A final -s
      // or -t without a value falls through and is reported as an unknown option.
      if ((argument == "-s" || argument == "-t") && i + 1 < argc) {
        (argument == "-s" ? secretKey : comment) = argv[++i];
      } else if (argument.size() > 1 && argument[0] == '-') {
        return UsageError("unknown option " + argument);
      } else if (kit.empty()) {
        kit = argument;
      } else {
        return UsageError("sign needs exactly one kit");
      }
    }
    // An empty comment is no error: it is handed to Sign, and the default trusted comment is used.
    if (secretKey.empty() || kit.empty()) return UsageError("sign needs -s SECKEY and a kit");
    return Sign(secretKey, kit, comment);
  }
  return UsageError("unknown command " + command);
}
