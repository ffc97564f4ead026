// The console front end: its progress line, and the built installer run
// through pipes and on a pseudo-terminal, with HOME and TMPDIR in a sandbox,
// kits packed by kittool and no display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "console/console_installer.h"
#include "console/progress_line.h"
#include "install/journal.h"
#include "kit/container_format.h"
#include "kit/deflate_writer.h"
#include "tests/flow/app_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/locale_scope.h"
#include "tests/support/long_paths.h"
#include "tests/support/tmpfs_mount.h"

extern char** environ;

namespace {

std::string Msg(const char* key) { return Utf16ToUtf8(GetMessage(key)); }

// A kit's name with "/" between its folders, as on the disk.
std::string Slashed(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

TEST(ProgressLineTest, FitsTheWidthAndKeepsTheEndOfTheFile) {
  LocaleScope utf8("C.UTF-8");
  const std::u16string file = u"Bookkeeping/forms/invoice.xml";
  struct Case {
    int width;
    int32_t percentage;
    std::u16string text;
    int64_t elapsed;
    const char* expected;
  } cases[] = {
      {80, 45, file, 12, "[#########-----------]  45% 0:12  Bookkeeping/forms/invoice.xml"},
      {80, 0, u"", 0, "[--------------------]   0% 0:00"},
      {80, 100, u"Copying complete...", 75, "[####################] 100% 1:15  Copying complete..."},
      {80, -5, file, 3725, "[--------------------]   0% 1:02:05  Bookkeeping/forms/invoice.xml"},
      {80, 150, u"x", 59, "[####################] 100% 0:59  x"},
      // Too long: the beginning gives way; the line ends one column short.
      {50, 45, file, 12, "[#########-----------]  45% 0:12  .../invoice.xml"},
      {45, 45, file, 12, "[####------]  45% 0:12  ...forms/invoice.xml"},
      {30, 45, file, 12, "[####------]  45% 0:12"},  // too little room left for the file
      {29, 45, file, 12, " 45% 0:12  ...ms/invoice.xml"},
      {12, 45, file, 12, " 45% 0:12"},
      {11, 45, file, 12, " 45%"},
      {0, 45, file, 12, " 45%"},
      // Wide characters take two columns; a character is never cut in half.
      {42, 15, u"模板/文件说明.htm", 1, "[#---------]  15% 0:01  模板/文件说明.htm"},
      {41, 15, u"模板/文件说明.htm", 1, "[#---------]  15% 0:01  .../文件说明.htm"},
      {35, 15, u"模板/文件说明.htm", 1, "[#---------]  15% 0:01  ...明.htm"},
  };
  for (const Case& c : cases) {
    std::string line = FormatProgressLine(c.width, c.percentage, c.text, c.elapsed);
    EXPECT_EQ(line, c.expected) << "width " << c.width;
    if (c.width > 4) {
      EXPECT_LT(TextColumns(FromMultibyte(line)), c.width) << line;
    }
  }
}

// The environment of the installer under test: HOME and TMPDIR from the
// sandbox, no display, `extra` added ("NAME=value").
std::vector<std::string> Environment(const Sandbox& box, const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (strncmp(*e, "HOME=", 5) != 0 && strncmp(*e, "TMPDIR=", 7) != 0 &&
        strncmp(*e, "DISPLAY=", 8) != 0 && strncmp(*e, "TERM=", 5) != 0) {
      env.push_back(*e);
    }
  }
  env.push_back("HOME=" + box.home);
  env.push_back("TMPDIR=" + box.tmp);
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The exit status of `pid`, -1 when it has not ended within the time.
int WaitForExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the installer with `arguments`, standard input from /dev/null and
// standard output and error into files, in the sandbox's kit directory;
// `whileRunning` is called with its process id before it is waited for.
Result RunThroughPipes(const Sandbox& box, const std::vector<std::string>& arguments,
                       const std::function<void(pid_t)>& whileRunning = nullptr,
                       const std::vector<std::string>& extraEnvironment = {}) {
  std::string outPath = box.root.path() + "/out.txt", errPath = box.root.path() + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> args = {SETUP_PATH};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = Environment(box, extraEnvironment);
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  Result result;
  pid_t pid;
  if (posix_spawn(&pid, SETUP_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
    if (whileRunning) whileRunning(pid);
    result.status = WaitForExit(pid, 120);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

// Every file under `directory` with its size and time, one per line.
std::string Listing(const std::string& directory) {
  std::string out;
  // Directories without their times: putting a file back touches its folder.
  std::string command = "cd '" + directory +
                        "' 2>/dev/null && find . -type f -printf '%p %s %T@\\n' -o -printf "
                        "'%p %y\\n' | sort";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(FindLanguage("en")); }
  void AddStandardFiles() {
    box.AddSourceFile("Bookkeeping/book.tpl", "book template\n", 1600000000);
    box.AddSourceFile("Bookkeeping/forms/invoice.xml", "<form/>\n", 1600000100);
    box.AddSourceFile("docs/d.htm", "<html/>\n", 1600000200);
  }
  void PackStandardKit() {
    AddStandardFiles();
    ASSERT_TRUE(box.Pack(box.kitPath, {{"en", "Product P", "Vendor V", "docs\\d.htm"}}));
  }
  std::string LauncherFile() const { return box.home + "/.Tavik/tavikestart/tavikestart.cfg"; }
  std::string Recorded(const std::string& directory) const {
    std::string d = directory.back() == '/' ? directory.substr(0, directory.size() - 1) : directory;
    return "ConfigurationTemplatesLocation=" + d + "\n";
  }

  Sandbox box;
};

// The plain progress of a log: lines of "N %" at rising tens, ending at 100.
void ExpectLogProgress(const std::string& out) {
  size_t start = out.find(Msg("IDS_PROGRESS_START") + "\n");
  ASSERT_NE(start, std::string::npos) << out;
  size_t end = out.find(Msg("IDS_SUCCESS_FINISH"), start);
  ASSERT_NE(end, std::string::npos) << out;
  std::string lines = out.substr(start, end - start);
  int lastTenth = 0, last = -1;
  for (size_t at = lines.find('\n') + 1; at < lines.size();) {
    size_t next = lines.find('\n', at);
    std::string line = lines.substr(at, next - at);
    at = next + 1;
    size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || line.substr(digits) != " %") {
      continue;  // not a percentage line
    }
    last = std::stoi(line);
    EXPECT_GT(last / 10, lastTenth) << lines;
    lastTenth = last / 10;
  }
  EXPECT_EQ(last, 100) << lines;
}

TEST_F(ConsoleTest, NonInteractiveRunsThroughPipes) {
  box.AddSourceFile("a.txt", "a");
  ASSERT_TRUE(box.Pack(box.root.path() + "/good.efd"));
  const std::string good = ReadBytes(box.root.path() + "/good.efd");
  std::optional<TmpfsMount> smallTmp;
  std::string target = box.root.path() + "/chosen";
  struct Case {
    const char* name;
    std::function<bool()> make;  // false: the case cannot be made here
    std::vector<std::string> arguments;
    int status;
    const char* error;          // the first line on standard error, a key
    std::string installedInto;  // empty when nothing may change
    bool welcomed = false;      // the kit was loaded and greeted before the refusal
    const char* thenError = nullptr;     // a key told on the next line
    std::vector<std::string> more = {};  // what the lines after these must name
    std::string detail = "";             // the line after the message, when it has one
  } cases[] = {
      {"silent install into the proposal",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "-S"}, 0, nullptr, box.defaultTemplates},
      {"--target, input not a terminal",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "-S", "--target", target}, 0, nullptr, target},
      {"relative --target with \"..\": absolute, resolved, recorded so",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "-S", "--target", "rel/new/../v8"}, 0, nullptr,
       box.kitDir + "/rel/v8"},
      // Nobody to ask and nobody said not to: refused before anything is read.
      {"no terminal and no -S",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "--target", target}, 2, "IDS_CONSOLE_NOTERMINAL", ""},
      {"no display, no terminal and no -S",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd"}, 2, "IDS_CONSOLE_NODISPLAY", "", false, "IDS_CONSOLE_NOTERMINAL"},
      {"no display: the console without being asked",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "-S"}, 0, "IDS_CONSOLE_NODISPLAY", box.defaultTemplates},
      {"missing kit", [] { return true; }, {"usecwd", "--console", "-S"}, 2, "IDS_ERROR_NOSOURCE",
       ""},
      {"damaged kit",
       [&] {
         WriteBytes(box.kitPath, good.substr(0, good.size() / 2));
         return true;
       },
       {"usecwd", "--console", "-S"}, 2, "IDS_ERROR_DAMAGEDSOURCE", ""},
      {"empty --target",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "-S", "--target="}, 2, "IDS_SETUP_EMPTYTARGET", "", true},
      {"a --target holding a line feed, which would split the launcher file's entry",
       [&] {
         PackStandardKit();
         return true;
       },
       {"usecwd", "--console", "-S", "--target=" + box.root.path() + "/t\nx"}, 2,
       "IDS_SETUP_EMPTYTARGET", "", true},
      {"not enough space in TMPDIR",
       [&] {
         std::string noise;
         unsigned x = 7;
         for (int i = 0; i < 60000; ++i) noise += char((x = x * 1103515245 + 12345) >> 16);
         WriteBytes(box.root.path() + "/noise/noise.bin", noise);
         std::string command = std::string(KITTOOL_PATH) + " pack '" + box.root.path() +
                               "/noise' -o '" + box.kitPath + "' >/dev/null";
         if (system(command.c_str()) != 0) return false;
         smallTmp.emplace(box.tmp, "size=64k");
         return smallTmp->mounted();
       },
       {"usecwd", "--console", "-S"}, 2, "IDS_ERROR_NOSPACE", "", false, nullptr,
       {box.tmp, "Space needed: ", " KB; free: "}},
      {"a checksum file in the form of sha256sum --tag",
       [&] {
         PackStandardKit();
         const std::string digest = ReadBytes(box.kitPath + ".sha256").substr(0, 64);
         WriteBytes(box.kitPath + ".sha256", "SHA256 (tavikv8.efd) = " + digest + "\n");
         return true;
       },
       {"usecwd", "--console", "-S"}, 0, nullptr, box.defaultTemplates},
      {"the checksum file is a directory",
       [&] {
         PackStandardKit();
         unlink((box.kitPath + ".sha256").c_str());
         return mkdir((box.kitPath + ".sha256").c_str(), 0755) == 0;
       },
       {"usecwd", "--console", "-S"}, 2, "IDS_CHECKSUM_DIRECTORY", "", false, nullptr, {},
       box.kitPath + ".sha256"},
      {"the checksum file is a link to nothing",
       [&] {
         PackStandardKit();
         unlink((box.kitPath + ".sha256").c_str());
         return symlink("gone.sha256", (box.kitPath + ".sha256").c_str()) == 0;
       },
       {"usecwd", "--console", "-S"}, 2, "IDS_CHECKSUM_BROKENLINK", "", false, nullptr, {},
       box.kitPath + ".sha256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    smallTmp.reset();
    unlink(box.kitPath.c_str());
    unlink((box.kitPath + ".sha256").c_str());
    rmdir((box.kitPath + ".sha256").c_str());
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << (smallTmp ? smallTmp->error() : "")
                << "\n";
      continue;
    }
    std::string home = Listing(box.home);
    Result r = RunThroughPipes(box, c.arguments);
    EXPECT_EQ(r.status, c.status);
    if (c.error) {
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')), Msg(c.error)) << r.err;
    }
    if (c.status == 0) {
      EXPECT_EQ(r.err, c.error ? Msg(c.error) + "\n" : "");
      EXPECT_NE(r.out.find("Welcome to the product installation program Product P (Vendor V).\n"
                           "Template directory: " +
                           c.installedInto + "\n"),
                std::string::npos)
          << r.out;
      ExpectLogProgress(r.out);
      EXPECT_NE(r.out.find(Msg("IDS_SUCCESS_FINISH") + "\n" + Msg("IDS_CONSOLE_DESCRIPTION") + " " +
                           c.installedInto + (c.installedInto.back() == '/' ? "" : "/") +
                           "docs/d.htm\n"),
                std::string::npos)
          << r.out;
      std::string into = c.installedInto + (c.installedInto.back() == '/' ? "" : "/");
      EXPECT_EQ(ReadBytes(into + "Bookkeeping/book.tpl"), "book template\n");
      EXPECT_EQ(ModificationTime(into + "docs/d.htm"), 1600000200);
      EXPECT_EQ(ReadBytes(LauncherFile()), Recorded(c.installedInto));
      ASSERT_EQ(system(("rm -rf '" + box.home + "' '" + target + "' && mkdir '" + box.home + "'")
                           .c_str()),
                0);
    } else {
      std::string told = Msg(c.error) + "\n" + (c.detail.empty() ? "" : c.detail + "\n") +
                         (c.thenError ? Msg(c.thenError) + "\n" : "");
      if (c.more.empty()) {
        EXPECT_EQ(r.err, told);
      } else {
        EXPECT_EQ(r.err.substr(0, told.size()), told);
        for (const std::string& word : c.more) {
          EXPECT_NE(r.err.find(word, told.size()), std::string::npos) << word << "\n" << r.err;
        }
      }
      EXPECT_EQ(r.out, c.welcomed ? "Welcome to the product installation program Product P (Vendor "
                                    "V).\n"
                                  : "");
      EXPECT_EQ(Listing(box.home), home);
      EXPECT_FALSE(Exists(target));
    }
    EXPECT_TRUE(ListDirectory(box.tmp).empty()) << c.name;
  }
}

