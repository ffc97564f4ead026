/*
 * Round-trips launcher configuration files through ReadConfigFile and WriteConfigFile and compares
 * the exact bytes left on disk. A typical test puts raw bytes in a file, reads them into a
 * ConfigFile, may edit that with AddValue or SetValues, writes it back and reads the bytes again.
 * The earlier tests pin down line parsing, key grouping and encodings; the later ones cover
 * permission bits, symbolic links, a full disk and paths where no file can be made.
 */
#include "launcher/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "tests/support/files.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

using Values = std::vector<std::u16string>;

std::u16string U16(const std::string& path) { return FromMultibyte(path); }

// UTF-16LE bytes of ASCII or UTF-8 text, with the mark in front.
std::string Utf16LeFile(const std::string& utf8) {
  return "\xFF\xFE" + Utf16LeBytes(Utf8ToUtf16(utf8));
}

// Fills the file system holding `directory` until a write fails.
void FillFileSystem(const std::string& directory) {
  std::ofstream filler(directory + "/filler", std::ios::binary);
  std::string block(4096, 'f');
  // The flush hands each block to the file system, so a full disk shows up here as a failed stream
  // instead of staying hidden in a buffer. Only a failure ends the loop, so the directory must lie
  // on a small file system.
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(locale_.ok());
    // A fatal failure in SetUp keeps the test body from running; with an empty directory path,
    // path_ would become /tavikestart.cfg in the root.
    ASSERT_FALSE(dir_.path().empty());
    path_ = dir_.path() + "/tavikestart.cfg";
  }

  // Reads the file at path_ and writes it back unchanged.
  ConfigFile Rewrite() {
    ConfigFile file;
    ReadConfigFile(U16(path_), &file);
    // EXPECT, since the ASSERT macros return without a value and cannot stand in a function that
    // returns a ConfigFile.
    EXPECT_TRUE(WriteConfigFile(U16(path_), file));
    return file;
  }

  LocaleScope locale_{"C.UTF-8"};
  TempDir dir_;
  std::string path_;
};

TEST_F(ConfigFileTest, LinesAreReadAndWrittenBackAsTheFormatSays) {
  struct Row {
    const char* what;
    std::string input;
    std::string output;
    std::u16string key;  // looked up after reading
    Values values;
  };
  // Keys match without regard to case, and a group stands where its first key stood. In the first
  // row A=3 joins a, so it is written as a=3 ahead of b=2, and looking up A gives 1 and 3. Only LF
  // ends a line, so a CR stays in the value, or becomes a key on an otherwise empty line.
  const Row rows[] = {
      {"values regroup under the first spelling",
       "a=1\nb=2\nA=3\n",
       "a=1\na=3\nb=2\n",
       u"A",
       {u"1", u"3"}},
      {"a repeat under case disappears", "k=v\nK=V\n", "k=v\n", u"K", {u"v"}},
      {"a line without '=' is a key", "x\n", "x=\n", u"x", {u""}},
      {"an empty key is kept", "=v\n", "=v\n", u"", {u"v"}},
      {"the first '=' splits", "k=a=b\n", "k=a=b\n", u"k", {u"a=b"}},
      {"empty lines and lone '=' vanish", "\n=\na=1\n\n=\n", "a=1\n", u"a", {u"1"}},
      {"CR is content", "k=v\r\n\r\n", "k=v\r\n\r=\n", u"k", {u"v\r"}},
      {"nothing is trimmed or commented",
       " key = v \n#c\n[s]\n",
       " key = v \n#c=\n[s]=\n",
       u" key ",
       {u" v "}},
      {"a last line without LF", "a=1\nb=2", "a=1\nb=2\n", u"b", {u"2"}},
      {"an empty file", "", "", u"a", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteBytes(path_, row.input);
    ConfigFile file = Rewrite();
    EXPECT_EQ(ReadBytes(path_), row.output);
    // An absent key and a key without values both count as an empty list here, which is what the
    // empty-file row expects for a.
    EXPECT_EQ(file.FindValues(row.key).value_or(Values()), row.values);
  }
}

TEST_F(ConfigFileTest, EditingKeepsOrderSpellingAndUniqueness) {
  ConfigFile file;
  EXPECT_TRUE(file.AddValue(u"Key", u"/a"));
  // Values are compared without regard to case too, so /A under KEY repeats /a under Key and is
  // refused.
  EXPECT_FALSE(file.AddValue(u"KEY", u"/A"));
  EXPECT_TRUE(file.AddValue(u"other", u"1"));
  EXPECT_TRUE(file.AddValue(u"last", u"2"));
  EXPECT_EQ(file.FindValues(u"missing"), std::nullopt);

  file.SetValues(u"kEy", {u"/b", u"/c"});
  // A key set to an empty list is still found, as an empty list and not nullopt, but gets no line
  // in the file.
  file.SetValues(u"other", {});
  file.SetValues(u"new", {u"n"});
  EXPECT_EQ(file.FindValues(u"other"), Values());
  ASSERT_TRUE(WriteConfigFile(U16(path_), file));
  EXPECT_EQ(ReadBytes(path_), "Key=/b\nKey=/c\nlast=2\nnew=n\n");
}

TEST_F(ConfigFileTest, Utf16FileIsReadAndRewrittenAsUtf16) {
  WriteBytes(path_, Utf16LeFile("DefaultVersion=8.3\r\nConfigurationTemplatesLocation=/д/😀\r\n"));
  ConfigFile file;
  ReadConfigFile(U16(path_), &file);
  EXPECT_EQ(file.FindValues(u"DefaultVersion"), Values{u"8.3\r"});
  EXPECT_EQ(file.FindValues(u"ConfigurationTemplatesLocation"), Values{u"/д/😀\r"});

  file.SetValues(u"ConfigurationTemplatesLocation", {u"/new/шаблоны", u"/д/😀\r"});
  ASSERT_TRUE(WriteConfigFile(U16(path_), file));
  EXPECT_EQ(ReadBytes(path_), Utf16LeFile("DefaultVersion=8.3\r\n"
                                          "ConfigurationTemplatesLocation=/new/шаблоны\n"
                                          "ConfigurationTemplatesLocation=/д/😀\r\n"));
}

TEST_F(ConfigFileTest, Utf8MarkedFileKeepsItsMarkInAnyLocale) {
  // The mark makes the file UTF-8 even where the locale's encoding is not.
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    ASSERT_TRUE(scope.ok());
    WriteBytes(path_, "\xEF\xBB\xBFk=значение\n");
    ConfigFile file;
    ReadConfigFile(U16(path_), &file);
    EXPECT_EQ(file.FindValues(u"k"), Values{u"значение"});
    file.AddValue(u"k", u"ещё");
    ASSERT_TRUE(WriteConfigFile(U16(path_), file));
    EXPECT_EQ(ReadBytes(path_), "\xEF\xBB\xBFk=значение\nk=ещё\n");
  }
}

