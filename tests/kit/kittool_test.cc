#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/text.h"
#include "kit/distribution_kit.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/shell_quote.h"
#include "tests/support/temp_dir.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class KittoolTest : public ::testing::Test {
 protected:
  KittoolTest() : tmpdir_("TMPDIR", dir_.path()) {}

  // Runs kittool with `arguments` (already quoted) as a user would.
  Result Run(const std::string& arguments) {
    const std::string command = std::string(KITTOOL_PATH) + " " + arguments + " >" +
                                ShellQuote(dir_ / "stdout") + " 2>" + ShellQuote(dir_ / "stderr");
    Result result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadBytes(dir_ / "stdout");
    result.err = ReadBytes(dir_ / "stderr");
    return result;
  }

  // A small tree with nested directories, an empty file and binary contents,
  // every file dated 2001-09-09 01:46:40 UTC.
  void MakeTree(const std::string& root, bool reverseOrder = false) {
    std::vector<std::pair<std::string, std::string>> files = {
        {"readme.txt", "read me\n"},
        {"conf/empty.cfg", ""},
        {"conf/deep/data.bin", RandomBytes(70000, 7)},
        {"conf/b file.cfg", "key=value\n"},
    };
    if (reverseOrder) std::reverse(files.begin(), files.end());
    for (const auto& [name, contents] : files) {
      const std::filesystem::path path = std::filesystem::path(root) / name;
      std::filesystem::create_directories(path.parent_path());
      WriteBytes(path.string(), contents);
      struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
      utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
  }

  TempDir dir_;
  EnvScope tmpdir_;
};

TEST_F(KittoolTest, PackedKitsLoadAndList) {
  MakeTree(dir_ / "src");
  const std::string kit = dir_ / "kit.efd";
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit) +
                    " --describe en 'Demo templates' 'Demo vendor' 'doc\\index.html'" +
                    " --describe de Vorlagen Hersteller ''");
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(pack.err, "");

  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(kit)), ERROR_SUCCESS);
  ASSERT_EQ(loaded.descriptions.size(), 2u);
  EXPECT_EQ(loaded.descriptions[0].language, u"en");
  EXPECT_EQ(loaded.descriptions[0].product, u"Demo templates");
  EXPECT_EQ(loaded.descriptions[0].vendor, u"Demo vendor");
  EXPECT_EQ(loaded.descriptions[0].descriptionPath, u"doc\\index.html");
  EXPECT_EQ(loaded.descriptions[1].descriptionPath, u"");
  const std::u16string names[] = {u"conf\\b file.cfg", u"conf\\deep\\data.bin", u"conf\\empty.cfg",
                                  u"readme.txt"};
  const std::string relative[] = {"conf/b file.cfg", "conf/deep/data.bin", "conf/empty.cfg",
                                  "readme.txt"};
  ASSERT_EQ(loaded.entries.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const KitEntry& entry = loaded.entries[i];
    EXPECT_EQ(entry.name, names[i]);
    EXPECT_EQ(entry.lastWriteTime, FileTimeFromUnix(1000000000));
    const std::string expected = ReadBytes(dir_ / "src/" + relative[i]);
    std::string contents(entry.dataSize, '\0');
    uint32_t count = 0;
    ASSERT_EQ(SetFilePointer(loaded.unpackedHandle, static_cast<uint32_t>(entry.dataOffset), 0,
                             FILE_BEGIN),
              static_cast<int64_t>(entry.dataOffset));
    ASSERT_EQ(ReadFile(loaded.unpackedHandle, contents.data(), entry.dataSize, &count), 0u);
    EXPECT_TRUE(contents == expected) << relative[i];
  }
  loaded.Release();

  Result list = Run("list " + ShellQuote(kit));
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("Demo templates"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("Vorlagen"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("       70000  2001-09-09 01:46:40  conf\\deep\\data.bin\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("Entries: 4"), std::string::npos) << list.out;
  EXPECT_TRUE(ListDirectory(dir_.path(), "edf").empty());
}

TEST_F(KittoolTest, WithoutDescriptionsTheKitHasEmptyTexts) {
  MakeTree(dir_ / "src");
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "kit.efd")).status,
            0);
  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(dir_ / "kit.efd")), ERROR_SUCCESS);
  ASSERT_EQ(loaded.descriptions.size(), 1u);
  EXPECT_EQ(loaded.descriptions[0].language, u"en");
  EXPECT_EQ(loaded.descriptions[0].product + loaded.descriptions[0].vendor +
                loaded.descriptions[0].descriptionPath,
            u"");
  EXPECT_EQ(loaded.entries.size(), 4u);

  // An empty tree makes a kit with no entries.
  std::filesystem::create_directory(dir_ / "none");
  ASSERT_EQ(
      Run("pack " + ShellQuote(dir_ / "none") + " -o " + ShellQuote(dir_ / "empty.efd")).status, 0);
  ASSERT_EQ(loaded.Load(FromMultibyte(dir_ / "empty.efd")), ERROR_SUCCESS);
  EXPECT_TRUE(loaded.entries.empty());
}