TEST_F(ConsoleTest, FailureInTheMiddleIsRolledBackAndTold) {
  PackStandardKit();
  std::string target = box.root.path() + "/t";
  // An older template is backed up and replaced; then "docs" is a regular
  // file where a directory must go, and the run fails and is undone.
  WriteBytes(target + "/Bookkeeping/book.tpl", "my old template");
  ASSERT_EQ(system(("touch -d 2001-01-01 '" + target + "/Bookkeeping/book.tpl'").c_str()), 0);
  WriteBytes(target + "/docs", "a file where a directory must go");
  std::string before = Listing(target);
  Result r = RunThroughPipes(box, {"usecwd", "--console", "-S", "--target", target});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Msg("IDS_INSTALL_ERROR") + "\n\n" + Msg("IDS_FAILURE_FILEFORFOLDER") + "\n" +
                       target + "/docs\n" + Msg("IDS_ERROR_FINISH") + "\n");
  EXPECT_EQ(r.out.find(Msg("IDS_SUCCESS_FINISH")), std::string::npos) << r.out;
  EXPECT_EQ(Listing(target), before);
  EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "my old template");
  EXPECT_FALSE(Exists(LauncherFile()));
  EXPECT_TRUE(ListDirectory(box.tmp).empty());
}

// Each way a run cannot write is told by its reason and the path to look
// at, in the interface language; the directory is left as it was.
TEST_F(ConsoleTest, FailuresNameThePathAndTheReason) {
  const std::string target = box.root.path() + "/t";
  // A name the kit may hold that the file system cannot take below `deep`.
  const std::string longName = NameBeyondPathMax();
  const std::string deep = DeepDirectory(box.root.path() + "/deep");
  std::optional<TmpfsMount> mount;
  struct Case {
    const char* name;
    std::function<bool()> make;  // false: the case cannot be made here
    const char* reason;
    std::string path;            // named under the reason
    std::string directory = {};  // the template directory, when not `target`
  } cases[] = {
      {"a read-only directory",
       [&] {
         PackStandardKit();
         mount.emplace(target, "size=1m", true);
         return mount->mounted();
       },
       "IDS_FAILURE_NOPERMISSION", target},
      {"a full file system",
       [&] {
         box.AddSourceFile("big.bin", std::string(256 * 1024, 'x'));
         if (!box.Pack(box.kitPath)) return false;
         mount.emplace(target, "size=64k");
         return mount->mounted();
       },
       "IDS_FAILURE_NOSPACE", target + "/big.bin"},
      {"a name no file system takes",
       [&] {
         std::string header;
         if (!EncodeContainerHeader({}, {{u"a.txt", 0, 1}, {FromMultibyte(longName), 0, 1}},
                                    &header)) {
           return false;
         }
         WriteBytes(box.kitPath, RawDeflate(header + "ab"));
         unlink((box.kitPath + ".sha256").c_str());  // the last case's kit's
         return true;
       },
       "IDS_FAILURE_CANNOTCREATE", deep + "/" + Slashed(longName), deep},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    mount.reset();
    std::filesystem::remove_all(box.src);
    std::filesystem::remove_all(target);
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << (mount ? mount->error() : "") << "\n";
      continue;
    }
    const std::string directory = c.directory.empty() ? target : c.directory;
    std::string before = Listing(directory);
    Result r = RunThroughPipes(box, {"usecwd", "--console", "-S", "--target", directory});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Msg("IDS_INSTALL_ERROR") + "\n\n" + Msg(c.reason) + "\n" + c.path + "\n" +
                         Msg("IDS_ERROR_FINISH") + "\n");
    EXPECT_EQ(Listing(directory), before);
    EXPECT_FALSE(Exists(LauncherFile()));
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
  }
}

