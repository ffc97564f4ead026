// The built installer as a user runs it: HOME and TMPDIR in a sandbox, a kit
// packed by kittool beside the executable, the display driven with xdotool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "kit/container_format.h"
#include "kit/deflate_writer.h"
#include "kit/inflate.h"
#include "tests/app/timed_click.h"
#include "tests/flow/app_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/tmpfs_mount.h"
#include "tests/wizard/gui_test_util.h"

extern char** environ;

namespace {

// Every file under `directory`, with its size, one per line, sorted.
std::string Listing(const std::string& directory) {
  return Capture("cd '" + directory + "' && find . -printf '%p %s\\n' | sort");
}

// Waits up to 60 seconds until `path` holds more than 1 MiB but less than
// `fullSize` bytes: a copy under way.
bool WaitForPartialFile(const std::string& path, size_t fullSize) {
  for (int i = 0; i < 300000; ++i) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && st.st_size > (1 << 20) &&
        static_cast<size_t>(st.st_size) < fullSize) {
      return true;
    }
    usleep(200);
  }
  return false;
}

class SetupProcess {
 public:
  // Starts `executable` with `arguments`, HOME and TMPDIR from `box`, the
  // rest of the environment as this process has it; standard error goes to
  // `errorPath` when given.
  SetupProcess(const std::string& executable, const std::vector<std::string>& arguments,
               const Sandbox& box, const std::string& errorPath = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (strncmp(*e, "HOME=", 5) != 0 && strncmp(*e, "TMPDIR=", 7) != 0) env.push_back(*e);
    }
    env.push_back("HOME=" + box.home);
    env.push_back("TMPDIR=" + box.tmp);
    std::vector<std::string> args = {executable};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Only standard input, output and error, as from a desktop launcher:
    // what the test runner holds open is not the installer's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!errorPath.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~SetupProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // The exit status, or -1 when the process has not ended within the time.
  int Wait(int seconds = 60) {
    for (int i = 0; i < seconds * 50; ++i) {
      int status = 0;
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

struct Window {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The first visible window of the process, when `wizard` the 500 x 360 one,
// else any other; waits up to `seconds`.
bool FindWindow(pid_t pid, bool wizard, Window* found, int seconds = 30) {
  for (int i = 0; i < seconds * 10; ++i) {
    std::string ids =
        Capture("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
    size_t start = 0;
    while (start < ids.size()) {
      size_t end = ids.find('\n', start);
      std::string id = ids.substr(start, end - start);
      start = end == std::string::npos ? ids.size() : end + 1;
      if (id.empty()) continue;
      Window w{id};
      // xwininfo's absolute position holds under a window manager's frame too.
      std::string info = Capture("xwininfo -id " + id + " 2>/dev/null");
      auto field = [&](const char* name, int* value) {
        size_t at = info.find(name);
        return at != std::string::npos &&
               sscanf(info.c_str() + at + strlen(name), "%d", value) == 1;
      };
      if (!field("Absolute upper-left X:", &w.x) || !field("Absolute upper-left Y:", &w.y) ||
          !field("Width:", &w.width) || !field("Height:", &w.height)) {
        continue;
      }
      bool isWizard = w.width == 500 && w.height == 360;
      if (isWizard == wizard) {
        *found = w;
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Moves the wizard to the screen's bottom right corner, away from the
// centred windows of tests running beside this one.
void MoveAside(Window* w) {
  int width = 0, height = 0;
  sscanf(Capture("xdotool getdisplaygeometry").c_str(), "%d %d", &width, &height);
  w->x = width - w->width;
  w->y = height - w->height;
  Capture("xdotool windowmove --sync " + w->id + " " + std::to_string(w->x) + " " +
          std::to_string(w->y));
}

void Click(const Window& w, int x, int y) {
  Capture("xdotool windowraise " + w.id + " mousemove " + std::to_string(w.x + x) + " " +
          std::to_string(w.y + y) + " click 1");
}

void PressKey(const Window& w, const char* key) {
  // Sent to that window alone, whatever has the focus.
  Capture("xdotool key --window " + w.id + " " + key);
}

// Waits up to `seconds` until the process shows no window but the wizard:
// a box answered has gone, and keys sent to the wizard reach it again.
bool OnlyTheWizardLeft(pid_t pid, int seconds = 10) {
  Window other;
  for (int i = 0; i < seconds * 5; ++i) {
    if (!FindWindow(pid, /*wizard=*/false, &other, 1)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// An X display of its own with a real window manager (openbox) on it, for
// what behaves differently under one. Takes the first free display number
// after the current display's, as the test command's Xvfb range allows.
class ManagedDisplay {
 public:
  ManagedDisplay() {
    if (Capture("command -v openbox").empty()) {
      error = "openbox is not installed (scripts/install-deps.sh installs it)";
      return;
    }
    const char* current = getenv("DISPLAY");
    int first = 0;
    if (!current || sscanf(current, ":%d", &first) != 1) {
      error = "DISPLAY is not a local display number";
      return;
    }
    for (int n = first + 1; n <= first + 9 && name.empty(); ++n) {
      std::string id = std::to_string(n);
      if (Exists("/tmp/.X11-unix/X" + id) || Exists("/tmp/.X" + id + "-lock")) continue;
      name = ":" + id;
      xvfb_ = Spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    }
    if (name.empty()) {
      error = "no free display number after " + std::string(current);
      return;
    }
    if (!WaitFor("xdpyinfo -display " + name + " >/dev/null 2>&1 && echo up")) {
      error = "Xvfb did not start on " + name;
      return;
    }
    openbox_ = Spawn({"env", "DISPLAY=" + name, "openbox", "--sm-disable"});
    // The window manager announces itself on the root window.
    if (!WaitFor("xprop -display " + name +
                 " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id'")) {
      error = "openbox did not start on " + name;
      return;
    }
    ready = true;
  }
  ~ManagedDisplay() {
    for (pid_t pid : {openbox_, xvfb_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  ManagedDisplay(const ManagedDisplay&) = delete;
  ManagedDisplay& operator=(const ManagedDisplay&) = delete;

  // Ends the X server, as a crash or a logout does, under its clients.
  void KillServer() {
    if (xvfb_ <= 0) return;
    kill(xvfb_, SIGTERM);
    waitpid(xvfb_, nullptr, 0);
    xvfb_ = -1;
  }

  bool ready = false;
  std::string name, error;

 private:
  static pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  static bool WaitFor(const std::string& command) {
    for (int i = 0; i < 100; ++i) {
      if (!Capture(command).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  pid_t xvfb_ = -1, openbox_ = -1;
};

class SetupBinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // Holding a connection keeps an Xvfb without -noreset from restarting
    // while the installer connects.
    InitToolkitForTests();
    box.AddSourceFile("Bookkeeping/book.tpl", "book template v2\n", 1600000000);
    box.AddSourceFile("Bookkeeping/forms/invoice.xml", "<form/>\n", 1600000100);
    box.AddSourceFile("docs/d.htm", "<html/>\n", 1600000200);
    // An executable path far beyond 260 bytes: the kit is found beside it.
    exeDir = box.root.path();
    for (int i = 0; i < 6; ++i) exeDir += "/" + std::string(50, 'k' + i);
    ASSERT_EQ(system(("mkdir -p '" + exeDir + "'").c_str()), 0);
    exe = exeDir + "/setup";
    ASSERT_EQ(system(("cp '" SETUP_PATH "' '" + exe + "'").c_str()), 0);
    kit = exeDir + "/tavikv8.efd";
  }
  void PackKit() { ASSERT_TRUE(box.Pack(kit, {{"en", "P", "V", "docs\\d.htm"}})); }
  std::string Target(const std::string& relative) const { return box.defaultTemplates + relative; }
  std::string LauncherFile() const { return box.home + "/.Tavik/tavikestart/tavikestart.cfg"; }
  bool TempIsEmpty() const { return Capture("find '" + box.tmp + "' -mindepth 1").empty(); }
  // How a run of the packed kit into the default templates ended: undone,
  // the templates as `before` and the launcher file still `launcher`; or
  // installed and recorded after `launcher`. Either way no run state is left.
  void ExpectUndoneOrInstalled(bool undone, const std::string& before,
                               const std::string& launcher) {
    if (undone) {
      EXPECT_EQ(Snapshot(box.defaultTemplates), before);
      EXPECT_EQ(ReadBytes(LauncherFile()), launcher);
    } else {
      const std::string used = box.defaultTemplates.substr(0, box.defaultTemplates.size() - 1);
      EXPECT_EQ(ReadBytes(Target("Bookkeeping/book.tpl")), "book template v2\n");
      EXPECT_EQ(ReadBytes(Target("docs/d.htm")), "<html/>\n");
      EXPECT_EQ(ReadBytes(LauncherFile()),
                launcher + "ConfigurationTemplatesLocation=" + used + "\n");
    }
    EXPECT_TRUE(ListDirectory(box.defaultTemplates, ".v8stp").empty());
    EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
  }

  Sandbox box;
  std::string exeDir, exe, kit;
};

TEST_F(SetupBinaryTest, SilentInstallReplacesOlderFilesAndLeavesNoTemporaryFiles) {
  PackKit();
  // An older copy is replaced; a newer one is left alone.
  ASSERT_EQ(system(("mkdir -p '" + Target("Bookkeeping/forms") + "'").c_str()), 0);
  std::ofstream(Target("Bookkeeping/book.tpl")) << "old";
  ASSERT_EQ(system(("touch -d 2001-01-01 '" + Target("Bookkeeping/book.tpl") + "'").c_str()), 0);
  std::ofstream(Target("Bookkeeping/forms/invoice.xml")) << "mine, newer";
  SetupProcess setup(exe, {"-S"}, box);
  ASSERT_EQ(setup.Wait(), 0);
  EXPECT_EQ(ReadBytes(Target("Bookkeeping/book.tpl")), "book template v2\n");
  EXPECT_EQ(ModificationTime(Target("Bookkeeping/book.tpl")), 1600000000);
  EXPECT_EQ(ReadBytes(Target("Bookkeeping/forms/invoice.xml")), "mine, newer");
  EXPECT_EQ(ReadBytes(Target("docs/d.htm")), "<html/>\n");
  EXPECT_EQ(ModificationTime(Target("docs/d.htm")), 1600000200);
  std::string used = box.defaultTemplates.substr(0, box.defaultTemplates.size() - 1);
  EXPECT_EQ(ReadBytes(LauncherFile()), "ConfigurationTemplatesLocation=" + used + "\n");
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);  // no "edf" file, no backup area
  EXPECT_EQ(box.Opened(), "");
}

TEST_F(SetupBinaryTest, PreparationFailuresShowABoxAndChangeNothing) {
  std::optional<TmpfsMount> smallTmp;  // over box.tmp, for one case
  struct Case {
    const char* name;
    std::function<bool()> make;  // false: skip this case
  } cases[] = {
      {"missing kit", [] { return true; }},
      {"damaged kit",
       [&] {
         std::ofstream(kit) << std::string(5000, 'x');
         return true;
       }},
      {"too small TMPDIR",
       [&] {
         PackKit();
         std::string noise;
         unsigned x = 7;
         for (int i = 0; i < 60000; ++i) noise += char((x = x * 1103515245 + 12345) >> 16);
         box.AddSourceFile("noise.bin", noise);
         PackKit();
         smallTmp.emplace(box.tmp, "size=64k");
         return smallTmp->mounted();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(kit.c_str());
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.name << ": cannot mount a tmpfs here\n";
      continue;
    }
    std::string home = Listing(box.home);
    SetupProcess setup(exe, {}, box);
    Window box_;
    ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &box_));
    EXPECT_TRUE(setup.Running());  // waits for the answer
    PressKey(box_, "Escape");
    EXPECT_EQ(setup.Wait(), 0);
    EXPECT_EQ(Listing(box.home), home);
    EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
    smallTmp.reset();
  }
}

TEST_F(SetupBinaryTest, ClickedThroughFromWelcomeToFinish) {
  PackKit();
  // The stand-in opener also lists the descriptors it inherited: those of
  // the ls it becomes, apart from the one ls reads the list through.
  WriteBytes(box.bin + "/xdg-open",
             "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + box.root.path() +
                 "/opened.txt'\nexec ls -l /proc/self/fd > '" + box.root.path() + "/fds.txt'\n",
             0755);
  SetupProcess setup(exe, {}, box);
  Window w;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
  MoveAside(&w);
  Click(w, 350, 335);  // Next: the directory page
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(Exists(Target("")));
  Click(w, 350, 335);  // Next: the copy into the proposed directory
  for (int i = 0; i < 300 && !Exists(LauncherFile()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(Exists(LauncherFile()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Click(w, 350, 335);  // Finish, with the description box ticked
  ASSERT_EQ(setup.Wait(30), 0);
  EXPECT_EQ(ReadBytes(Target("Bookkeeping/book.tpl")), "book template v2\n");
  EXPECT_EQ(box.WaitForOpened(), Target("docs/d.htm") + "\n");
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
  // Only standard input, output and error: no kit, container or connection.
  std::string fds;
  for (int i = 0; i < 300 && (fds = ReadBytes(box.root.path() + "/fds.txt")).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string inherited;
  size_t start = 0;
  while (start < fds.size()) {
    size_t end = fds.find('\n', start);
    std::string line = fds.substr(start, end - start);
    start = end == std::string::npos ? fds.size() : end + 1;
    size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos || line.compare(arrow + 4, 6, "/proc/") == 0) {
      continue;
    }
    size_t number = line.rfind(' ', arrow - 1);
    inherited += line.substr(number + 1, arrow - number - 1) + " ";
  }
  EXPECT_EQ(inherited, "0 1 2 ") << fds;
}

TEST_F(SetupBinaryTest, TerminationSignalWaitsForTheRunningCopy) {
  // A large entry keeps the run busy long enough to be signalled inside it.
  const size_t bigSize = size_t{192} << 20;
  box.AddSourceFile("docs/zbig.bin", std::string(bigSize, 'z'), 1600000300);
  PackKit();
  std::string big = Target("docs/zbig.bin");
  SetupProcess setup(exe, {"-S"}, box);
  ASSERT_TRUE(WaitForPartialFile(big, bigSize));
  kill(setup.pid(), SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(setup.Running());
  EXPECT_EQ(setup.Wait(), 0);
  struct stat st;
  EXPECT_TRUE(stat(big.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) == bigSize);
  EXPECT_EQ(ReadBytes(Target("docs/d.htm")), "<html/>\n");
  EXPECT_TRUE(Exists(LauncherFile()));
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
  Window w;

  // Outside a run a signal ends the program, which removes its container.
  SetupProcess again(exe, {}, box);
  ASSERT_TRUE(FindWindow(again.pid(), /*wizard=*/true, &w));
  kill(again.pid(), SIGTERM);
  EXPECT_EQ(again.Wait(), 0);
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
}

// UTF-16LE bytes of UTF-8 text, with the mark in front.
std::string Utf16LeFile(const std::string& utf8) {
  return "\xFF\xFE" + Utf16LeBytes(Utf8ToUtf16(utf8));
}

// Rewrites the kit at `kit` with the UTF-16LE text `from` in its container
// turned into `to` of the same length: a name kittool would never write.
bool PatchKitText(const std::string& kit, const std::u16string& from, const std::u16string& to) {
  std::string unpacked = kit + ".unpacked";
  if (InflateKitFile(FromMultibyte(kit), FromMultibyte(unpacked)) != 0) return false;
  std::string bytes = ReadBytes(unpacked);
  unlink(unpacked.c_str());
  size_t at = bytes.find(Utf16LeBytes(from));
  bool found = from.size() == to.size() && at != std::string::npos;
  if (found) bytes.replace(at, 2 * from.size(), Utf16LeBytes(to));
  if (!found) return false;
  WriteBytes(kit, RawDeflate(bytes));
  // The checksum kittool wrote is the old kit's.
  unlink((kit + ".sha256").c_str());
  return true;
}

// In the C locale every non-ASCII character once became "?": two entries
// installed as one file, and a UTF-16 launcher file lost one of two keys.
TEST_F(SetupBinaryTest, CLocaleKeepsEveryNameAndEveryLauncherKey) {
  box.AddSourceFile("шаблон/файл.cfg", "one\n", 1600000300);
  box.AddSourceFile("шаблон/тест.cfg", "two\n", 1600000400);
  PackKit();
  WriteBytes(LauncherFile(), Utf16LeFile("Ключ=1\nЗнак=2\n"));
  EnvScope lcAll("LC_ALL", "C");
  SetupProcess setup(exe, {"-S"}, box);
  ASSERT_EQ(setup.Wait(), 0);
  EXPECT_EQ(ReadBytes(Target("шаблон/файл.cfg")), "one\n");
  EXPECT_EQ(ReadBytes(Target("шаблон/тест.cfg")), "two\n");
  std::string used = box.defaultTemplates.substr(0, box.defaultTemplates.size() - 1);
  EXPECT_EQ(ReadBytes(LauncherFile()),
            Utf16LeFile("Ключ=1\nЗнак=2\nConfigurationTemplatesLocation=" + used + "\n"));
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
}

// No locale can write the name: the kit is damaged, and refused before the
// wizard, not sent to a run that would advise another locale.
TEST_F(SetupBinaryTest, ANameNoLocaleCanWriteIsADamagedKitBeforeTheWizard) {
  box.AddSourceFile("bad_name.cfg", "bad\n");
  PackKit();
  // A lone surrogate in place of "_": no encoding holds it.
  ASSERT_TRUE(PatchKitText(kit, u"bad_name", u"bad\xD800name"));
  unlink((kit + ".sha256").c_str());
  EnvScope lcAll("LC_ALL", "C");
  SetupProcess setup(exe, {"-S"}, box);
  Window box_;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &box_));
  EXPECT_TRUE(setup.Running());  // waits for the answer
  PressKey(box_, "Return");
  EXPECT_EQ(setup.Wait(), 0);
  EXPECT_FALSE(Exists(Target("")));
  EXPECT_FALSE(Exists(LauncherFile()));
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
}

// Without a display the installer says so in one line, in the interface
// language, and installs on the console instead.
TEST_F(SetupBinaryTest, WithoutADisplayOneLineInTheLanguageThenTheConsole) {
  PackKit();
  struct Case {
    std::vector<std::string> arguments;
    const char* language;
  } cases[] = {{{"-S"}, "en"}, {{"-S", "-Lka"}, "ka"}, {{"/s", "-Lde"}, "de"}};
  EnvScope noDisplay("DISPLAY", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::string errors = box.root.path() + "/errors.txt";
    SetupProcess setup(exe, c.arguments, box, errors);
    EXPECT_EQ(setup.Wait(), 0);
    SetCurrentLanguage(FindLanguage(c.language));
    std::string expected = Utf16ToUtf8(GetMessage("IDS_CONSOLE_NODISPLAY"));
    SetCurrentLanguage(FindLanguage("en"));
    EXPECT_EQ(ReadBytes(errors).substr(0, expected.size() + 1), expected + "\n");
    EXPECT_TRUE(Exists(Target(""))) << "the console installed nothing";
    EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
  }
}

// Under a real window manager: the folder chooser is up when the signal
// comes; the program still ends at once, quietly, having installed nothing.
TEST_F(SetupBinaryTest, TerminationSignalWithTheFolderChooserOpenEndsTheProgram) {
  PackKit();
  ManagedDisplay display;
  if (!display.ready) GTEST_SKIP() << display.error;
  EnvScope useIt("DISPLAY", display.name);
  // The chooser's recent-files list lives there in every desktop home; the
  // toolkit warns when it cannot write it.
  ASSERT_EQ(system(("mkdir -p '" + box.home + "/.local/share'").c_str()), 0);
  std::string home = Listing(box.home);
  std::string errors = box.root.path() + "/errors.txt";
  SetupProcess setup(exe, {}, box, errors);
  Window w;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
  Click(w, 350, 335);  // Next: the directory page
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Click(w, 475, 290);  // "...": the folder chooser
  Window chooser;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &chooser, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(setup.pid(), SIGTERM);
  EXPECT_EQ(setup.Wait(5), 0);
  std::string said = ReadBytes(errors);
  EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
  EXPECT_EQ(said.find("CRITICAL"), std::string::npos) << said;
  EXPECT_FALSE(Exists(Target("")));
  EXPECT_FALSE(Exists(LauncherFile()));
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
}

// Two clicks on Next within the double-click time: the first shows the
// directory page, the second must not start the copy from a page the user
// never saw; a later click on Next does. The same two clicks further apart
// than that time are two clicks, and the second starts the copy. The clicks
// carry display times the test chose, so that the rule is judged on them and
// not on how far apart a loaded machine happened to deliver real clicks.
TEST_F(SetupBinaryTest, DoubleClickOnNextStopsAtTheDirectoryPage) {
  PackKit();
  gint doubleClickTime = 0;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickTime, nullptr);
  ASSERT_GT(doubleClickTime, 0);
  struct Case {
    const char* name;
    uint32_t gap;  // milliseconds between the two clicks' display times
    bool copies;   // whether the second click starts the copy
  } cases[] = {
      {"double click", static_cast<uint32_t>(doubleClickTime) / 3, false},
      {"two clicks", static_cast<uint32_t>(doubleClickTime) * 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(system(("rm -rf '" + box.defaultTemplates + "' '" + LauncherFile() + "'").c_str()),
              0);
    SetupProcess setup(exe, {}, box);
    Window w;
    ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
    MoveAside(&w);
    // A button takes a click only while the pointer is in it; the display
    // reports the pointer there once it has handled the move.
    std::string x = std::to_string(w.x + 350), y = std::to_string(w.y + 335);
    Capture("xdotool windowraise " + w.id + " mousemove " + x + " " + y);
    std::string there = "x:" + x + " y:" + y + " ";
    for (int i = 0; i < 100 && Capture("xdotool getmouselocation").find(there) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    uint32_t first = DisplayTime();
    ASSERT_NE(first, 0u);
    unsigned long id = std::stoul(w.id);
    ASSERT_TRUE(SendClickAt(id, 350, 335, w.x + 350, w.y + 335, first));
    ASSERT_TRUE(SendClickAt(id, 350, 335, w.x + 350, w.y + 335, first + c.gap));
    if (c.copies) {
      for (int i = 0; i < 300 && !Exists(LauncherFile()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ASSERT_TRUE(Exists(LauncherFile()));
    } else {
      // Once the question is up, both clicks have been handled: a copy they
      // started would be making the template directory by now.
      PressKey(w, "Escape");
      Window question;
      ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &question, 30));
      PressKey(question, "Escape");  // No: the wizard stays
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_TRUE(setup.Running());
      EXPECT_FALSE(Exists(Target("")));
      EXPECT_FALSE(Exists(LauncherFile()));
      Click(w, 350, 335);  // Next, on a page that has been on screen: the copy
      for (int i = 0; i < 300 && !Exists(LauncherFile()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ASSERT_TRUE(Exists(LauncherFile()));
    }
    EXPECT_EQ(ReadBytes(Target("Bookkeeping/book.tpl")), "book template v2\n");
    kill(setup.pid(), SIGTERM);
    EXPECT_EQ(setup.Wait(30), 0);
  }
}

// Under a real window manager the question is kept above the wizard and
// centred on it, wherever the wizard stands.
TEST_F(SetupBinaryTest, BoxesAreTransientForTheWizardAndCentredOnIt) {
  PackKit();
  ManagedDisplay display;
  if (!display.ready) GTEST_SKIP() << display.error;
  EnvScope useIt("DISPLAY", display.name);
  SetupProcess setup(exe, {}, box);
  Window w;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
  Capture("xdotool windowmove --sync " + w.id + " 40 60");
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
  PressKey(w, "Escape");  // the question whether to cancel
  Window question;
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &question, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &question, 10));
  unsigned long owner = 0;
  std::string transient = Capture("xprop -id " + question.id + " WM_TRANSIENT_FOR");
  size_t hash = transient.find("# ");
  ASSERT_NE(hash, std::string::npos) << transient;
  owner = std::stoul(transient.substr(hash + 2), nullptr, 16);
  EXPECT_EQ(owner, std::stoul(w.id)) << transient;
  int dx = (question.x + question.width / 2) - (w.x + w.width / 2);
  int dy = (question.y + question.height / 2) - (w.y + w.height / 2);
  EXPECT_LE(std::abs(dx), 20) << question.x << "," << question.y << " on " << w.x << "," << w.y;
  EXPECT_LE(std::abs(dy), 40) << question.x << "," << question.y << " on " << w.x << "," << w.y;
  kill(setup.pid(), SIGTERM);
  EXPECT_EQ(setup.Wait(10), 0);
}

// Under a real window manager, during a copy held at its first backup (an
// older template and the worker's backup gate): Cancel, Escape and Alt+F4
// each ask whether to stop. No: the copy goes on and is recorded. Yes: the
// run is undone, the template directory and the launcher file are as they
// were, and the final page closes the way the stop was asked, with the
// program's usual status.
TEST_F(SetupBinaryTest, StopDuringTheCopyAsksAndYesUndoesTheRun) {
  PackKit();
  ManagedDisplay display;
  if (!display.ready) GTEST_SKIP() << display.error;
  EnvScope useIt("DISPLAY", display.name);
  // A setting of the launcher's own, which a recording keeps.
  const std::string launcher = "OtherSetting=1\n";
  struct Case {
    const char* trigger;  // Cancel, Escape or alt+F4
    bool yes;
  } cases[] = {{"Cancel", true},  {"Cancel", false}, {"Escape", true},
               {"Escape", false}, {"alt+F4", true},  {"alt+F4", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + (c.yes ? " Yes" : " No"));
    ASSERT_EQ(system(("rm -rf '" + box.defaultTemplates + "'").c_str()), 0);
    WriteBytes(LauncherFile(), launcher);
    BackupGate gate(box, Target("Bookkeeping/book.tpl"));
    const std::string before = Snapshot(box.defaultTemplates);
    SetupProcess setup(exe, {}, box);
    Window w;
    ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
    auto press = [&](const std::string& trigger) {
      if (trigger == "Cancel") {
        Click(w, 450, 335);
      } else if (trigger == "Finish") {
        Click(w, 350, 335);
      } else if (trigger == "Escape") {
        PressKey(w, "Escape");
      } else {
        // Through the window manager's own binding, to the active window.
        Capture("xdotool windowactivate --sync " + w.id + " key " + trigger);
      }
    };
    press("Finish");  // Next: the directory page
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press("Finish");  // Next: the copy, held at its first backup
    ASSERT_TRUE(gate.WaitUntilHeld(30));
    press(c.trigger);
    Window question;
    ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &question, 10));
    PressKey(question, c.yes ? "alt+y" : "alt+n");
    ASSERT_TRUE(OnlyTheWizardLeft(setup.pid()));
    EXPECT_TRUE(gate.Open());
    if (!c.yes) {
      for (int i = 0; i < 300 && ReadBytes(LauncherFile()) == launcher; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    // The final page comes once the run has ended: pressed until it closes.
    // Before that, Finish is not there to press, and Escape and Alt+F4 find
    // the stop already asked for or the question answered.
    const std::string close = c.yes && std::string(c.trigger) != "Cancel" ? c.trigger : "Finish";
    int status = -1;
    for (int i = 0; i < 60 && status == -1; ++i) {
      press(close);
      status = setup.Wait(1);
    }
    EXPECT_EQ(status, 0);
    ExpectUndoneOrInstalled(c.yes, before, launcher);
  }
}

// The display goes in the middle of a copy (its X server ends): the run is
// not cut short. Unstopped, it installs and is recorded, and the program
// exits with 0; stopped before, it is undone and the program exits with 1.
// Either way nothing is left for the next start to repair.
TEST_F(SetupBinaryTest, DisplayLostDuringTheCopyLetsTheRunEndWhole) {
  PackKit();
  // A setting of the launcher's own, which a recording keeps.
  const std::string launcher = "OtherSetting=1\n";
  for (bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "after Yes to the stop" : "unstopped");
    ManagedDisplay display;
    if (!display.ready) GTEST_SKIP() << display.error;
    EnvScope useIt("DISPLAY", display.name);
    ASSERT_EQ(system(("rm -rf '" + box.defaultTemplates + "'").c_str()), 0);
    WriteBytes(LauncherFile(), launcher);
    BackupGate gate(box, Target("Bookkeeping/book.tpl"));
    const std::string before = Snapshot(box.defaultTemplates);
    SetupProcess setup(exe, {}, box, box.root.path() + "/errors.txt");
    Window w;
    ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/true, &w));
    Click(w, 350, 335);  // Next: the directory page
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Click(w, 350, 335);  // Next: the copy, held at its first backup
    ASSERT_TRUE(gate.WaitUntilHeld(30));
    if (stopped) {
      PressKey(w, "Escape");
      Window question;
      ASSERT_TRUE(FindWindow(setup.pid(), /*wizard=*/false, &question, 10));
      PressKey(question, "alt+y");
      ASSERT_TRUE(OnlyTheWizardLeft(setup.pid()));
    }
    display.KillServer();
    // The run stays held a moment, so that the installer finds the display
    // gone in the middle of it; a gate opened sooner would leave the test
    // passing but proving less, never failing it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(gate.Open());
    EXPECT_EQ(setup.Wait(), stopped ? 1 : 0) << ReadBytes(box.root.path() + "/errors.txt");
    ExpectUndoneOrInstalled(stopped, before, launcher);
  }
}

// The installer killed in the middle of an upgrade (after a backup, inside a
// large entry's copy) and started again without a kit: before it says the kit
// is missing, it has put the template directory back as it was and told so,
// and nothing of the run is left in the temporary directory.
TEST_F(SetupBinaryTest, AKilledUpgradeIsRepairedByTheNextStartWithoutAKit) {
  const size_t bigSize = size_t{192} << 20;
  box.AddSourceFile("Bookkeeping/zbig.bin", std::string(bigSize, 'z'), 1600000300);
  PackKit();
  ASSERT_EQ(system(("mkdir -p '" + Target("Bookkeeping/forms") + "'").c_str()), 0);
  WriteBytes(Target("Bookkeeping/book.tpl"), "old book", 0640);
  WriteBytes(Target("Bookkeeping/zbig.bin"), "old big", 0600);
  WriteBytes(Target("Bookkeeping/forms/invoice.xml"), "mine, newer");
  WriteBytes(Target("notes.txt"), "not in the kit");
  ASSERT_EQ(system(("touch -d 2001-01-01 '" + Target("Bookkeeping/book.tpl") + "' '" +
                    Target("Bookkeeping/zbig.bin") + "'")
                       .c_str()),
            0);
  std::string before = Snapshot(box.defaultTemplates);

  {
    SetupProcess setup(exe, {"-S"}, box);
    ASSERT_TRUE(WaitForPartialFile(Target("Bookkeeping/zbig.bin"), bigSize));
    kill(setup.pid(), SIGKILL);
    EXPECT_EQ(setup.Wait(), 128 + SIGKILL);
  }
  EXPECT_NE(Snapshot(box.defaultTemplates), before);
  EXPECT_FALSE(TempIsEmpty());

  ASSERT_EQ(unlink(kit.c_str()), 0);
  SetupProcess again(exe, {}, box);
  Window repaired;
  ASSERT_TRUE(FindWindow(again.pid(), /*wizard=*/false, &repaired));
  // The repair is done before its box is up.
  EXPECT_EQ(Snapshot(box.defaultTemplates), before);
  PressKey(repaired, "Escape");
  // Then the missing kit.
  Window missing;
  for (int i = 0;
       i < 100 && (!FindWindow(again.pid(), false, &missing) || missing.id == repaired.id); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(missing.id, repaired.id);
  EXPECT_TRUE(again.Running());
  PressKey(missing, "Escape");
  EXPECT_EQ(again.Wait(), 0);
  EXPECT_EQ(Snapshot(box.defaultTemplates), before);
  EXPECT_TRUE(TempIsEmpty()) << Listing(box.tmp);
}

}  // namespace