TEST_F(KittoolTest, TheSameTreeGivesTheSameBytes) {
  MakeTree(dir_ / "one");
  MakeTree(dir_ / "two", /*reverseOrder=*/true);
  const std::string args = " --describe en P V d";
  ASSERT_EQ(
      Run("pack " + ShellQuote(dir_ / "one") + " -o " + ShellQuote(dir_ / "1.efd") + args).status,
      0);
  ASSERT_EQ(
      Run("pack " + ShellQuote(dir_ / "two") + " -o " + ShellQuote(dir_ / "2.efd") + args).status,
      0);
  ASSERT_EQ(
      Run("pack " + ShellQuote(dir_ / "one") + " -o " + ShellQuote(dir_ / "3.efd") + args).status,
      0);
  const std::string first = ReadBytes(dir_ / "1.efd");
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(first == ReadBytes(dir_ / "2.efd"));
  EXPECT_TRUE(first == ReadBytes(dir_ / "3.efd"));
}

TEST_F(KittoolTest, LinksAndSpecialFilesAreRefused) {
  struct Row {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* message;
  } rows[] = {
      {"link to a file",
       [](const std::string& at) { ASSERT_EQ(symlink("readme.txt", at.c_str()), 0); },
       "symbolic link"},
      {"link to a directory",
       [](const std::string& at) { ASSERT_EQ(symlink("conf", at.c_str()), 0); }, "symbolic link"},
      {"named pipe", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       "special file"},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string source = dir_ / ("src" + std::to_string(n));
    const std::string kit = dir_ / ("kit" + std::to_string(n++) + ".efd");
    MakeTree(source);
    row.make(source + "/conf/odd");
    Result pack = Run("pack " + ShellQuote(source) + " -o " + ShellQuote(kit));
    EXPECT_EQ(pack.status, 1) << row.what;
    EXPECT_NE(pack.err.find(source + "/conf/odd: "), std::string::npos) << pack.err;
    EXPECT_NE(pack.err.find(row.message), std::string::npos) << pack.err;
    EXPECT_FALSE(std::filesystem::exists(kit)) << row.what;
  }
  // Nothing half-written is left beside the kits.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".efd"), std::string::npos) << entry.path();
  }
}

TEST_F(KittoolTest, ABackslashInAFileNameIsRefused) {
  MakeTree(dir_ / "src");
  WriteBytes(dir_ / "src/a\\b", "x");
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "kit.efd"));
  EXPECT_EQ(pack.status, 1);
  EXPECT_NE(pack.err.find("backslash"), std::string::npos) << pack.err;
}

TEST_F(KittoolTest, ADamagedKitGivesOneLineAndFailure) {
  WriteBytes(dir_ / "bad.efd", RawDeflate(U32(1) + U32(5)));
  struct Row {
    std::string kit;
    const char* reason;
  } rows[] = {
      {dir_ / "bad.efd", "damaged"},
      {dir_ / "missing.efd", "no such file"},
  };
  for (const Row& row : rows) {
    Result list = Run("list " + ShellQuote(row.kit));
    EXPECT_EQ(list.status, 1) << row.kit;
    EXPECT_EQ(list.out, "") << row.kit;
    EXPECT_EQ(std::count(list.err.begin(), list.err.end(), '\n'), 1) << list.err;
    EXPECT_EQ(list.err.rfind("kittool: " + row.kit + ": ", 0), 0u) << list.err;
    EXPECT_NE(list.err.find(row.reason), std::string::npos) << list.err;
  }
  EXPECT_TRUE(ListDirectory(dir_.path(), "edf").empty());
}

TEST_F(KittoolTest, CommandLineConventions) {
  Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kittool pack SOURCE_DIR -o KIT", 0), 0u) << help.out;
  Result version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kittool ", 0), 0u) << version.out;

  std::filesystem::create_directory(dir_ / "src");
  for (const std::string& arguments :
       {std::string(""), std::string("unpack x"), "pack " + ShellQuote(dir_ / "src"),
        "pack -o " + ShellQuote(dir_ / "k.efd"), "pack " + ShellQuote(dir_ / "src") + " -o",
        "pack " + ShellQuote(dir_ / "src") + " -o k --describe en P V", std::string("list"),
        "pack " + ShellQuote(dir_ / "src") + " -o k --bogus"}) {
    Result result = Run(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(result.out, "") << arguments;
    EXPECT_NE(result.err.find("kittool: "), std::string::npos) << arguments;
  }
  Result missing =
      Run("pack " + ShellQuote(dir_ / "missing") + " -o " + ShellQuote(dir_ / "k.efd"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("not a directory"), std::string::npos) << missing.err;
}

}  // namespace