// What a script needs to tell apart: wrong usage (in either front end, before
// any window), a busy directory to retry later, and success although the
// launcher file could not be written.
TEST_F(ConsoleTest, StatusesForUsageBusyAndAnUnwrittenLauncherFile) {
  PackStandardKit();
  const std::string target = box.root.path() + "/want";
  std::string usage = Msg("IDS_CONSOLE_USAGE") + "\n" + Msg("IDS_CONSOLE_USAGE_SCRIPTS") + "\n" +
                      Msg("IDS_CONSOLE_USAGE_SIGNATURE") + "\n";
  {
    SCOPED_TRACE("an unknown long option");
    std::vector<std::vector<std::string>> environments = {{}};
    if (const char* display = getenv("DISPLAY")) {
      environments.push_back({std::string("DISPLAY=") + display});  // the wizard's way
    }
    for (const auto& environment : environments) {
      for (const std::vector<std::string>& arguments :
           {std::vector<std::string>{"usecwd", "--console", "-S", "--tagret", target},
            std::vector<std::string>{"usecwd", "-S", "--tagret", target}}) {
        Result r = RunThroughPipes(box, arguments, nullptr, environment);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "Unknown option: --tagret\n" + usage);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(Exists(target));
        EXPECT_FALSE(Exists(box.defaultTemplates));
        EXPECT_FALSE(Exists(LauncherFile()));
      }
    }
  }
  {
    SCOPED_TRACE("another run holds the directory");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    DirectoryLock held;
    ASSERT_EQ(held.TryAcquire(FromMultibyte(target)), DirectoryLock::kHeld);
    Result r = RunThroughPipes(box, {"usecwd", "--console", "-S", "--target", target});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, Msg("IDS_INSTALL_BUSY") + "\n");
    EXPECT_TRUE(ListDirectory(target).empty());
    EXPECT_FALSE(Exists(LauncherFile()));
    held.Release();
  }
  {
    SCOPED_TRACE("the launcher file cannot be written");
    // A regular file where the launcher file's folder must be.
    WriteBytes(box.home + "/.Tavik", "not a folder");
    Result r = RunThroughPipes(box, {"usecwd", "--console", "-S", "--target", target});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, Msg("IDS_LAUNCHER_UNWRITTEN") + "\n" + LauncherFile() + "\n");
    EXPECT_NE(r.out.find(Msg("IDS_SUCCESS_FINISH")), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
  }
  EXPECT_TRUE(ListDirectory(box.tmp).empty());
}

