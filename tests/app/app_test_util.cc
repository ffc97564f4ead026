/*
 * Builds a throwaway directory tree and points the process's HOME, TMPDIR, PATH and working
 * directory into it, so that child processes started meanwhile inherit them. Source files are
 * added first, then packed by running kittool through the shell. The environment and working
 * directory are process-wide, so overlapping sandboxes must be destroyed in reverse order of
 * creation.
 */
#include "tests/app/app_test_util.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string GetEnv(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

// Empty stands for unset, matching what GetEnv returns for a missing variable.
void RestoreEnv(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

// Makes one shell word of any text: a'b becomes 'a'\''b', closing the quotes around an escaped
// apostrophe.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

Sandbox::Sandbox() {
  home = root.path() + "/home";
  tmp = root.path() + "/tmp";
  src = root.path() + "/src";
  kitDir = root.path() + "/kit";
  bin = root.path() + "/bin";
  for (const std::string& d : {home, tmp, src, kitDir, bin}) mkdir(d.c_str(), 0755);
  kitPath = kitDir + "/tavikv8.efd";
  defaultTemplates = home + "/.tavikv8/Tavik/tavikv8/tmplts/";
  std::ofstream(bin + "/xdg-open")
      << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << root.path() << "/opened.txt'\necho noise >&2\n";
  // The temporary stream above has closed by now, so the script is complete before it becomes
  // executable.
  chmod((bin + "/xdg-open").c_str(), 0755);
  oldHome_ = GetEnv("HOME");
  oldTmp_ = GetEnv("TMPDIR");
  oldPath_ = GetEnv("PATH");
  char cwd[4096];
  oldCwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
  setenv("HOME", home.c_str(), 1);
  setenv("TMPDIR", tmp.c_str(), 1);
  setenv("PATH", (bin + ":" + oldPath_).c_str(), 1);
  if (chdir(kitDir.c_str()) != 0) abort();
}

Sandbox::~Sandbox() {
  // Runs before the member root is destroyed, so the process no longer stands inside the sandbox
  // then.
  if (chdir(oldCwd_.c_str()) != 0) perror("chdir");
  RestoreEnv("HOME", oldHome_);
  RestoreEnv("TMPDIR", oldTmp_);
  RestoreEnv("PATH", oldPath_);
}

void Sandbox::AddSourceFile(const std::string& relative, const std::string& content, long mtime) {
  std::string path = src + "/" + relative;
  std::string command = "mkdir -p " + Quote(path.substr(0, path.rfind('/')));
  if (system(command.c_str()) != 0) abort();
  std::ofstream(path, std::ios::binary) << content;
  // Access and modification time, set after the stream has closed because writing would change
  // them again.
  struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
  utimes(path.c_str(), times);
}

bool Sandbox::Pack(const std::string& kit, const std::vector<KitDescriptionArg>& descriptions) {
  std::string command = Quote(KITTOOL_PATH) + " pack " + Quote(src) + " -o " + Quote(kit);
  for (const KitDescriptionArg& d : descriptions) {
    command += " --describe " + Quote(d.language) + " " + Quote(d.product) + " " + Quote(d.vendor) +
               " " + Quote(d.documentPath);
  }
  // Drops standard output only; kittool's error messages stay visible.
  command += " >/dev/null";
  return system(command.c_str()) == 0;
}

std::string Sandbox::Opened() const { return ReadWholeFile(root.path() + "/opened.txt"); }

std::vector<std::string> Sandbox::NamesWithPrefix(const std::string& directory,
                                                  const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      // Matches at position 0 only; an empty prefix also lets "." and ".." through.
      if (std::string(entry->d_name).rfind(prefix, 0) == 0) names.push_back(entry->d_name);
    }
    closedir(dir);
  }
  return names;
}

// A missing file reads as empty text, so Opened() is "" until the recorder has run.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  // Does not follow links, so a dangling symbolic link counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

long ModificationTime(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}
