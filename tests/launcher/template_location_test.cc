/*
 * Follows a template directory from the launcher's configuration files to the proposal and back
 * into those files. Tests write launcher files below a private home, call ProposeTemplateDirectory
 * and then, where the write-back matters, RecordTemplateDirectory on the same TemplateSettings,
 * and compare the proposal and the file bytes. Others check the steps in between by themselves:
 * the paths built on HOME, the merged list of locations, the clean-up of a location and the
 * writability probe, which must leave no trace. HOME, TMPDIR and the working directory are
 * process-wide, so the fixture sets them before a test and puts them back after it.
 */
#include "launcher/template_location.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

using List = std::vector<std::u16string>;

std::u16string U16(const std::string& text) { return FromMultibyte(text); }
std::string Bytes(const std::u16string& text) { return ToMultibyte(text); }

// Replaces each "$NAME" of `text` by its value.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& vars) {
  for (const auto& [name, value] : vars) {
    // The search goes on behind the inserted value, so a value that contains its own placeholder
    // is not expanded again. With L as /h, x=$L matches at 2, two characters are replaced, and the
    // next search starts at 4. Values do get searched for the names that come later in the list.
    for (size_t at = 0; (at = text.find("$" + name, at)) != std::string::npos; at += value.size()) {
      text.replace(at, name.size() + 1, value);
    }
  }
  return text;
}

// The file's bytes; nullopt when nothing exists there.
std::optional<std::string> Contents(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return ReadBytes(path);
}

// Files whose name starts with "Tavik" anywhere below `root`: left-over probes.
int ProbeFilesBelow(const std::string& root) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The match is case-sensitive, so the launcher's own tavikestart.cfg is not counted, and
    // directories are left out by the file type.
    if (entry.is_regular_file() && entry.path().filename().string().starts_with("Tavik")) ++count;
  }
  return count;
}

// Every test runs with HOME, TMPDIR and the working directory inside its own
// temporary directory, so the real home is never read or written.
class TemplateLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(locale_.ok());
    ASSERT_FALSE(dir_.path().empty());
    root_ = dir_.path();
    std::filesystem::create_directories(root_ + "/tmp");
    // The scope can only start here because its value depends on root_, hence the optional member.
    // The temporary directory itself was already made under the original TMPDIR.
    tmpdir_.emplace("TMPDIR", root_ + "/tmp");
    savedCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    UseHome("home dir");
  }
  // The process must leave the temporary directory before dir_ is destroyed. Otherwise it would
  // stand in a removed directory, and current_path() in the next SetUp would throw.
  void TearDown() override { std::filesystem::current_path(savedCwd_); }

  // Points HOME at a fresh directory `name` under the test's directory.
  void UseHome(const std::string& name) {
    home_ = root_ + "/" + name;
    std::filesystem::create_directories(home_);
    // The old scope has to put the original HOME back before the new one saves the value it will
    // restore; otherwise an earlier test home could outlive the test.
    homeVar_.reset();
    homeVar_.emplace("HOME", home_);
    ASSERT_EQ(HomeDirectory(), U16(home_));
  }

  std::string Launcher() const { return Bytes(LauncherFilePath()); }
  std::string Alternate() const { return Bytes(AlternateLauncherFilePath()); }
  std::string Platform() const { return Bytes(PlatformLauncherFilePath()); }

  LocaleScope locale_{"C.UTF-8"};
  // Members are destroyed in reverse order, so the environment variables declared below are
  // restored before the directory they point into is removed.
  TempDir dir_;
  std::string root_;
  std::string home_;
  std::optional<EnvScope> tmpdir_;
  std::optional<EnvScope> homeVar_;
  std::filesystem::path savedCwd_;
};