// Whether process `pid` has `path` open.
bool HasOpen(pid_t pid, const std::string& path) {
  std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const std::string& name : ListDirectory(fds)) {
    char target[4096];
    ssize_t n = readlink((fds + "/" + name).c_str(), target, sizeof target);
    if (n > 0 && std::string(target, n) == path) return true;
  }
  return false;
}

TEST_F(ConsoleTest, SignalDuringThePreparationEndsWithNothingChanged) {
  // Half a gigabyte of zeros (a sparse file) packed at the fastest level: the
  // preparation unpacks it into the temporary directory for a while, with
  // the kit open all that time.
  AddStandardFiles();
  ASSERT_EQ(system(("truncate -s 512M '" + box.src + "/zeros.bin'").c_str()), 0);
  ASSERT_EQ(system((std::string(KITTOOL_PATH) + " pack '" + box.src + "' -o '" + box.kitPath +
                    "' --level 1 --describe en 'Product P' 'Vendor V' 'docs\\d.htm' >/dev/null")
                       .c_str()),
            0);
  std::string home = Listing(box.home);
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    bool held = false;
    Result r = RunThroughPipes(box, {"usecwd", "--console", "-S"}, [&](pid_t pid) {
      bool opened = false;
      siginfo_t ended{};
      for (int i = 0; i < 60000 && !opened; ++i) {
        opened = HasOpen(pid, box.kitPath);
        // Not reaped here: RunThroughPipes waits for it.
        if (!opened && waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == pid) {
          break;
        }
        if (!opened) usleep(1000);
      }
      kill(pid, signal);
      // The kit still open once the signal is sent: it came while the
      // preparation was unpacking.
      held = opened && HasOpen(pid, box.kitPath);
    });
    EXPECT_TRUE(held);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, Msg("IDS_CANCEL_FINISH") + "\n");
    EXPECT_EQ(r.out.find("Template directory:"), std::string::npos) << r.out;
    EXPECT_FALSE(Exists(box.defaultTemplates));
    EXPECT_EQ(Listing(box.home), home);
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
  }
}