TEST_F(ConfigFileTest, InvalidBytesComeBackUnchanged) {
  // The lines break UTF-8 in several ways: FF never occurs in it, C3 and E9 want a continuation
  // byte but meet ( and =, and E2 82 is cut short by the line end. That LF must still end the
  // line.
  const std::string lines = "k=\xFF\xC3(\n\xE9=1\nv=\xE2\x82\n";
  for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(mark.empty() ? "locale" : "UTF-8 mark");
    WriteBytes(path_, mark + lines);
    Rewrite();
    EXPECT_EQ(ReadBytes(path_), mark + lines);
  }
}

TEST_F(ConfigFileTest, RewriteKeepsPermissionBitsAndNewFileFollowsUmask) {
  WriteBytes(path_, "a=1\n");
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  Rewrite();
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // The umask belongs to the whole process, so the check before it is restored uses EXPECT, which
  // does not return early. Mode 0666 under a mask of 027 leaves 0640.
  mode_t saved = umask(027);
  std::string created = dir_.path() + "/new.cfg";
  EXPECT_TRUE(WriteConfigFile(U16(created), ConfigFile()));
  umask(saved);
  ASSERT_EQ(stat(created.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(created), "");
}

TEST_F(ConfigFileTest, SymlinkedFileIsReplacedAtItsTargetAndStaysALink) {
  std::string target = dir_.path() + "/real/target.cfg";
  std::string link = dir_.path() + "/conf/tavikestart.cfg";
  WriteBytes(target, "a=1\n");
  std::filesystem::create_directories(dir_.path() + "/conf");
  ASSERT_EQ(symlink("../real/target.cfg", link.c_str()), 0);

  ConfigFile file;
  ReadConfigFile(U16(link), &file);
  file.AddValue(u"b", u"2");
  ASSERT_TRUE(WriteConfigFile(U16(link), file));

  struct stat st;
  // lstat looks at the link itself; stat would report a regular file even if the link had been
  // replaced by one.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(std::filesystem::read_symlink(link), "../real/target.cfg");
  EXPECT_EQ(ReadBytes(target), "a=1\nb=2\n");
  EXPECT_EQ(ListDirectory(dir_.path() + "/real"), std::vector<std::string>{"target.cfg"});
  EXPECT_EQ(ListDirectory(dir_.path() + "/conf"), std::vector<std::string>{"tavikestart.cfg"});
}

TEST_F(ConfigFileTest, FailedWriteOnFullDiskLeavesTheOldFile) {
  std::string mountPoint = dir_.path() + "/small";
  std::filesystem::create_directories(mountPoint);
  TmpfsMount small(mountPoint, "size=256k");
  if (!small.mounted()) GTEST_SKIP() << small.error();
  std::string path = mountPoint + "/tavikestart.cfg";
  WriteBytes(path, "ConfigurationTemplatesLocation=/old\n");
  FillFileSystem(mountPoint);

  ConfigFile file;
  ReadConfigFile(U16(path), &file);
  // The added value alone needs 64 KiB on a file system that is already filled up, so the new
  // contents cannot fit.
  file.AddValue(u"ConfigurationTemplatesLocation", std::u16string(64 * 1024, u'x'));
  EXPECT_FALSE(WriteConfigFile(U16(path), file));
  EXPECT_EQ(ReadBytes(path), "ConfigurationTemplatesLocation=/old\n");
  EXPECT_EQ(ListDirectory(mountPoint), (std::vector<std::string>{"filler", "tavikestart.cfg"}));
}

TEST_F(ConfigFileTest, WriteFailsWhereNoFileCanBeMade) {
  WriteBytes(dir_.path() + "/blocker", "not a directory");
  const std::string paths[] = {
      dir_.path() + "/blocker/tavikestart.cfg",   // a file stands where the directory must
      dir_.path() + "/missing/tavikestart.cfg",   // the directory does not exist
      dir_.path() + "/" + std::string(300, 'n'),  // a name too long for the file system
  };
  ConfigFile file;
  file.AddValue(u"a", u"1");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(WriteConfigFile(U16(path), file));
  }
  EXPECT_EQ(ReadBytes(dir_.path() + "/blocker"), "not a directory");
  // The listing also shows that the missing directory was not created on the way.
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"blocker"});
}

}  // namespace