TEST_F(TemplateLocationTest, PathsAreBuiltOnTheHomeDirectory) {
  struct Row {
    const char* home;
    std::u16string launcher, alternate, platform, defaultDirectory;
  };
  // The paths are compared as text and need not exist, so the doubled slash in the platform path
  // is part of the expected result.
  const Row rows[] = {
      {"/home/u", u"/home/u/.Tavik/tavikestart/tavikestart.cfg",
       u"/home/u/.Tavik/tavikestartt/tavikestart.cfg",
       u"/home/u/.tavikv8//.Tavik/tavikestart/tavikestart.cfg",
       u"/home/u/.tavikv8/Tavik/tavikv8/tmplts/"},
      // "~" does not expand: every path starts at "/".
      {"", u"/.Tavik/tavikestart/tavikestart.cfg", u"/.Tavik/tavikestartt/tavikestart.cfg",
       u"/.tavikv8//.Tavik/tavikestart/tavikestart.cfg", u"/.tavikv8/Tavik/tavikv8/tmplts/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.home);
    EnvScope home("HOME", row.home);
    EXPECT_EQ(HomeDirectory(), U16(row.home));
    EXPECT_EQ(LauncherFilePath(), row.launcher);
    EXPECT_EQ(AlternateLauncherFilePath(), row.alternate);
    EXPECT_EQ(PlatformLauncherFilePath(), row.platform);
    EXPECT_EQ(DefaultTemplateDirectory(), row.defaultDirectory);
  }
}

TEST_F(TemplateLocationTest, WriteBackGoesToTheFilesThatTheProposalFound) {
  struct Row {
    const char* what;
    const char* launcher;   // contents, or null for no file
    const char* alternate;  // contents, or null for no file
    const char* proposal;
    const char* launcherAfter;
    const char* alternateAfter;
  };
  // $L and $A stand for the locations in the launcher and alternate files, $U for the used
  // directory and $D for the default; a null result means the file must not exist. The used
  // directory goes in front of the list. With both files present, the alternate receives the
  // launcher's list, so $A is gone from it. An alternate with locations is the only file written,
  // while one without them leads to the default and to a new launcher file as well.
  const Row rows[] = {
      {"launcher file only", "ConfigurationTemplatesLocation=$L\nDefaultVersion=8.3\n", nullptr,
       "$L",
       "ConfigurationTemplatesLocation=$U\nConfigurationTemplatesLocation=$L\n"
       "DefaultVersion=8.3\n",
       nullptr},
      {"both files", "ConfigurationTemplatesLocation=$L\n", "ConfigurationTemplatesLocation=$A\n",
       "$L", "ConfigurationTemplatesLocation=$U\nConfigurationTemplatesLocation=$L\n",
       "ConfigurationTemplatesLocation=$U\nConfigurationTemplatesLocation=$L\n"},
      {"alternate with locations", nullptr, "ConfigurationTemplatesLocation=$A\n", "$A", nullptr,
       "ConfigurationTemplatesLocation=$U\nConfigurationTemplatesLocation=$A\n"},
      {"alternate without locations", nullptr, "InstalledLocation=/opt\n", "$D",
       "ConfigurationTemplatesLocation=$U\n",
       "InstalledLocation=/opt\nConfigurationTemplatesLocation=$U\n"},
      {"no file", nullptr, nullptr, "$D", "ConfigurationTemplatesLocation=$U\n", nullptr},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a new home, so files written for one row cannot be found by the next. The
    // values below are built from home_ and must come after this call.
    UseHome("home" + std::to_string(++n));
    std::vector<std::pair<std::string, std::string>> vars = {
        {"L", home_ + "/launcher-templates"},
        {"A", home_ + "/alternate-templates"},
        {"U", home_ + "/used"},
        {"D", Bytes(DefaultTemplateDirectory())}};
    std::filesystem::create_directories(home_ + "/launcher-templates");
    std::filesystem::create_directories(home_ + "/alternate-templates");
    if (row.launcher) WriteBytes(Launcher(), Fill(row.launcher, vars));
    if (row.alternate) WriteBytes(Alternate(), Fill(row.alternate, vars));

    TemplateSettings settings;
    settings.ProposeTemplateDirectory();
    EXPECT_EQ(Bytes(settings.templateDirectory), Fill(row.proposal, vars));
    EXPECT_EQ(ProbeFilesBelow(root_), 0);
    // The directory is passed with a trailing slash, but the expected lines end in $U without one:
    // the slash is dropped on writing.
    EXPECT_TRUE(settings.RecordTemplateDirectory(U16(home_ + "/used/")));

    auto expected = [&vars](const char* text) {
      return text ? std::optional<std::string>(Fill(text, vars)) : std::nullopt;
    };
    EXPECT_EQ(Contents(Launcher()), expected(row.launcherAfter));
    EXPECT_EQ(Contents(Alternate()), expected(row.alternateAfter));
  }
}

TEST_F(TemplateLocationTest, LocationsAreGatheredFromBothFilesWithoutRepeats) {
  WriteBytes(Launcher(),
             "ConfigurationTemplatesLocation=C:\\tmpl\\\nConfigurationTemplatesLocation=c:/TMPL\n");
  WriteBytes(Platform(),
             "ConfigurationTemplatesLocation=C:/Tmpl\nConfigurationTemplatesLocation=D:\\x\n");
  // After backslashes become slashes, C:/tmpl/, c:/TMPL and C:/Tmpl differ only in case and the
  // last slash, so they count as one location. The first spelling stays, and the platform file
  // adds only D:/x.
  EXPECT_EQ(ReadTemplateLocations(false), (List{u"C:/tmpl/", u"D:/x"}));
}

TEST_F(TemplateLocationTest, UsedDirectoryReplacesItsOlderSpelling) {
  std::string older = home_ + "/Templates/";
  std::filesystem::create_directories(older);
  WriteBytes(Launcher(), "ConfigurationTemplatesLocation=" + older +
                             "\nConfigurationTemplatesLocation=/other\n");
  WriteBytes(Platform(), "ConfigurationTemplatesLocation=/from/platform\n");
  TemplateSettings settings;
  settings.ProposeTemplateDirectory();
  EXPECT_EQ(settings.templateDirectory, U16(older));

  ASSERT_TRUE(settings.RecordTemplateDirectory(U16(home_ + "/TEMPLATES/")));
  // TEMPLATES matches the older Templates without regard to case, so the old entry goes and the
  // new spelling takes the first place. The location gathered from the platform file is now
  // written to the launcher file too.
  EXPECT_EQ(ReadBytes(Launcher()), "ConfigurationTemplatesLocation=" + home_ +
                                       "/TEMPLATES\nConfigurationTemplatesLocation=/other\n"
                                       "ConfigurationTemplatesLocation=/from/platform\n");
}

TEST_F(TemplateLocationTest, CleanTemplateDirectory) {
  const std::pair<std::u16string, std::u16string> rows[] = {
      {u"http://host/t", u""},
      {u"/a/https://b", u""},
      {u"ftp://host/t", u""},
      {u"HTTP://host/t", u"HTTP://host/t"},  // matching is case-sensitive
      {u"file:///home/u/t", u"/home/u/t"},
      {u"file://a/file://b", u"a/file://b"},  // the first occurrence only
      {u"C:\\t\\x\\", u"C:/t/x/"},
      {u"/t\r\n/x\n\r", u"/t/x"},
      {u"", u""},
  };
  for (const auto& [input, output] : rows) {
    EXPECT_EQ(CleanTemplateDirectory(input), output) << Bytes(input);
  }
}

TEST_F(TemplateLocationTest, ProposalIsTheCleanedLocation) {
  struct Row {
    std::string location;
    std::string made;  // the directory that exists
    std::string proposal;
  };
  const Row rows[] = {
      // Probed as a relative path, it passes in the working directory.
      {"file://" + home_ + "/t", home_ + "/t", home_ + "/t"},
      // Emptied by the clean-up, and not replaced by the default.
      {home_ + "/http://x", home_ + "/http:/x", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    std::filesystem::create_directories(row.made);
    WriteBytes(Launcher(), "ConfigurationTemplatesLocation=" + row.location + "\n");
    TemplateSettings settings;
    settings.ProposeTemplateDirectory();
    EXPECT_EQ(Bytes(settings.templateDirectory), row.proposal);
  }
}

TEST_F(TemplateLocationTest, DirectoryWritability) {
  std::filesystem::create_directories(root_ + "/exists");
  WriteBytes(root_ + "/file", "x");
  struct Row {
    std::string directory;
    bool writable;
  };
  // A missing path passes only if its nearest existing ancestor is a directory that takes files.
  // For /file/sub that ancestor is a regular file, so it fails. A name of 300 characters is
  // refused although its parent is writable, and so is an empty path.
  const Row rows[] = {
      {root_ + "/exists", true},
      {root_ + "/exists/", true},
      {root_ + "/missing/deeper/", true},  // its nearest ancestor takes the probe
      {root_ + "/file", false},
      {root_ + "/file/sub", false},
      {root_ + "/exists/" + std::string(300, 'n'), false},
      {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.directory);
    EXPECT_EQ(IsDirectoryWritable(U16(row.directory)), row.writable);
  }
  // Probing a missing path must not create any part of it.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/missing"));
  EXPECT_EQ(ProbeFilesBelow(root_), 0);
}

// The probe was once a named file made and removed in the directory: a start
// killed in between left it there for good, and even a dry run changed the
// recorded directory's modification time.
TEST_F(TemplateLocationTest, ProbingLeavesNoNameAndKeepsTheDirectoryTimes) {
  const std::string probed = root_ + "/probed";
  std::filesystem::create_directories(probed);
  WriteBytes(probed + "/kept.txt", "x");
  // A time in the past: a change cannot hide inside the clock's granularity.
  const struct timespec past[2] = {{1600000000, 123456789}, {1600000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, probed.c_str(), past, 0), 0);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch starts after kept.txt was made, so the setup itself queues no event.
  ASSERT_GE(inotify_add_watch(watch, probed.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO), 0);

  // An existing directory, and a missing one whose nearest ancestor is probed.
  for (const std::string& directory : {probed, probed + "/missing/deeper/"}) {
    SCOPED_TRACE(directory);
    EXPECT_TRUE(IsDirectoryWritable(U16(directory)));
    struct stat st;
    ASSERT_EQ(stat(probed.c_str(), &st), 0);
    // Adding or removing an entry would set the directory's modification time to now, far from the
    // past time set above.
    EXPECT_EQ(st.st_mtim.tv_sec, past[1].tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, past[1].tv_nsec);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(probed)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"kept.txt"});
  }
  // Not even for a moment: no name was made and removed again.
  char events[4096];
  EXPECT_EQ(read(watch, events, sizeof events), -1);
  // The errno check is what proves silence: EAGAIN means that the non-blocking queue was empty,
  // while -1 alone could also come from some other read error.
  EXPECT_EQ(errno, EAGAIN);
  close(watch);
}

