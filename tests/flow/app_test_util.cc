/*
 * Builds the throwaway surroundings of an installer test and reads back what a run did to them.
 * The Sandbox constructor makes the directories and the opener script first and redirects the
 * environment after that, so programs started later inherit the changed variables. A test then
 * adds source files, packs them, starts a run and compares the results. BackupGate and the worker
 * meet through two marker files under the sandbox root, named after the path in the environment
 * variable.
 */
#include "tests/flow/app_test_util.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/shell_quote.h"

Sandbox::Sandbox() {
  home = root.path() + "/home";
  tmp = root.path() + "/tmp";
  src = root.path() + "/src";
  kitDir = root.path() + "/kit";
  bin = root.path() + "/bin";
  for (const std::string& d : {home, tmp, src, kitDir, bin}) mkdir(d.c_str(), 0755);
  kitPath = kitDir + "/tavikv8.efd";
  defaultTemplates = home + "/.tavikv8/Tavik/tavikv8/tmplts/";
  // The shell's printf repeats its format for each argument, so each one gets its own line, and >>
  // keeps the lines of earlier calls.
  WriteBytes(
      bin + "/xdg-open",
      "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + root.path() + "/opened.txt'\necho noise >&2\n",
      0755);
  const char* path = getenv("PATH");
  homeVar_.emplace("HOME", home);
  tmpdirVar_.emplace("TMPDIR", tmp);
  pathVar_.emplace("PATH", bin + ":" + (path ? path : ""));
  cwd_.emplace(kitDir);
}

void Sandbox::AddSourceFile(const std::string& relative, const std::string& content, long mtime) {
  std::string path = src + "/" + relative;
  WriteBytes(path, content);
  // The time is set after the write, which would otherwise replace it with the present.
  struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
  utimes(path.c_str(), times);
}

bool Sandbox::Pack(const std::string& kit, const std::vector<KitDescriptionArg>& descriptions) {
  std::string command =
      ShellQuote(KITTOOL_PATH) + " pack " + ShellQuote(src) + " -o " + ShellQuote(kit);
  for (const KitDescriptionArg& d : descriptions) {
    command += " --describe " + ShellQuote(d.language) + " " + ShellQuote(d.product) + " " +
               ShellQuote(d.vendor) + " " + ShellQuote(d.documentPath);
  }
  command += " >/dev/null";
  return system(command.c_str()) == 0;
}

std::string Sandbox::Opened() const { return ReadBytes(root.path() + "/opened.txt"); }

std::string Sandbox::WaitForOpened(int seconds) const {
  // Twenty polls of 50 ms make a second, so the default of 30 allows 600 tries.
  for (int i = 0; i < seconds * 20 && Opened().empty(); ++i) usleep(50000);
  return Opened();
}

BackupGate::BackupGate(const Sandbox& box, const std::string& path)
    : waiting_(box.root.path() + "/gate.waiting"), open_(box.root.path() + "/gate.open") {
  WriteBytes(path, "older");
  // Earlier than 1600000000, the default time of AddSourceFile.
  struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  utimes(path.c_str(), old);
  // The waiting mark is the worker's lifeline too: once the gate is gone, a
  // run left behind by a failed test goes on instead of waiting.
  gateVar_.emplace("V8STP_TEST_BACKUP_GATE", box.root.path() + "/gate");
}

BackupGate::~BackupGate() {
  // Both marks go, so that the next gate in this sandbox does not find itself already reached or
  // open.
  unlink(waiting_.c_str());
  unlink(open_.c_str());
}

bool BackupGate::WaitUntilHeld(int seconds) const {
  for (int i = 0; i < seconds * 1000; ++i) {
    if (Exists(waiting_)) return true;
    usleep(1000);
  }
  return false;
}

bool BackupGate::Open() {
  bool held = WaitUntilHeld();
  // Written even when the wait ran out, so a worker that arrives late is not held.
  WriteBytes(open_, "");
  return held;
}

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

std::string Snapshot(const std::string& directory) {
  // The braces send all three listings through one sort, because find gives names in no fixed
  // order. If the directory cannot be entered, the result is empty.
  return Capture("cd '" + directory +
                 "' && { find . -type d -printf '%p %y %m\\n'; "
                 "find . ! -type d -printf '%p %y %m %s %T@\\n'; "
                 "find . -type f -exec md5sum {} +; } | sort");
}

long ModificationTime(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}
