/*
 * Checks how command line words and a locale name become settings and a language, and that the
 * usage text, the parser and the manual page agree. Each table row is put behind a program name
 * and given to ParseCommandLine, and the fields that come back are compared with the row; the
 * language rows go on to ChooseLanguage. Long options count at any position, while single letters
 * are read only up to an L option and usecwd only as the first word. The manual test switches the
 * current language as it goes and ends by setting English again.
 */
#include "flow/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "tests/support/files.h"

namespace {

// One command line, the locale beside it and what the two must give together. Some tests below
// declare a local Case of their own, which hides this one.
struct Case {
  std::vector<const char*> args;  // after the program name
  const char* locale;             // as setlocale returned it; null for none
  bool useCurrentDirectory;
  bool silent;
  const char* code;  // the chosen language code
  const char* why;
};

TEST(Startup, CommandLineAndLanguageChoice) {
  // The language is settled in three steps: the code of the L option, then the first two
  // characters of the locale, then English. With -Lxx and ru_RU.UTF-8, xx has no table, so ru is
  // taken; with no option and pt_BR.UTF-8, pt has no table either, so the result is en.
  const Case cases[] = {
      {{}, "de_DE.UTF-8", false, false, "de", "no arguments: the locale decides"},
      {{"-Lfr"}, "de_DE.UTF-8", false, false, "fr", "an L option overrides the locale"},
      {{"-Lxx"}, "ru_RU.UTF-8", false, false, "ru", "an unknown code falls back to the locale"},
      {{"-LFR"}, "ru_RU.UTF-8", false, false, "ru", "codes match exactly, case included"},
      {{"-Lfr_FR"}, "ru_RU.UTF-8", false, false, "ru", "a longer code matches nothing"},
      {{"-L"}, "ru_RU.UTF-8", false, false, "ru", "an empty code matches nothing"},
      {{"/lhu"}, "C", false, false, "hu", "slash and lower-case l"},
      {{"-Lde", "-S"}, "C", false, false, "de", "reading stops at the L option"},
      {{"-S", "-Lde"}, "C", false, true, "de", "S before L counts"},
      {{"-Silent"}, "C", false, true, "en", "text after S is ignored"},
      {{"/s"}, "C", false, true, "en", "slash and lower-case s"},
      {{"usecwd", "-S"}, "C", true, true, "en", "usecwd first"},
      {{"-S", "usecwd"}, "C", false, true, "en", "usecwd in second place is ignored"},
      {{"USECWD"}, "C", false, false, "en", "usecwd is case-sensitive"},
      {{"usecwd2"}, "C", false, false, "en", "usecwd is a whole word"},
      {{"usecwd", "usecwd"}, "C", true, false, "en", "a second usecwd is ignored"},
      {{"x", "--x", "-", "/"}, "C", false, false, "en", "other words and letters are ignored"},
      {{}, "POSIX", false, false, "en", "POSIX locale"},
      {{}, "zh_TW.UTF-8", false, false, "zh", "the first two characters of the locale"},
      {{}, "pt_BR.UTF-8", false, false, "en", "a locale without a table"},
      {{}, nullptr, false, false, "en", "setlocale gave no name"},
      {{}, "ar", false, false, "ar", "a two-character locale name is taken whole"},
      {{"-Lel"}, "C", false, false, "el", "Greek has a code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<const char*> argv = {"setup"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The count includes the program name. Unlike the argv of main, this vector has no closing
    // null pointer, so the parser has to stop by the count.
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(cl.useCurrentDirectory, c.useCurrentDirectory);
    EXPECT_EQ(cl.silent, c.silent);
    LanguageChoice choice = ChooseLanguage(cl, c.locale);
    // Fatal on failure, because the next check reads through the pointer.
    ASSERT_NE(choice.entry, nullptr);
    EXPECT_STREQ(choice.entry->code, c.code);
    // The chosen code is UTF-16 and the table's is plain char. Narrowing it unit by unit is enough
    // here because the expected codes are ASCII.
    std::string code(choice.code.begin(), choice.code.end());
    EXPECT_EQ(code, c.code);
  }
}

// Shows where the two kinds of option part: in "-Lde -S --console" the L option ends the reading
// of letters, so silent stays false, yet --console after it is still taken.
TEST(Startup, LongOptionsCountWhereverTheyStand) {
  struct LongCase {
    std::vector<const char*> args;
    bool console, help, version, targetGiven;
    const char* target;
    bool silent;
    const char* why;
  } cases[] = {
      {{"--console"}, true, false, false, false, "", false, "console"},
      {{"--help"}, false, true, false, false, "", false, "help"},
      {{"-Lde", "--version"}, false, false, true, false, "", false, "after an L option too"},
      {{"--target", "/srv/t"}, false, false, false, true, "/srv/t", false, "target and its word"},
      {{"--target=/srv/t", "-S"}, false, false, false, true, "/srv/t", true, "target= form"},
      {{"--target", "-S"}, false, false, false, true, "-S", false, "the next word is the target"},
      {{"-S", "--target"}, false, false, false, true, "", true, "a missing target is empty"},
      {{"--target="}, false, false, false, true, "", false, "an empty target= is empty"},
      {{"-Lde", "-S", "--console"}, true, false, false, false, "", false,
       "S after L still does not count"},
      {{"usecwd", "--console", "/s"}, true, false, false, false, "", true, "usecwd first"},
      {{"--Console", "--targets", "x", "-console", "--"}, false, false, false, false, "", false,
       "other spellings are ignored"},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<const char*> argv = {"setup"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(cl.console, c.console);
    EXPECT_EQ(cl.help, c.help);
    EXPECT_EQ(cl.version, c.version);
    // Kept apart from the target itself, since "--target=" and a final "--target" without a word
    // both give an empty target that was nevertheless asked for. In "--target -S" the second word
    // is used up as the target and so does not make the run silent.
    EXPECT_EQ(cl.targetGiven, c.targetGiven);
    EXPECT_EQ(cl.target, c.target);
    EXPECT_EQ(cl.silent, c.silent);
  }
  // --kit takes its word as --target does, beside it and after usecwd.
  const char* kitArgs[] = {"setup", "usecwd", "--kit", "/dl/tavikv8.efd", "--target=/t"};
  // The 5 is the length of kitArgs and has to change with it. The path is used up by --kit, so
  // reading goes on at --target=/t.
  CommandLine kit = ParseCommandLine(5, kitArgs);
  EXPECT_TRUE(kit.useCurrentDirectory);
  EXPECT_TRUE(kit.kitGiven);
  EXPECT_EQ(kit.kit, "/dl/tavikv8.efd");
  EXPECT_EQ(kit.target, "/t");
  EXPECT_EQ(kit.unknownOption, "");
}

// A mistyped long option must not let the run go on with a default.
TEST(Startup, TheFirstUnknownLongOptionIsKept) {
  // An empty string in unknown means that no word was objected to. Only words that begin with two
  // hyphens can be reported, and a word already used up as a target is not looked at again.
  struct Case {
    std::vector<const char*> args;
    const char* unknown;
  } cases[] = {
      {{"--console", "-S", "--tagret", "/srv/want"}, "--tagret"},
      {{"--Console"}, "--Console"},
      {{"--targets=x"}, "--targets=x"},
      {{"--help=yes"}, "--help=yes"},  // takes no value
      {{"--"}, "--"},
      {{"-Lde", "--bogus", "--other"}, "--bogus"},  // after an L option too
      {{"usecwd", "--target", "--tagret"}, ""},     // the target's word, not an option
      {{"-console", "/x", "-Q"}, ""},               // single letters stay ignored
      {{"--console", "--target=/t", "--help", "--version"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"setup"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(cl.unknownOption, c.unknown) << c.args[0];
  }
}

TEST(Startup, LanguageCodeKeepsItsSpellingAndSelectsItsTable) {
  const char* argv[] = {"setup", "-Lru"};
  LanguageChoice choice = ChooseLanguage(ParseCommandLine(2, argv), "de_DE.UTF-8");
  EXPECT_EQ(choice.code, u"ru");
  // Compares addresses, not contents: the choice has to point at the very entry FindLanguage
  // returns for the code.
  EXPECT_EQ(choice.entry, FindLanguage("ru"));
}

TEST(Startup, OptionsForScripts) {
  // The console column is an effect of the others, as no row passes --console: --dry-run and
  // --json each turn it on, --list alone does not. A value, capitals or a single hyphen make the
  // word a different one, so the last row sets nothing.
  struct Case {
    std::vector<const char*> args;
    bool dryRun, list, json, console;
  } cases[] = {
      // A plan or a report has no wizard: they choose the console.
      {{"--dry-run"}, true, false, false, true},
      {{"--json"}, false, false, true, true},
      {{"--list"}, false, true, false, false},
      {{"usecwd", "-Lde", "--json", "--list", "--dry-run"}, true, true, true, true},
      {{"--dry-run=yes", "--JSON", "-list"}, false, false, false, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"setup"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.back());
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(cl.dryRun, c.dryRun);
    EXPECT_EQ(cl.list, c.list);
    EXPECT_EQ(cl.json, c.json);
    EXPECT_EQ(cl.console, c.console);
  }
}

// --help, the parser and the manual page say the same: every option the
// usage lists is known to the parser and described in the manual, and so is
// every exit status the usage names.
TEST(Startup, EveryOptionOfTheHelpIsKnownAndInTheManual) {
  std::string manual = ReadBytes(MANUAL_PATH);
  // Stops here, as without any text each search below would fail for the same reason.
  ASSERT_FALSE(manual.empty());
  // The roff source as text: "\-" is a plain hyphen there.
  for (size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
  // Each language has its own usage text, so an option or status lost in a single translation is
  // found too. GetMessage answers in the language set here.
  for (const LanguageEntry& language : Languages()) {
    SetCurrentLanguage(&language);
    // The line breaks between the three messages keep the first line of one from joining the last
    // line of the one before, where its option would be missed.
    std::string usage = Utf16ToUtf8(GetMessage("IDS_CONSOLE_USAGE") + u"\n" +
                                    GetMessage("IDS_CONSOLE_USAGE_SCRIPTS") + u"\n" +
                                    GetMessage("IDS_CONSOLE_USAGE_SIGNATURE"));
    // The lines "  usecwd ...", "  -S ...", "  -L<code> ...", "  --target DIR ...".
    std::vector<std::string> options;
    for (size_t at = 0; at < usage.size();) {
      size_t end = usage.find('\n', at);
      // A last line without a line break ends with the text; the step past it then ends the loop.
      if (end == std::string::npos) end = usage.size();
      std::string line = usage.substr(at, end - at);
      at = end + 1;
      // Exactly two blanks before the name mark an option line. Lines indented further, such as
      // continuations, do not match.
      if (line.rfind("  -", 0) == 0 || line.rfind("  usecwd", 0) == 0) {
        // The name runs from column 2 to the first blank or "<". In "  --target DIR" the blank is
        // at 10, which gives the 8 characters "--target"; in "  -L<code>" the bracket is at 4,
        // which gives "-L". With neither of them, the rest of the line is the name.
        options.push_back(line.substr(2, line.find_first_of(" <", 2) - 2));
      }
    }
    // The fixed number guards the loop below, which would pass without a word for an option that
    // was never collected. Adding or removing an option in the usage means changing it.
    EXPECT_EQ(options.size(), 13u) << language.code << "\n" << usage;
    for (const std::string& name : options) {
      SCOPED_TRACE(std::string(language.code) + " " + name);
      // The manual sets -L with the macro for bold followed by italic, since its code is joined to
      // it, so the search includes the macro.
      std::string bold = name == "-L" ? ".BI -L" : name;
      EXPECT_NE(manual.find(bold), std::string::npos);
      if (name.rfind("--", 0) == 0) {
        // The extra word serves the options that take one, such as --target. For the others it is
        // a slash word, which is ignored and never reported as unknown.
        std::vector<const char*> argv = {"setup", name.c_str(), "/value"};
        EXPECT_EQ(ParseCommandLine(3, argv.data()).unknownOption, "");
      }
    }
    for (char status : {'0', '1', '2', '3', '4'}) {
      // The digit on its own, not part of a number or a name.
      bool found = false;
      for (size_t at = usage.find(status); at != std::string::npos && !found;
           at = usage.find(status, at + 1)) {
        // Both neighbours must exist and be neither letter nor digit, so the 1 in "10" does not
        // count, nor does a digit at the very start or end of the text. The casts are needed
        // because bytes of UTF-8 text can be negative as char, which isalnum does not accept.
        found = at > 0 && !std::isalnum(static_cast<unsigned char>(usage[at - 1])) &&
                at + 1 < usage.size() && !std::isalnum(static_cast<unsigned char>(usage[at + 1]));
      }
      EXPECT_TRUE(found) << language.code << " " << status;
    }
  }
  // The current language outlives this test, so later ones would otherwise get the last language
  // of the list.
  SetCurrentLanguage(FindLanguage("en"));
  // The page's version is the program's.
  EXPECT_NE(manual.find("\"tavik-setup " SETUP_VERSION "\""), std::string::npos);
  // The line break belongs to the pattern: it keeps ".B 1" from being found in a longer entry that
  // merely begins with the same digit.
  for (const char* status : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n", ".B 4\n"}) {
    EXPECT_NE(manual.find(status), std::string::npos) << status;
  }
}

}  // namespace