TEST_F(TemplateLocationTest, DirectoriesNobodyMayWriteAreNotWritable) {
  // A read-only mount stops root too; a permission stops everyone else.
  const std::string readOnly = root_ + "/read-only";
  TmpfsMount readOnlyMount(readOnly, "size=64k", /*readOnly=*/true);
  const std::string denied = root_ + "/denied";
  std::filesystem::create_directories(denied);
  ASSERT_EQ(chmod(denied.c_str(), 0555), 0);
  const bool root = geteuid() == 0;
  // The test is skipped only when neither half can run. Without the mount, an ordinary user still
  // checks the denied directory; with it, root still checks the read-only one.
  if (!readOnlyMount.mounted() && root) {
    GTEST_SKIP() << readOnlyMount.error() << ", and root may write under any permission";
  }
  struct Row {
    std::string directory;
    bool applies;
  };
  const Row rows[] = {
      {readOnly, readOnlyMount.mounted()},
      {readOnly + "/missing/sub", readOnlyMount.mounted()},
      {denied, !root},
      {denied + "/missing", !root},
  };
  for (const Row& row : rows) {
    if (!row.applies) continue;
    EXPECT_FALSE(IsDirectoryWritable(U16(row.directory))) << row.directory;
  }
  chmod(denied.c_str(), 0755);
}