TEST_F(ConsoleTest, HelpAndVersionInTheChosenLanguage) {
  Result help = RunThroughPipes(box, {"--help", "-Lde"});
  EXPECT_EQ(help.status, 0);
  SetCurrentLanguage(FindLanguage("de"));
  EXPECT_EQ(help.out, Msg("IDS_CONSOLE_USAGE") + "\n" + Msg("IDS_CONSOLE_USAGE_SCRIPTS") + "\n" +
                          Msg("IDS_CONSOLE_USAGE_SIGNATURE") + "\n");
  EXPECT_EQ(help.out.rfind("Aufruf: tavik-setup ", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  Result version = RunThroughPipes(box, {"--version"});
  EXPECT_EQ(version.status, 0);
  // One version for the installer and kittool: the project's.
  EXPECT_EQ(version.out, "setup " SETUP_VERSION "\n");
  std::string kittool;
  if (FILE* pipe = popen(KITTOOL_PATH " --version", "r")) {
    char buffer[128];
    while (fgets(buffer, sizeof buffer, pipe)) kittool += buffer;
    pclose(pipe);
  }
  EXPECT_EQ(kittool, "kittool " SETUP_VERSION "\n");
  EXPECT_FALSE(Exists(LauncherFile()));
}

// The installer on a pseudo-terminal, as a user at a terminal meets it.
class Terminal {
 public:
  Terminal(const Sandbox& box, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {SETUP_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = Environment(box, {"TERM=dumb"});
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    winsize size{24, 100, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      execve(SETUP_PATH, argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads the output until `text` appears after what earlier waits
  // consumed; false after 30 seconds or at the end of the output.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 3000; ++i) {
      size_t found = output.find(text, consumed_);
      if (found != std::string::npos) {
        consumed_ = found + text.size();
        return true;
      }
      if (!ReadSome(10)) return output.find(text, consumed_) != std::string::npos;
    }
    return false;
  }
  void Type(const std::string& keys) {
    ssize_t written = write(master_, keys.data(), keys.size());
    EXPECT_EQ(written, static_cast<ssize_t>(keys.size()));
  }
  // Reads to the end of the output; the exit status.
  int Finish() {
    for (int i = 0; i < 6000 && ReadSome(10);) {
    }
    int status = WaitForExit(pid_, 30);
    pid_ = -1;
    return status;
  }

  std::string output;

 private:
  // False at the end of the output.
  bool ReadSome(int milliseconds) {
    pollfd fds = {master_, POLLIN, 0};
    if (poll(&fds, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, n);
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  size_t consumed_ = 0;
};

TEST_F(ConsoleTest, InteractiveAcceptOrTypeAnotherDirectory) {
  PackStandardKit();
  {
    SCOPED_TRACE("Enter accepts the proposal");
    Terminal terminal(box, {"usecwd", "--console"});
    ASSERT_TRUE(terminal.WaitFor("Template directory: [" + box.defaultTemplates + "] "))
        << terminal.output;
    terminal.Type("\r");
    EXPECT_EQ(terminal.Finish(), 0) << terminal.output;
    // The progress line was drawn in place, bar full at the end.
    EXPECT_NE(terminal.output.find("\r\033[K[####################] 100% "), std::string::npos)
        << terminal.output;
    EXPECT_NE(terminal.output.find(Msg("IDS_SUCCESS_FINISH")), std::string::npos);
    EXPECT_EQ(ReadBytes(box.defaultTemplates + "docs/d.htm"), "<html/>\n");
    EXPECT_EQ(ReadBytes(LauncherFile()), Recorded(box.defaultTemplates));
  }
  {
    SCOPED_TRACE("another directory, completed with Tab");
    std::string parent = box.root.path() + "/completion-target";
    ASSERT_EQ(mkdir(parent.c_str(), 0755), 0);
    Terminal terminal(box, {"usecwd", "--console"});
    ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
    terminal.Type(box.root.path() + "/completion-t\t");
    ASSERT_TRUE(terminal.WaitFor("completion-target/")) << terminal.output;
    terminal.Type("sub\r");
    EXPECT_EQ(terminal.Finish(), 0) << terminal.output;
    EXPECT_EQ(ReadBytes(parent + "/sub/Bookkeeping/book.tpl"), "book template\n");
    EXPECT_EQ(ReadBytes(LauncherFile()).rfind(Recorded(parent + "/sub"), 0), 0u);
  }
  {
    // HOME is the sandbox's, not the password file's home: "~" is
    // completed where the program will install.
    SCOPED_TRACE("~/ completed in HOME");
    ASSERT_EQ(mkdir((box.home + "/work-dir").c_str(), 0755), 0);
    Terminal terminal(box, {"usecwd", "--console"});
    ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
    terminal.Type("~/wo\t");
    ASSERT_TRUE(terminal.WaitFor("~/work-dir/")) << terminal.output;
    terminal.Type("\r");
    EXPECT_EQ(terminal.Finish(), 0) << terminal.output;
    EXPECT_EQ(ReadBytes(box.home + "/work-dir/Bookkeeping/book.tpl"), "book template\n");
  }
  EXPECT_TRUE(ListDirectory(box.tmp).empty());
}

// A directory named in a launcher file reaches the terminal inert: the
// prompt, the chosen directory and the progress line show its escapes.
TEST_F(ConsoleTest, InteractiveNamesFromALauncherFileReachTheTerminalInert) {
  PackStandardKit();
  const std::string hostile = box.root.path() + "/\x1B]0;owned\x07\x1B[2J\x1B[31mHACKED";
  ASSERT_EQ(mkdir(hostile.c_str(), 0755), 0);
  WriteBytes(LauncherFile(), "ConfigurationTemplatesLocation=" + hostile + "\n");
  Terminal terminal(box, {"usecwd", "--console"});
  const std::string shown = box.root.path() + "/\\x1B]0;owned\\x07\\x1B[2J\\x1B[31mHACKED";
  ASSERT_TRUE(terminal.WaitFor("Template directory: [" + shown + "] ")) << terminal.output;
  terminal.Type("\r");
  EXPECT_EQ(terminal.Finish(), 0) << terminal.output;
  EXPECT_EQ(ReadBytes(hostile + "/docs/d.htm"), "<html/>\n");
  for (const char* raw : {"\x1B]", "\x07", "\x1B[2J", "\x1B[31m"}) {
    EXPECT_EQ(terminal.output.find(raw), std::string::npos) << terminal.output;
  }
}

TEST(ConsoleAnswerTest, TheLanguagesYesAndTheLatinY) {
  LocaleScope utf8("C.UTF-8");
  struct Case {
    std::u16string answer, choices;
    bool yes;
  } cases[] = {
      {u"y", u"y/n", true},       {u"  Yes", u"y/n", true},   {u"n", u"y/n", false},
      {u"", u"y/n", false},       {u"j", u"j/n", true},       {u"y", u"j/n", true},
      {u"Y", u"д/н", true},       {u"Д", u"д/н", true},       {u"l", u"д/н", false},
      {u"o", u"o/n", true},       {u"y", u"o/n", true},       {u"n", u"o/n", false},
      // Where "y" begins the no, it stays a no.
      {u"y", u"h/y", false},      {u"h", u"h/y", true},       {u"y", u"h/\u00fd", false},
      {u"\u00fd", u"h/\u00fd", false}, {u"c", u"c/k", true}, {u"y", u"c/k", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswersYes(c.answer, c.choices), c.yes)
        << Utf16ToUtf8(c.answer) << " to " << Utf16ToUtf8(c.choices);
  }
}

// In the C locale the terminal still shows wide characters in two columns:
// the line must not overflow and scroll on every redraw.
TEST(ProgressLineTest, WideCharactersTakeTwoColumnsInTheCLocale) {
  LocaleScope c("C");
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(TextColumns(u"模板/文件说明.htm"), 17);
  EXPECT_EQ(TextColumns(u"caf\u00e9"), 4);
  EXPECT_EQ(FormatProgressLine(35, 15, u"模板/文件说明.htm", 1),
            "[#---------]  15% 0:01  ...明.htm");
}

TEST_F(ConsoleTest, InteractiveEmptyAnswerWithoutAProposalIsRefusedAndAskedAgain) {
  PackStandardKit();
  // The only configured location is cleaned to nothing: no proposal.
  WriteBytes(LauncherFile(), "ConfigurationTemplatesLocation=http://example.invalid/t\n");
  Terminal terminal(box, {"usecwd", "--console"});
  ASSERT_TRUE(terminal.WaitFor("Template directory: ")) << terminal.output;
  EXPECT_EQ(terminal.output.find("Template directory: ["), std::string::npos);
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitFor(Msg("IDS_SETUP_EMPTYTARGET"))) << terminal.output;
  ASSERT_TRUE(terminal.WaitFor("Template directory: ")) << terminal.output;
  std::string target = box.root.path() + "/typed";
  terminal.Type(target + "\r");
  EXPECT_EQ(terminal.Finish(), 0) << terminal.output;
  EXPECT_EQ(ReadBytes(target + "/docs/d.htm"), "<html/>\n");
  EXPECT_EQ(ReadBytes(LauncherFile()).rfind(Recorded(target), 0), 0u);
}

TEST_F(ConsoleTest, InteractiveCtrlCBeforeTheCopyAsksAndChangesNothing) {
  PackStandardKit();
  Terminal terminal(box, {"usecwd", "--console"});
  ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
  terminal.Type("\x03");
  ASSERT_TRUE(terminal.WaitFor(Msg("IDS_ACCEPT_CANCEL") + " [y/n] ")) << terminal.output;
  terminal.Type("n\r");  // No: back to the question of the directory
  ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
  terminal.Type("/somewhere/else");
  terminal.Type("\x03");
  ASSERT_TRUE(terminal.WaitFor(Msg("IDS_ACCEPT_CANCEL") + " [y/n] ")) << terminal.output;
  terminal.Type("Y\r");
  EXPECT_EQ(terminal.Finish(), 3) << terminal.output;
  EXPECT_NE(terminal.output.find(Msg("IDS_CANCEL_FINISH")), std::string::npos);

  // In Russian the question and its yes letter come from the catalogue; a
  // capital letter answers too.
  SetCurrentLanguage(FindLanguage("ru"));
  Terminal russian(box, {"usecwd", "--console", "-Lru"});
  ASSERT_TRUE(russian.WaitFor(Msg("IDS_TEMPLATE_CATALOG") + " [")) << russian.output;
  russian.Type("\x03");
  ASSERT_TRUE(russian.WaitFor(Msg("IDS_ACCEPT_CANCEL") + " [д/н] ")) << russian.output;
  russian.Type("Д\r");
  EXPECT_EQ(russian.Finish(), 3) << russian.output;
  EXPECT_NE(russian.output.find(Msg("IDS_CANCEL_FINISH")), std::string::npos);

  EXPECT_FALSE(Exists(box.defaultTemplates));
  EXPECT_FALSE(Exists("/somewhere/else"));
  EXPECT_TRUE(ListDirectory(box.home).empty());
  EXPECT_TRUE(ListDirectory(box.tmp).empty());
}

// Ctrl-C while the run is held at its last entry asks whether to stop; the
// run goes on copying while the question is open. Keys typed during the copy
// show nowhere and answer nothing.
TEST_F(ConsoleTest, InteractiveCtrlCDuringTheCopyAsksWhetherToStop) {
  PackStandardKit();
  struct Case {
    const char* name;
    const char* answer;
    int status;
  } cases[] = {
      {"yes: stopped and undone", "y\r", 3},
      {"no: the copy goes on", "n\r", 0},
      {"a second Ctrl-C answers yes", "\x03", 3},
  };
  // Holds the undo of the older file, so that the rollback can be seen.
  const std::string undoGate = box.root.path() + "/undo-gate";
  EnvScope undoGateVar("V8STP_TEST_UNDO_GATE", undoGate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(system(("rm -rf '" + box.defaultTemplates + "' '" + LauncherFile() + "'").c_str()),
              0);
    WriteBytes(undoGate, "");
    BackupGate gate(box, box.defaultTemplates + "docs/d.htm");
    const std::string before = Listing(box.defaultTemplates);
    Terminal terminal(box, {"usecwd", "--console"});
    ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
    terminal.Type("\r");
    ASSERT_TRUE(gate.WaitUntilHeld()) << terminal.output;
    ASSERT_TRUE(terminal.WaitFor("docs/d.htm")) << terminal.output;
    terminal.Type("qqzz");
    terminal.Type("\x03");
    ASSERT_TRUE(terminal.WaitFor(Msg("IDS_ACCEPT_STOP") + " [y/n] ")) << terminal.output;
    // The progress line was ended: the question has a line of its own.
    size_t asked = terminal.output.rfind(Msg("IDS_ACCEPT_STOP"));
    size_t lineStart = terminal.output.find_last_of('\n', asked);
    ASSERT_NE(lineStart, std::string::npos);
    EXPECT_EQ(terminal.output.find_first_not_of('\r', lineStart + 1), asked) << terminal.output;
    EXPECT_NE(terminal.output.rfind("\033[K[", lineStart), std::string::npos) << terminal.output;
    terminal.Type(c.answer);
    // Drawn again once the answer is taken.
    ASSERT_TRUE(terminal.WaitFor("\033[K[")) << terminal.output;
    terminal.Type("zzqq");
    EXPECT_TRUE(gate.Open());
    if (c.status == 3) {
      ASSERT_TRUE(terminal.WaitFor(Msg("IDS_INSTALL_ROLLBACK"))) << terminal.output;
    }
    unlink(undoGate.c_str());
    EXPECT_EQ(terminal.Finish(), c.status) << terminal.output;
    for (const char* typed : {"qqzz", "zzqq"}) {
      EXPECT_EQ(terminal.output.find(typed), std::string::npos) << terminal.output;
    }
    if (c.status == 3) {
      EXPECT_NE(terminal.output.find(Msg("IDS_CANCEL_FINISH")), std::string::npos);
      EXPECT_EQ(terminal.output.find(Msg("IDS_SUCCESS_FINISH")), std::string::npos);
      EXPECT_EQ(Listing(box.defaultTemplates), before);
      EXPECT_EQ(ReadBytes(box.defaultTemplates + "docs/d.htm"), "older");
      EXPECT_FALSE(Exists(LauncherFile()));
    } else {
      EXPECT_NE(terminal.output.find(Msg("IDS_SUCCESS_FINISH")), std::string::npos);
      EXPECT_EQ(ReadBytes(box.defaultTemplates + "Bookkeeping/book.tpl"), "book template\n");
      EXPECT_EQ(ReadBytes(box.defaultTemplates + "Bookkeeping/forms/invoice.xml"), "<form/>\n");
      EXPECT_EQ(ReadBytes(box.defaultTemplates + "docs/d.htm"), "<html/>\n");
      EXPECT_EQ(ReadBytes(LauncherFile()), Recorded(box.defaultTemplates));
    }
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
  }
}

// Where nobody is asked (-S, no terminal), a signal during the copy stops
// the run and undoes it; the JSON report says so. A hangup that nohup
// ignores is no stop.
TEST_F(ConsoleTest, SignalDuringASilentCopyStopsAndUndoesIt) {
  PackStandardKit();
  struct Case {
    int signal;
    bool json;
    bool ignored;  // by the caller, as nohup does
  } cases[] = {
      {SIGINT, true, false},
      {SIGTERM, false, false},
      {SIGHUP, true, false},
      {SIGHUP, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.json ? ", --json" : "") +
                 (c.ignored ? ", ignored" : ""));
    ASSERT_EQ(system(("rm -rf '" + box.defaultTemplates + "' '" + LauncherFile() + "'").c_str()),
              0);
    BackupGate gate(box, box.defaultTemplates + "docs/d.htm");
    const std::string before = Listing(box.defaultTemplates);
    std::vector<std::string> arguments = {"usecwd", "--console", "-S"};
    if (c.json) arguments.push_back("--json");
    // Where the progress and the console's own lines go.
    const std::string told = box.root.path() + (c.json ? "/err.txt" : "/out.txt");
    struct sigaction ignore {};
    struct sigaction saved {};
    ignore.sa_handler = SIG_IGN;
    if (c.ignored) sigaction(c.signal, &ignore, &saved);
    Result r = RunThroughPipes(box, arguments, [&](pid_t pid) {
      ASSERT_TRUE(gate.WaitUntilHeld());
      kill(pid, c.signal);
      // Told once the run is asked to stop: only then may it go on.
      for (int i = 0; i < 3000 && !c.ignored; ++i) {
        if (ReadBytes(told).find(Msg("IDS_INSTALL_ROLLBACK")) != std::string::npos) break;
        usleep(10000);
      }
      EXPECT_TRUE(gate.Open());
    });
    if (c.ignored) sigaction(c.signal, &saved, nullptr);
    if (c.ignored) {
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_EQ(ReadBytes(box.defaultTemplates + "docs/d.htm"), "<html/>\n");
      EXPECT_EQ(ReadBytes(LauncherFile()), Recorded(box.defaultTemplates));
      continue;
    }
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.err.find(Msg("IDS_CANCEL_FINISH") + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(box.defaultTemplates), before);
    EXPECT_FALSE(Exists(LauncherFile()));
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
    if (c.json) {
      nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
      ASSERT_FALSE(report.is_discarded()) << r.out;
      EXPECT_EQ(report["outcome"], "cancelled");
      EXPECT_EQ(report["exit_status"], 3);
      EXPECT_EQ(report["changed"], false);
      EXPECT_EQ(report["message"], Msg("IDS_CANCEL_FINISH"));
    }
  }
}

// Ctrl-C at a terminal while a large older file is being backed up, with
// the temporary directory on a tmpfs of its own: the signal reaches the
// installer, whose question answered no lets the run go on; the rollback
// that the kit's failing last entry causes puts the user's file back byte
// for byte, and none of it ever went into the temporary directory.
TEST_F(ConsoleTest, CtrlCDuringTheBackupOfALargeFileKeepsItWhole) {
  TmpfsMount tmp(box.tmp, "size=64m");
  if (!tmp.mounted()) GTEST_SKIP() << tmp.error();
  AddStandardFiles();
  box.AddSourceFile("big.bin", "new big", 1600000000);
  box.AddSourceFile("zzz", "blocked", 1600000000);
  ASSERT_TRUE(box.Pack(box.kitPath, {{"en", "Product P", "Vendor V", "docs\\d.htm"}}));
  std::string templates = box.root.path() + "/templates/";
  // The gate's older file comes after big.bin: the run is held at big.bin.
  BackupGate gate(box, templates + "docs/d.htm");
  ASSERT_EQ(system(("mkdir -p '" + templates + "zzz' && head -c 200M /dev/urandom > '" +
                    templates + "big.bin' && touch -d @1500000000 '" + templates + "big.bin'")
                       .c_str()),
            0);
  auto state = [&] {
    std::string sum;
    if (FILE* pipe = popen(("md5sum '" + templates + "big.bin'").c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) sum += buffer;
      pclose(pipe);
    }
    return Listing(templates) + sum;
  };
  std::string before = state();
  Terminal terminal(box, {"usecwd", "--console", "--target", templates});
  ASSERT_TRUE(terminal.WaitFor("Template directory: [")) << terminal.output;
  terminal.Type("\r");
  ASSERT_TRUE(gate.WaitUntilHeld()) << terminal.output;
  terminal.Type("\x03");
  ASSERT_TRUE(terminal.WaitFor(Msg("IDS_ACCEPT_STOP"))) << terminal.output;
  terminal.Type("n\r");
  EXPECT_TRUE(gate.Open());
  EXPECT_EQ(terminal.Finish(), 1) << terminal.output;
  // The run went on past the backup to the entry that fails it.
  EXPECT_NE(terminal.output.find(Msg("IDS_INSTALL_NOTAFILE")), std::string::npos)
      << terminal.output;
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(ListDirectory(box.tmp).empty());
}

}  // namespace

namespace {

// Flips one bit at `offset` of the file at `path`.
void FlipByte(const std::string& path, size_t offset) {
  std::string bytes = ReadBytes(path);
  bytes[offset] ^= 0x01;
  WriteBytes(path, bytes);
}

// Puts another base64 letter at `offset`: a flipped bit could turn '+' or
// '/' into no base64 at all, which is a damaged file, not a wrong signature.
void ChangeLetter(const std::string& path, size_t offset) {
  std::string bytes = ReadBytes(path);
  bytes[offset] = bytes[offset] == 'A' ? 'B' : 'A';
  WriteBytes(path, bytes);
}

}  // namespace

// The signature policy end to end, with keys and signatures of kittool and
// of minisign, and a policy directory of the test's own in place of
// /etc/tavik-setup: what installs, what is refused with which message, and
// what the welcome text and the report say of the signer.
TEST_F(ConsoleTest, TheSignaturePolicyDecidesWhichKitsInstall) {
  PackStandardKit();
  unlink((box.kitPath + ".sha256").c_str());  // the signature alone guards the kit
  const std::string root = box.root.path(), policy = root + "/policy";
  const std::string keys = policy + "/trusted-keys", signature = box.kitPath + ".minisig";
  auto kittool = [](const std::string& arguments) {
    return system((std::string(KITTOOL_PATH) + " " + arguments + " >/dev/null").c_str());
  };
  ASSERT_EQ(kittool("keygen -p '" + root + "/vendor.pub' -s '" + root + "/vendor.key'"), 0);
  ASSERT_EQ(kittool("keygen -p '" + root + "/other.pub' -s '" + root + "/other.key'"), 0);
  ASSERT_EQ(kittool("sign -s '" + root + "/vendor.key' -t 'release 7' '" + box.kitPath + "'"), 0);
  const std::string kit = ReadBytes(box.kitPath), signed_ = ReadBytes(signature);
  const std::string vendorKey = ReadBytes(root + "/vendor.pub");
  const std::string vendorId = vendorKey.substr(vendorKey.find('\n') - 16, 16);
  WriteBytes(root + "/garbage.pub", "untrusted comment: no key\nnot base64 at all\n");
  const bool minisign = system("command -v minisign >/dev/null 2>&1") == 0;

  auto trust = [&](const std::string& key) {
    ASSERT_EQ(
        system(
            ("mkdir -p '" + keys + "' && cp '" + root + "/" + key + "' '" + keys + "/'").c_str()),
        0);
  };
  struct Case {
    const char* name;
    std::function<void()> make;  // after the kit, its signature and an empty policy
    std::vector<std::string> arguments;
    const char* error;   // the message's key; null when the kit installs
    std::string detail;  // the line after it
    bool signer;         // the welcome text and the report name the vendor's key
  } cases[] = {
      {"signed, no key trusted: installs as ever", [] {}, {}, nullptr, "", false},
      {"signed by a trusted key", [&] { trust("vendor.pub"); }, {}, nullptr, "", true},
      {"a trusted key on the command line",
       [] {},
       {"--trusted-key", root + "/vendor.pub"},
       nullptr,
       "",
       true},
      {"the signature file a link to the signature",
       [&] {
         rename(signature.c_str(), (root + "/sig").c_str());
         ASSERT_EQ(symlink((root + "/sig").c_str(), signature.c_str()), 0);
         trust("vendor.pub");
       },
       {},
       nullptr,
       "",
       true},
      {"unsigned, keys trusted, nothing required: installs without a claim",
       [&] {
         unlink(signature.c_str());
         trust("vendor.pub");
       },
       {},
       nullptr,
       "",
       false},
      {"a flipped byte in the kit",
       [&] {
         FlipByte(box.kitPath, kit.size() - 20);
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_BAD",
       signature,
       false},
      {"a flipped byte in the signature",
       [&] {
         ChangeLetter(signature, signed_.find('\n') + 30);
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_BAD",
       signature,
       false},
      {"a changed trusted comment",
       [&] {
         FlipByte(signature, signed_.find("release 7") + 8);
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_BAD",
       signature,
       false},
      {"signed by a key nobody trusts",
       [&] { trust("other.pub"); },
       {},
       "IDS_SIGNATURE_UNTRUSTED",
       signature,
       false},
      {"a truncated signature file",
       [&] {
         WriteBytes(signature, signed_.substr(0, signed_.size() - 30));
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_DAMAGED",
       signature,
       false},
      {"a signature file that is a directory",
       [&] {
         unlink(signature.c_str());
         mkdir(signature.c_str(), 0755);
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_NOTFILE",
       signature,
       false},
      {"a signature file that leads to no file",
       [&] {
         unlink(signature.c_str());
         ASSERT_EQ(symlink((root + "/nowhere").c_str(), signature.c_str()), 0);
         trust("vendor.pub");
       },
       {},
       "IDS_SIGNATURE_NOTFILE",
       signature,
       false},
      {"unsigned, --require-signature",
       [&] {
         unlink(signature.c_str());
         trust("vendor.pub");
       },
       {"--require-signature"},
       "IDS_SIGNATURE_MISSING",
       signature,
       false},
      {"unsigned, required by the policy file",
       [&] {
         unlink(signature.c_str());
         trust("vendor.pub");
         WriteBytes(policy + "/require-signature", "");
       },
       {},
       "IDS_SIGNATURE_MISSING",
       signature,
       false},
      {"required with no key at all",
       [] {},
       {"--require-signature"},
       "IDS_SIGNATURE_NOKEYS",
       policy + "/trusted-keys/",
       false},
      {"a trusted key file that is no key",
       [] {},
       {"--trusted-key", root + "/garbage.pub"},
       "IDS_TRUSTEDKEY_BAD",
       root + "/garbage.pub",
       false},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(system(("rm -rf '" + policy + "' '" + signature + "' '" + root + "/sig'").c_str()),
              0);
    mkdir(policy.c_str(), 0755);
    WriteBytes(box.kitPath, kit);
    WriteBytes(signature, signed_);
    c.make();
    const std::string target = root + "/target" + std::to_string(++run);
    std::vector<std::string> arguments = {"usecwd", "--console", "-S",
                                          "--json", "--target",  target};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    Result r = RunThroughPipes(box, arguments, nullptr, {"V8STP_TEST_POLICY_DIR=" + policy});
    if (c.error == nullptr) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
    } else {
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(Msg(c.error) + "\n" + c.detail + "\n"), std::string::npos) << r.err;
      EXPECT_EQ(Listing(target), "");
    }
    // With --json the welcome goes to standard error, beside the messages.
    const bool named =
        r.err.find("Signed with the trusted key " + vendorId + ".\n") != std::string::npos;
    EXPECT_EQ(named, c.signer) << r.err;
    EXPECT_EQ(r.out.find("\"key_id\": \"" + vendorId + "\"") != std::string::npos, c.signer)
        << r.out;
    if (c.signer) {
      EXPECT_NE(r.out.find("\"trusted_comment\": \"release 7\""), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find("\"signature\": null"), std::string::npos) << r.out;
    }
    EXPECT_EQ(Capture("find '" + box.tmp + "' -mindepth 1"), "");
  }

  // A kit and key of minisign itself.
  if (!minisign) GTEST_SKIP() << "minisign is not installed (scripts/install-deps.sh)";
  ASSERT_EQ(system(("rm -rf '" + policy + "' && mkdir -p '" + keys + "' && minisign -G -W -p '" +
                    keys + "/theirs.pub' -s '" + root + "/theirs.key' </dev/null >/dev/null && " +
                    "minisign -S -s '" + root + "/theirs.key' -m '" + box.kitPath +
                    "' </dev/null >/dev/null")
                       .c_str()),
            0);
  Result r = RunThroughPipes(box, {"usecwd", "--console", "-S", "--target", root + "/theirs"},
                             nullptr, {"V8STP_TEST_POLICY_DIR=" + policy});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Signed with the trusted key "), std::string::npos) << r.out;
}