// The probe once went to the temporary directory, so any location passed.
TEST_F(TemplateLocationTest, ProbeTestsTheGivenDirectoryNotTheTemporaryOne) {
  std::string readOnly = root_ + "/read-only";
  std::filesystem::create_directories(readOnly);
  TmpfsMount readOnlyMount(readOnly, "size=64k", /*readOnly=*/true);
  if (!readOnlyMount.mounted()) GTEST_SKIP() << readOnlyMount.error();
  // Neither location can pass: the first is the read-only mount itself, and the nearest existing
  // ancestor of the second is that same mount.
  WriteBytes(Launcher(), "ConfigurationTemplatesLocation=" + readOnly +
                             "\nConfigurationTemplatesLocation=" + readOnly + "/missing/sub\n");
  ASSERT_TRUE(std::filesystem::is_directory(root_ + "/tmp"));  // TMPDIR accepts files
  TemplateSettings settings;
  settings.ProposeTemplateDirectory();
  // Locations that fail the probe stay in the list; only the proposal falls back to the default.
  EXPECT_EQ(settings.templateLocations, (List{U16(readOnly), U16(readOnly + "/missing/sub")}));
  EXPECT_EQ(settings.templateDirectory, DefaultTemplateDirectory());
  EXPECT_EQ(ProbeFilesBelow(root_), 0);
}

TEST_F(TemplateLocationTest, WriteThatFailsTwiceLeavesFilesAndSkipsTheAlternate) {
  // A regular file stands where the launcher file's directory must be made.
  std::string blocker = home_ + "/.Tavik/tavikestart";
  // The alternate file lives in tavikestartt, a different directory, so this blocker stops only
  // the launcher file.
  WriteBytes(blocker, "blocker");
  WriteBytes(Alternate(), "InstalledLocation=/opt\n");
  TemplateSettings settings;
  settings.ProposeTemplateDirectory();
  ASSERT_TRUE(settings.alternateFileExists);
  // Both conditions matter for the check below. The alternate exists but did not supply the
  // locations, so the launcher file has to be written as well, and its failure must leave the
  // alternate untouched although that file could be written.
  ASSERT_FALSE(settings.locationsFromAlternate);

  EXPECT_FALSE(settings.RecordTemplateDirectory(U16(home_ + "/used")));
  EXPECT_FALSE(WriteTemplateLocations({U16(home_ + "/used")}, false));
  EXPECT_EQ(ReadBytes(blocker), "blocker");
  EXPECT_EQ(ReadBytes(Alternate()), "InstalledLocation=/opt\n");
}

}  // namespace
