/*
 * Runs the kittool program as a child process and checks its exit status, its two output streams
 * and the files it leaves behind. Most tests build a small source tree, pack it, then read the kit
 * back through DistributionKit in this process or through kittool's own list and verify. Others
 * write container bytes by hand, to get kits that pack itself would refuse to make. Each test
 * works in a temporary directory that also serves as TMPDIR, so leftover temporary files can be
 * searched for there. Exit status 1 stands for a failed run and 2 for a command line that cannot
 * be understood.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/text.h"
#include "kit/distribution_kit.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/shell_quote.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

// What one command line gave. The status stays -1 unless the shell exited normally, and so matches
// none of the exit codes the tests expect.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Holds the directory and the environment that a test's runs share. Run and RunShell write to the
// same two capture files, so each run overwrites the output of the one before; the Result holds
// its own copy.
class KittoolTest : public ::testing::Test {
 protected:
  // TMPDIR is inherited by the child processes and also applies to kits loaded inside the test.
  KittoolTest() : tmpdir_("TMPDIR", dir_.path()) {}

  // Runs kittool with `arguments` (already quoted) as a user would.
  Result Run(const std::string& arguments) {
    // The program path comes from the build. Arguments go through a shell, so paths in them have
    // to be quoted by the caller.
    return RunShell(std::string(KITTOOL_PATH) + " " + arguments);
  }

  // Runs a shell command line, capturing its last command's output.
  Result RunShell(const std::string& commandLine) {
    // The redirections are appended to the end of the text, so in a line joined with && they
    // belong to the last command alone.
    const std::string command =
        commandLine + " >" + ShellQuote(dir_ / "stdout") + " 2>" + ShellQuote(dir_ / "stderr");
    Result result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: exit 1 arrives as 256 on Linux and has
    // to be unpacked.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadBytes(dir_ / "stdout");
    result.err = ReadBytes(dir_ / "stderr");
    return result;
  }

  // A small tree with nested directories, an empty file and binary contents,
  // every file dated 2001-09-09 01:46:40 UTC.
  void MakeTree(const std::string& root, bool reverseOrder = false) {
    // The sizes are 8, 0, 70000 and 10 bytes, 70018 together; the verify test expects that sum,
    // and other tests count on four files.
    std::vector<std::pair<std::string, std::string>> files = {
        {"readme.txt", "read me\n"},
        {"conf/empty.cfg", ""},
        {"conf/deep/data.bin", RandomBytes(70000, 7)},
        {"conf/b file.cfg", "key=value\n"},
    };
    // Creating the files in another order can change the order in which the file system lists
    // them, which must not show in the kit.
    if (reverseOrder) std::reverse(files.begin(), files.end());
    for (const auto& [name, contents] : files) {
      const std::filesystem::path path = std::filesystem::path(root) / name;
      std::filesystem::create_directories(path.parent_path());
      WriteBytes(path.string(), contents);
      // Access time and modification time. They are set after the contents are written, since
      // writing would move the modification time to now.
      struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
      utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
  }

  // Declared before tmpdir_, whose initializer takes its path: members are built in the order of
  // their declaration.
  TempDir dir_;
  EnvScope tmpdir_;
};

// Follows a tree through the whole round trip: pack, load in this process, compare every entry
// with its source file, then the two forms of list.
TEST_F(KittoolTest, PackedKitsLoadAndList) {
  MakeTree(dir_ / "src");
  const std::string kit = dir_ / "kit.efd";
  // The single quotes keep the backslash of doc\index.html from the shell, and '' passes an empty
  // description path as an argument of its own.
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
  // The order expected is that of the sorted names, with backslashes between folders. The array
  // below holds the same files as source paths, index for index.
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
    // Sized to the entry, so the read below can fill it exactly. For conf\empty.cfg this is zero
    // bytes, and that read has to succeed too.
    std::string contents(entry.dataSize, '\0');
    uint32_t count = 0;
    // dataOffset counts from the start of the unpacked container, so the seek is absolute, and its
    // result must be that same position.
    ASSERT_EQ(SetFilePointer(loaded.unpackedHandle, static_cast<uint32_t>(entry.dataOffset), 0,
                             FILE_BEGIN),
              static_cast<int64_t>(entry.dataOffset));
    ASSERT_EQ(ReadFile(loaded.unpackedHandle, contents.data(), entry.dataSize, &count), 0u);
    EXPECT_TRUE(contents == expected) << relative[i];
  }
  // Lets go of the unpacked container while `loaded` is still in scope, so that the search for
  // "edf" names at the end of the test sees the directory after the release.
  loaded.Release();

  Result plain = Run("list " + ShellQuote(kit));
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The newlines around the two names show that each stands alone on its line and that nothing is
  // printed between them.
  EXPECT_NE(plain.out.find("\nconf\\b file.cfg\nconf\\deep\\data.bin\n"), std::string::npos)
      << plain.out;
  // The size of data.bin must not appear, as only the long form gives sizes.
  EXPECT_EQ(plain.out.find("70000"), std::string::npos) << plain.out;

  Result list = Run("list --long " + ShellQuote(kit));
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("Demo templates"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("Vorlagen"), std::string::npos) << list.out;
  // The size is right-aligned in twelve columns: seven spaces and the five digits of 70000. The
  // time is the one MakeTree set, in UTC.
  EXPECT_NE(list.out.find("       70000  2001-09-09 01:46:40  conf\\deep\\data.bin\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("Entries: 4"), std::string::npos) << list.out;
  EXPECT_TRUE(ListDirectory(dir_.path(), "edf").empty());
}

// A kit packed without --describe still carries one description, in language "en".
TEST_F(KittoolTest, WithoutDescriptionsTheKitHasEmptyTexts) {
  MakeTree(dir_ / "src");
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "kit.efd")).status,
            0);
  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(dir_ / "kit.efd")), ERROR_SUCCESS);
  ASSERT_EQ(loaded.descriptions.size(), 1u);
  EXPECT_EQ(loaded.descriptions[0].language, u"en");
  // The three texts are joined so that one comparison shows them all to be empty.
  EXPECT_EQ(loaded.descriptions[0].product + loaded.descriptions[0].vendor +
                loaded.descriptions[0].descriptionPath,
            u"");
  EXPECT_EQ(loaded.entries.size(), 4u);
}

// A kit carries files only: a directory without files is named as left out
// (its outermost directory once), and a tree without any file is refused,
// since its kit would "install" nothing successfully.
TEST_F(KittoolTest, EmptyDirectoriesAreNamedAndATreeWithoutFilesIsRefused) {
  // The four files of MakeTree are what the kit should hold; the directories added below
  // contribute no entry.
  MakeTree(dir_ / "src");
  std::filesystem::create_directories(dir_ / "src/empty");
  // Three levels without a file give one message, for "outer", and none for the levels inside it.
  std::filesystem::create_directories(dir_ / "src/outer/inner/innermost");
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "kit.efd"));
  ASSERT_EQ(pack.status, 0) << pack.err;
  const std::string src = dir_ / "src";
  // Comparing the whole of standard error also fixes the order of the messages and rules out
  // further ones.
  EXPECT_EQ(pack.err, "kittool: " + src +
                          "/empty: left out, a directory without files; kits carry files only\n"
                          "kittool: " +
                          src +
                          "/outer: left out, a directory without files; kits carry files only\n");
  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(dir_ / "kit.efd")), ERROR_SUCCESS);
  EXPECT_EQ(loaded.entries.size(), 4u);

  std::filesystem::create_directories(dir_ / "none/only/directories");
  Result none = Run("pack " + ShellQuote(dir_ / "none") + " -o " + ShellQuote(dir_ / "none.efd"));
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find(dir_ / "none: holds no files"), std::string::npos) << none.err;
  // Neither a kit, a checksum file nor a temporary file may remain. The dot keeps the source
  // directory "none" itself out of the search.
  EXPECT_TRUE(ListDirectory(dir_.path(), "none.").empty());
}

// What -o names decides how the kit is written: a link is written through
// (and stays a link), anything but a regular file is refused untouched, and
// a kit packed into its own tree leaves the earlier kit and its checksum file
// out.
// "rel" beside the directory of `out`, where the links below point.
std::string ReleaseDirectory(const std::string& out) {
  // For D/out3/dist/kit.efd the two parents lead to D/out3, and the result is D/out3/rel. Seen
  // from the link in dist, that is ../rel.
  return std::filesystem::path(out).parent_path().parent_path() / "rel";
}

// Each row prepares something at the output path, packs onto it and compares what stands there
// before and after. The last part packs a tree into itself.
TEST_F(KittoolTest, TheOutputPathIsWrittenThroughLinksAndNeverReplacesOtherThanAFile) {
  MakeTree(dir_ / "src");
  const std::string source = ShellQuote(dir_ / "src");
  // Another kit with its checksum file, as an earlier release left it.
  std::filesystem::create_directories(dir_ / "old");
  MakeTree(dir_ / "old/tree");
  // Leaves the old kit with three entries. The new one has four, so the count after loading tells
  // whether the old kit was really replaced.
  std::filesystem::remove(dir_ / "old/tree/readme.txt");
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "old/tree") + " -o " + ShellQuote(dir_ / "old/kit.efd"))
                .status,
            0);
  // One thing that can stand at the output path, and what packing onto it must give. Rows with a
  // null `written` are refusals: they expect status 1 and no checksum file.
  struct Row {
    const char* what;
    std::function<void(const std::string& out)> make;  // out: the -o path in a directory of its own
    int status;
    const char* message;  // in standard error; null: none
    const char* written;  // where the new kit lies, relative to the -o directory; null: none
  } rows[] = {
      {"missing", [](const std::string&) {}, 0, nullptr, "kit.efd"},
      {"a regular file", [](const std::string& out) { WriteBytes(out, "old bytes"); }, 0, nullptr,
       "kit.efd"},
      {"a link to a kit",
       [&](const std::string& out) {
         std::filesystem::create_directories(ReleaseDirectory(out));
         std::filesystem::copy_file(dir_ / "old/kit.efd", ReleaseDirectory(out) + "/v1.efd");
         // The link text is relative, so it is resolved from the directory of the link and not
         // from the test's working directory.
         ASSERT_EQ(symlink("../rel/v1.efd", out.c_str()), 0);
       },
       0, nullptr, "../rel/v1.efd"},
      {"a dangling link",
       [&](const std::string& out) {
         // The directory of the target exists but the target does not, so packing has to create
         // the file at the far end of the link.
         std::filesystem::create_directories(ReleaseDirectory(out));
         ASSERT_EQ(symlink("../rel/new.efd", out.c_str()), 0);
       },
       0, nullptr, "../rel/new.efd"},
      {"a directory",
       [](const std::string& out) { std::filesystem::create_directories(out + "/inside"); }, 1,
       "kit.efd: is a directory; only a new file or a regular file is written or replaced",
       nullptr},
      {"a named pipe", [](const std::string& out) { ASSERT_EQ(mkfifo(out.c_str(), 0600), 0); }, 1,
       "kit.efd: is a named pipe; only a new file or a regular file is written or replaced",
       nullptr},
      {"a link to a directory",
       [](const std::string& out) {
         std::filesystem::create_directories(out + ".d");
         ASSERT_EQ(symlink("kit.efd.d", out.c_str()), 0);
       },
       1, "kit.efd: is a directory", nullptr},
      {"a link loop", [](const std::string& out) { ASSERT_EQ(symlink("kit.efd", out.c_str()), 0); },
       1, "kit.efd: Too many levels of symbolic links", nullptr},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A numbered parent for each row keeps its "rel" directory apart from those of the other rows.
    const std::string directory = dir_ / ("out" + std::to_string(n++) + "/dist");
    std::filesystem::create_directories(directory);
    const std::string out = directory + "/kit.efd";
    // An ASSERT that fails inside `make` ends that lambda only; the row goes on and its failure is
    // recorded.
    row.make(out);
    struct stat before;
    // lstat describes a link itself and not its target, so a dangling link or a loop counts as
    // existing.
    const bool existed = lstat(out.c_str(), &before) == 0;
    // A FIFO that kittool opened would hold it: the timeout shows that.
    Result pack = RunShell("timeout 20 " + std::string(KITTOOL_PATH) + " pack " + source + " -o " +
                           ShellQuote(out));
    EXPECT_EQ(pack.status, row.status) << pack.err;
    if (row.message) {
      EXPECT_NE(pack.err.find(row.message), std::string::npos) << pack.err;
    } else {
      EXPECT_EQ(pack.err, "");
    }
    struct stat after;
    if (existed) {
      // What stood at the name is still there, of the same kind and identity.
      ASSERT_EQ(lstat(out.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
      // A regular file may be replaced by a new one, so its inode is allowed to change. A link,
      // pipe or directory has to remain the very same object.
      if (!S_ISREG(before.st_mode)) {
        EXPECT_EQ(after.st_ino, before.st_ino);
      }
    }
    if (row.written) {
      // For the link rows this path leads into ../rel. With lstat, a regular file here proves that
      // the kit itself was written there and not another link.
      const std::string kit = directory + "/" + row.written;
      ASSERT_EQ(lstat(kit.c_str(), &after), 0);
      EXPECT_TRUE(S_ISREG(after.st_mode));
      DistributionKit loaded;
      // Loaded by the name given to -o, so for the link rows this also shows that the link leads
      // to the new kit.
      ASSERT_EQ(loaded.Load(FromMultibyte(out)), ERROR_SUCCESS);
      EXPECT_EQ(loaded.entries.size(), 4u);
      // The checksum file lies beside the name given, where the installer
      // and sha256sum -c look for it.
      EXPECT_EQ(std::system(("cd " + ShellQuote(directory) +
                             " && sha256sum --quiet -c kit.efd.sha256 >/dev/null 2>&1")
                                .c_str()),
                0);
      EXPECT_EQ(Run("verify " + ShellQuote(out)).status, 0);
    } else {
      EXPECT_FALSE(Exists(out + ".sha256"));
    }
    // Nothing half-written beside either name.
    for (const std::string& where : {directory, directory + "/../rel"}) {
      // Only the two rows that link to a kit create "rel".
      if (!std::filesystem::exists(where)) continue;
      for (const std::string& name : ListDirectory(where)) {
        EXPECT_TRUE(name == "kit.efd" || name == "kit.efd.sha256" || name == "kit.efd.d" ||
                    name == "v1.efd" || name == "new.efd")
            << where << "/" << name;
      }
    }
  }

  // Packed into its own tree, twice: the second kit does not carry the first
  // one or its checksum file, and says so.
  const std::string inside = dir_ / "src/kit.efd";
  // The first run puts the kit and its checksum file into the source tree, where the second run
  // meets both.
  ASSERT_EQ(Run("pack " + source + " -o " + ShellQuote(inside)).status, 0);
  Result again = Run("pack " + source + " -o " + ShellQuote(inside));
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "kittool: " + inside +
                           ": left out, it is the kit being written or its checksum file\n"
                           "kittool: " +
                           inside +
                           ".sha256: left out, it is the kit being written or its checksum file\n");
  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(inside)), ERROR_SUCCESS);
  EXPECT_EQ(loaded.entries.size(), 4u);
  // The count alone would not show that a real file was dropped in favour of the old kit, so the
  // names are checked as well.
  for (const KitEntry& entry : loaded.entries) {
    EXPECT_EQ(entry.name.find(u"kit.efd"), std::u16string::npos) << Utf16ToUtf8(entry.name);
  }
}

// Two comparisons are made: the same files created in reverse order, and the same tree packed a
// second time. Neither directory order nor the moment of packing may reach the bytes.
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
  // Without this, three empty files would pass as equal.
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(first == ReadBytes(dir_ / "2.efd"));
  EXPECT_TRUE(first == ReadBytes(dir_ / "3.efd"));
}

// Blocks compressed on different threads join into the same kit, byte for
// byte, and each is primed with the input before it: a 20 KB random pattern
// repeated over 1.5 MB costs its 20 KB once, not once for each block.
TEST_F(KittoolTest, AnyNumberOfThreadsGivesTheSameKit) {
  // 20000 bytes fit into deflate's 32 KiB window, so each copy can be coded as a reference to the
  // one before it. 75 copies make exactly 1500000 bytes.
  const std::string pattern = RandomBytes(20000, 3);
  std::string repeated;
  while (repeated.size() < 1500000) repeated += pattern;
  // Listed in the order the kit sorts them, so that index i below means the same file in both.
  const std::pair<std::string, std::string> files[] = {
      {"a/repeated.bin", repeated},
      {"b.bin", RandomBytes(300000, 4)},
      {"c.txt", "the last file\n"},
  };
  for (const auto& [name, contents] : files) {
    std::filesystem::create_directories((std::filesystem::path(dir_ / "src") / name).parent_path());
    WriteBytes(dir_ / ("src/" + name), contents);
  }
  std::vector<std::string> kits;
  // One thread gives the reference; two and four are compared with it.
  for (const char* threads : {"1", "2", "4"}) {
    const std::string kit = dir_ / ("kit" + std::string(threads) + ".efd");
    Result pack =
        Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit) + " --threads " + threads);
    ASSERT_EQ(pack.status, 0) << pack.err;
    kits.push_back(ReadBytes(kit));
  }
  EXPECT_TRUE(kits[0] == kits[1]);
  EXPECT_TRUE(kits[0] == kits[2]);
  // The 300000 random bytes of b.bin do not compress and the pattern costs 20000 once. The bound
  // of 340000 leaves another 20000 for the references and the container, too little if the pattern
  // were stored again for many blocks.
  EXPECT_LT(kits[0].size(), 300000u + 2 * pattern.size());

  // Equal bytes could still be equally wrong, so the kit made with four threads is loaded and its
  // contents compared with the sources.
  DistributionKit loaded;
  ASSERT_EQ(loaded.Load(FromMultibyte(dir_ / "kit4.efd")), ERROR_SUCCESS);
  ASSERT_EQ(loaded.entries.size(), 3u);
  // The unpacked container is read whole, and each entry is then cut out by its offset and size.
  const std::string unpacked = ReadBytes(ToMultibyte(loaded.unpackedPath));
  for (size_t i = 0; i < 3; ++i) {
    const KitEntry& entry = loaded.entries[i];
    EXPECT_TRUE(unpacked.substr(entry.dataOffset, entry.dataSize) == files[i].second)
        << files[i].first;
  }
}

// A full disk stops the pack while other blocks are still being compressed:
// the reason names the kit, and nothing of it is left.
TEST_F(KittoolTest, AFullDiskStopsAThreadedPackAndLeavesNoKit) {
  // 64 KiB in all, while the 3 MiB of random data below will not compress, so the disk must fill
  // long before the pack is done. Where the mount is not possible the test is skipped.
  TmpfsMount tmpfs(dir_ / "small", "size=64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.error();
  std::filesystem::create_directory(dir_ / "src");
  WriteBytes(dir_ / "src/random.bin", RandomBytes(3 << 20, 5));
  const std::string kit = dir_ / "small/kit.efd";
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit) + " --threads 4");
  EXPECT_EQ(pack.status, 1);
  // rfind with position 0 can match at the very start only, so this is a test for a prefix. The
  // reason after it may be followed by more text.
  EXPECT_EQ(pack.err.rfind("kittool: " + kit + ": No space left on device", 0), 0u) << pack.err;
  // The kit would be the only thing on this file system, so an empty listing covers temporary
  // files under any name.
  EXPECT_TRUE(ListDirectory(dir_ / "small").empty());
}

// Each row adds one object that is neither a file nor a directory to an otherwise good tree, and
// the whole pack is refused, not just that object left out.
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
    // The counter moves on here, after its second use, so a source and its kit carry the same
    // number.
    const std::string kit = dir_ / ("kit" + std::to_string(n++) + ".efd");
    MakeTree(source);
    // Placed one level down, so the message has to give the path within the tree and not just the
    // source directory.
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

// Starts kittool with `arguments`, its output thrown away and the
// terminating signals at their defaults whatever this test inherited.
pid_t StartKittool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(KITTOOL_PATH)};
  // The pointers lead into the caller's strings, which outlive the spawn. The casts only satisfy
  // the signature of posix_spawn, which does not change the texts.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, number);
  // A signal that is ignored stays ignored across exec, as SIGHUP does under nohup, and the
  // interrupted packs would then run on. The set takes effect only together with the flag below.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave pid undefined on failure, so it is set back
  // to -1.
  if (posix_spawn(&pid, KITTOOL_PATH, &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// A pack ended by a signal at any moment leaves the kit beside a checksum
// file that describes it, or beside none; never a pair the installer would
// refuse as a damaged download. INT, TERM and HUP also remove the temporary
// files; KILL cannot, and shows that the order alone keeps the pair sound.
TEST_F(KittoolTest, AnInterruptedPackLeavesNoDebrisAndNeverAMismatchedPair) {
  // Barely compressible data keeps the compressor busy for a while.
  for (uint32_t i = 0; i < 4; ++i) {
    WriteBytes(dir_ / ("big/part" + std::to_string(i)), RandomBytes(1 << 19, i));
  }
  MakeTree(dir_ / "old");
  const std::string dist = dir_ / "dist";
  const std::string kit = dist + "/kit.efd";
  std::filesystem::create_directory(dist);
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "old") + " -o " + ShellQuote(kit)).status, 0);
  // Kept in memory so that every round can start again from this same old pair.
  const std::string oldKit = ReadBytes(kit);
  const std::string oldSum = ReadBytes(kit + ".sha256");

  // How long a whole pack takes here, to spread the moments over it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(
      Run("pack " + ShellQuote(dir_ / "big") + " -o " + ShellQuote(dir_ / "timing.efd")).status, 0);
  // For a pack of 2 seconds, moment 0.5 sends the signal after 1 second. 0.0 is right after the
  // start, and 1.05 is normally after the end.
  const auto whole = std::chrono::steady_clock::now() - start;

  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    // Counts the packs that the signal really ended.
    int ended = 0;
    for (double moment : {0.0, 0.2, 0.5, 0.8, 0.95, 1.05}) {
      SCOPED_TRACE(std::string(strsignal(number)) + " at " + std::to_string(moment));
      // Clears whatever the last round left, such as the temporary files of a killed pack, so each
      // round is judged on its own.
      std::filesystem::remove_all(dist);
      WriteBytes(kit, oldKit);
      WriteBytes(kit + ".sha256", oldSum);
      const pid_t pid = StartKittool({"pack", dir_ / "big", "-o", kit});
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(whole * moment);
      // The process may have finished already. It has not been waited for yet, so its pid cannot
      // belong to another process and the signal does no harm.
      kill(pid, number);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      // An interrupted pack has to end by the very signal it was sent, as the parent sees it. The
      // only other outcome accepted is a complete run with status 0.
      if (WIFSIGNALED(status) && WTERMSIG(status) == number) {
        ++ended;
      } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      if (number != SIGKILL) {
        for (const std::string& name : ListDirectory(dist)) {
          EXPECT_TRUE(name == "kit.efd" || name == "kit.efd.sha256") << name;
        }
      }
      Result verify = Run("verify " + ShellQuote(kit));
      EXPECT_EQ(verify.status, 0) << verify.err;
      // Verify succeeds with or without a checksum file, so its wording is compared with what is
      // really in the directory.
      EXPECT_NE(verify.out.find(Exists(kit + ".sha256") ? "checksum matches" : "no checksum file"),
                std::string::npos)
          << verify.out;
    }
    // The moments did catch packs underway, not only finished ones.
    EXPECT_GT(ended, 0) << strsignal(number);
  }
}

// A backslash is an ordinary character in a Linux file name, but it separates folders in a kit:
// this file would come out as b in a folder a.
TEST_F(KittoolTest, ABackslashInAFileNameIsRefused) {
  MakeTree(dir_ / "src");
  WriteBytes(dir_ / "src/a\\b", "x");
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "kit.efd"));
  EXPECT_EQ(pack.status, 1);
  EXPECT_NE(pack.err.find("backslash"), std::string::npos) << pack.err;
}

// Names that would drive the terminal: refused by pack, verify and list,
// and told with the control characters escaped.
TEST_F(KittoolTest, NamesWithControlCharactersAreRefusedAndShownInert) {
  // Terminal sequences that clear the screen, switch to red and set the window title. Each hex
  // escape is followed by a character that is no hex digit, which would otherwise be taken into
  // the escape.
  const std::string hostile = "\x1B[2J\x1B[31mHACKED\x1B]0;owned\x07.txt";
  // The same name as messages should print it: a backslash, x and two hex digits in place of each
  // control byte, and all other characters unchanged.
  const std::string shown = "\\x1B[2J\\x1B[31mHACKED\\x1B]0;owned\\x07.txt";
  MakeTree(dir_ / "src");
  WriteBytes(dir_ / ("src/conf/" + hostile), "x");
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(dir_ / "p.efd"));
  EXPECT_EQ(pack.status, 1);
  EXPECT_NE(pack.err.find("conf/" + shown + ": the name holds a control character"),
            std::string::npos)
      << pack.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "p.efd"));

  // Hand-made kits, as another packer could write them.
  for (const std::u16string& name : {FromMultibyte(hostile), std::u16string(u"two\nlines.txt")}) {
    std::string header;
    // The refused name comes second, after a good one, so a command that printed entries as it
    // went would already have shown ok.txt. Each entry has one byte of data, "a" and "b".
    ASSERT_TRUE(EncodeContainerHeader({}, {{u"ok.txt", 0, 1}, {name, 0, 1}}, &header));
    const std::string kit = dir_ / "hand.efd";
    WriteBytes(kit, RawDeflate(header + "ab"));
    for (const char* command : {"verify ", "list ", "list --long "}) {
      Result r = Run(command + ShellQuote(kit));
      EXPECT_EQ(r.status, 1) << command;
      // Nothing at all on standard output, not even the good entry.
      EXPECT_EQ(r.out, "") << command;
      EXPECT_NE(r.err.find(Utf16ToUtf8(EscapeForTerminal(name)) +
                           "\": the name holds a control character"),
                std::string::npos)
          << r.err;
      // A single newline, the one that ends the message. The newline inside "two\nlines.txt" has
      // to be escaped or it would count as a second.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << command;
    }
  }
}

// verify once said "ok" for kits that no run could install: it applies the
// installer's every rule on a kit's names.
TEST_F(KittoolTest, VerifyRefusesKitsThatCannotInstall) {
  // 2000 folders of one letter give 4000 characters, and the name 4001 with its "f". Each part is
  // far below 255 bytes, so only the limit for the whole path can refuse it.
  std::u16string deep;
  for (int i = 0; i < 2000; ++i) deep += u"d\\";
  // The names of one kit, and how verify must refuse it. An empty `shown` leaves the entry's name
  // in the message unchecked.
  struct Row {
    std::vector<std::u16string> names;
    std::u16string shown;  // the refused entry as the message names it
    const char* reason;
  } rows[] = {
      {{u"a", u"a\\b"}, u"a", "installs a file of this name and files inside a folder"},
      {{u"ok", u"bad\xD800.cfg"}, u"bad?.cfg", "no locale can write"},
      {{std::u16string(300, u'n')}, std::u16string(300, u'n'), "longer than 255 bytes"},
      {{std::u16string(4096, u'n')}, std::u16string(4096, u'n'), "longer than 255 bytes"},
      {{std::u16string(20, u'n') + u"\\" + std::u16string(4096, u'n')}, u"", "longer than 255"},
      {{deep + u"f"}, deep + u"f", "longer than 3072 bytes"},
  };
  for (const Row& row : rows) {
    std::vector<ContainerEntry> entries;
    // Time 0 and one byte of data for each entry, matched below by as many x's as there are
    // entries. The names are then the only thing to object to.
    for (const std::u16string& name : row.names) entries.push_back({name, 0, 1});
    std::string header;
    ASSERT_TRUE(EncodeContainerHeader({}, entries, &header));
    const std::string kit = dir_ / "cannot.efd";
    WriteBytes(kit, RawDeflate(header + std::string(entries.size(), 'x')));
    Result r = Run("verify " + ShellQuote(kit));
    // A label for failure messages, cut to 40 bytes because some of the names run to thousands.
    const std::string what = Utf16ToUtf8(row.names.back()).substr(0, 40);
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_NE(r.err.find(row.reason), std::string::npos) << r.err;
    if (!row.shown.empty()) {
      EXPECT_NE(r.err.find("entry \"" + Utf16ToUtf8(row.shown) + "\""), std::string::npos) << r.err;
    }
  }
}

// Two spellings of one file are installed as one: verify says which.
TEST_F(KittoolTest, VerifySaysWhichEntriesNameOneFile) {
  std::string header;
  // Entries 1 and 2 differ only by a leading ".\", entry 3 has a doubled separator, and entry 4 is
  // already in its plain form.
  ASSERT_TRUE(EncodeContainerHeader(
      {}, {{u"x.txt", 0, 1}, {u".\\x.txt", 0, 1}, {u"sub\\\\y.txt", 0, 1}, {u"sub\\z", 0, 1}},
      &header));
  const std::string kit = dir_ / "two.efd";
  WriteBytes(kit, RawDeflate(header + "abcd"));
  Result r = Run("verify " + ShellQuote(kit));
  // Such spellings are reported but are no error: the kit can be installed.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(": ok, 4 entries"), std::string::npos) << r.out;
  // Entries are counted from 1 in the messages, so entry 2 is the second in the list above.
  EXPECT_NE(r.out.find("entry 2 \".\\x.txt\" is installed as \"x.txt\"\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("entry 3 \"sub\\\\y.txt\" is installed as \"sub\\y.txt\"\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"x.txt\" is named by 2 entries; the last one is installed\n"),
            std::string::npos)
      << r.out;
  // An entry that is installed under the name it carries gets no remark.
  EXPECT_EQ(r.out.find("sub\\z"), std::string::npos) << r.out;
}

TEST_F(KittoolTest, ADamagedKitGivesOneLineAndFailure) {
  // The deflate stream is whole and unpacks to eight bytes, so the refusal has to come from
  // reading the container and not from inflating it.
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
    // One newline and, below, the program and kit names at the start: the whole failure is told in
    // a single line.
    EXPECT_EQ(std::count(list.err.begin(), list.err.end(), '\n'), 1) << list.err;
    EXPECT_EQ(list.err.rfind("kittool: " + row.kit + ": ", 0), 0u) << list.err;
    EXPECT_NE(list.err.find(row.reason), std::string::npos) << list.err;
  }
  // The damaged kit was unpacked before it could be refused, and a failed load must not leave that
  // file either.
  EXPECT_TRUE(ListDirectory(dir_.path(), "edf").empty());
}

// Separates a command line that is wrong, status 2, from one that is well formed but cannot be
// carried out, status 1 in the last case.
TEST_F(KittoolTest, CommandLineConventions) {
  Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kittool pack SOURCE_DIR -o KIT", 0), 0u) << help.out;
  Result version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kittool ", 0), 0u) << version.out;

  // The source directory exists, so the rows that name it fail for their arguments and not for a
  // missing directory.
  std::filesystem::create_directory(dir_ / "src");
  // Missing operands, unknown commands and options, options without their value, and values just
  // outside the range. Levels 0 and 10 are refused here, while another test packs with 1 and 9.
  for (const std::string& arguments :
       {std::string(""), std::string("unpack x"), "pack " + ShellQuote(dir_ / "src"),
        "pack -o " + ShellQuote(dir_ / "k.efd"), "pack " + ShellQuote(dir_ / "src") + " -o",
        "pack " + ShellQuote(dir_ / "src") + " -o k --describe en P V", std::string("list"),
        "pack " + ShellQuote(dir_ / "src") + " -o k --bogus", std::string("verify"),
        std::string("verify a b"), std::string("list --long"), std::string("list --wide k"),
        "pack " + ShellQuote(dir_ / "src") + " -o k --level 0",
        "pack " + ShellQuote(dir_ / "src") + " -o k --level=10",
        "pack " + ShellQuote(dir_ / "src") + " -o k --level x",
        "pack " + ShellQuote(dir_ / "src") + " -o k --level",
        "pack " + ShellQuote(dir_ / "src") + " -o k --threads 0",
        "pack " + ShellQuote(dir_ / "src") + " -o k --threads=257",
        "pack " + ShellQuote(dir_ / "src") + " -o k --threads -1",
        "pack " + ShellQuote(dir_ / "src") + " -o k --threads"}) {
    Result result = Run(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(result.out, "") << arguments;
    EXPECT_NE(result.err.find("kittool: "), std::string::npos) << arguments;
  }
  // The arguments are complete here; only the directory they name is absent.
  Result missing =
      Run("pack " + ShellQuote(dir_ / "missing") + " -o " + ShellQuote(dir_ / "k.efd"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("not a directory"), std::string::npos) << missing.err;
}

// Every option and command of --help is in the manual page.
TEST_F(KittoolTest, EveryOptionOfTheHelpIsInTheManual) {
  Result help = Run("--help");
  ASSERT_EQ(help.status, 0);
  std::string manual = ReadBytes(MANUAL_PATH);
  ASSERT_FALSE(manual.empty());
  // The page writes a hyphen as \-. Removing just the backslash turns \-\-long into --long, the
  // form in which the help prints it. Each round removes one, so the loop ends.
  for (size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
  std::vector<std::string> words;
  // Collects the options from the help text. Each hyphen starts a run of hyphens and small
  // letters; the search goes on behind that run.
  for (size_t at = 0; (at = help.out.find_first_of("-", at)) != std::string::npos;) {
    size_t end = help.out.find_first_not_of("-abcdefghijklmnopqrstuvwxyz", at);
    std::string word = help.out.substr(at, end - at);
    // Drops a lone hyphen and hyphens inside words. An option stands at the very start, after a
    // space or after an opening bracket.
    if (word.size() > 1 && (at == 0 || help.out[at - 1] == ' ' || help.out[at - 1] == '[')) {
      words.push_back(word);
    }
    // When the run reaches the end of the text this is npos, and the next search then finds
    // nothing and ends the loop.
    at = end;
  }
  // The commands have no hyphen for the scan to find, so they are added by hand.
  for (const char* command : {"pack", "verify", "list"}) words.push_back(command);
  // The page's version is the program's.
  Result version = Run("--version");
  ASSERT_EQ(version.out.rfind("kittool ", 0), 0u);
  ASSERT_EQ(version.out.back(), '\n');
  // Cuts off the 8 characters of "kittool " and the final newline: "kittool 1.2\n" has 12
  // characters, and the 3 from position 8 are "1.2".
  const std::string number = version.out.substr(8, version.out.size() - 9);
  EXPECT_NE(manual.find("\"tavik-kittool " + number + "\""), std::string::npos) << number;
  // Guards the loop below, which would pass without testing much if the scan had found few
  // options. Three of the nine are the commands.
  EXPECT_GE(words.size(), 9u);
  for (const std::string& word : words) {
    // Set in bold, whichever of the bold macros the page uses there.
    EXPECT_TRUE(manual.find(".B " + word) != std::string::npos ||
                manual.find(".BI " + word) != std::string::npos ||
                manual.find(".BR " + word) != std::string::npos)
        << word;
  }
}

// Goes from a good kit to a damaged one, a malformed one, one without a checksum file and one
// whose checksum file is a dangling link, and checks the wording for each.
TEST_F(KittoolTest, VerifyChecksTheKitAndItsChecksumAsTheInstallerDoes) {
  MakeTree(dir_ / "src");
  const std::string kit = dir_ / "kit.efd";
  Result pack = Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit));
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_NE(pack.out.find("kit.efd: 4 files, "), std::string::npos) << pack.out;
  EXPECT_NE(pack.out.find(" bytes packed, ratio "), std::string::npos) << pack.out;
  // sha256sum itself accepts the checksum file.
  ASSERT_EQ(
      std::system(
          ("cd " + ShellQuote(dir_.path()) + " && sha256sum --quiet -c kit.efd.sha256").c_str()),
      0);

  Result verify = Run("verify " + ShellQuote(kit));
  ASSERT_EQ(verify.status, 0) << verify.err;
  // The ratio depends on the compressor, so it is copied from the output itself: the text after
  // "ratio ", 6 characters long, up to ", newest". All the rest has to match exactly, with 70018
  // bytes as the sum of the four files.
  EXPECT_EQ(verify.out,
            kit + ": ok, 4 entries, 70018 bytes in files, ratio " +
                verify.out.substr(verify.out.find("ratio ") + 6,
                                  verify.out.find(", newest") - verify.out.find("ratio ") - 6) +
                ", newest 2001-09-09 01:46:40, oldest 2001-09-09 01:46:40 (UTC), "
                "checksum matches\n");

  // One flipped byte in the middle of the kit.
  std::string bytes = ReadBytes(kit);
  // The checksum file still describes the bytes from before this change, so list must compare the
  // two just as verify does.
  bytes[bytes.size() / 2] ^= 0x01;
  WriteBytes(kit, bytes);
  for (const char* command : {"verify ", "list "}) {
    Result damaged = Run(command + ShellQuote(kit));
    EXPECT_EQ(damaged.status, 1) << command;
    EXPECT_EQ(damaged.out, "") << command;
    EXPECT_NE(damaged.err.find("download it again"), std::string::npos) << damaged.err;
  }
  EXPECT_TRUE(ListDirectory(dir_.path(), "edf").empty());

  // No checksum file lies beside this kit, so here the message comes from the contents and does
  // not suggest another download.
  WriteBytes(dir_ / "bad.efd", RawDeflate(U32(1) + U32(5)));
  Result bad = Run("verify " + ShellQuote(dir_ / "bad.efd"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("damaged, or not a kit"), std::string::npos) << bad.err;
  // This folder holds data.bin alone, which gives the single entry and the 70000 bytes expected
  // below.
  Result one =
      Run("pack " + ShellQuote(dir_ / "src/conf/deep") + " -o " + ShellQuote(dir_ / "one.efd"));
  ASSERT_EQ(one.status, 0) << one.err;
  // A missing checksum file is allowed: verify still succeeds but says that there was none.
  std::filesystem::remove(dir_ / "one.efd.sha256");
  Result unchecked = Run("verify " + ShellQuote(dir_ / "one.efd"));
  EXPECT_EQ(unchecked.status, 0) << unchecked.err;
  EXPECT_NE(unchecked.out.find("1 entries, 70000 bytes in files"), std::string::npos)
      << unchecked.out;
  EXPECT_NE(unchecked.out.find("no checksum file"), std::string::npos) << unchecked.out;

  // A checksum file that is no checksum file is named and told as such.
  ASSERT_EQ(symlink("gone", (dir_ / "one.efd.sha256").c_str()), 0);
  Result dangling = Run("verify " + ShellQuote(dir_ / "one.efd"));
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.err,
            "kittool: " + dir_ / "one.efd.sha256" +
                ": is a symbolic link that leads to no file; the kit was not checked\n");
}

TEST_F(KittoolTest, LevelsProgressOnATerminalOnlyAndTheChecksumFileWrittenWithCare) {
  MakeTree(dir_ / "src");
  std::string text;
  // 7919 has no factor in common with 1000, so the keys run through all thousand values in a
  // scattered order. That leaves the compressor enough to search for that the levels differ in
  // size.
  for (int i = 0; i < 20000; ++i) text += "key" + std::to_string(i * 7919 % 1000) + "=value\n";
  WriteBytes(dir_ / "src/big.cfg", text);
  const std::string source = ShellQuote(dir_ / "src");
  // The two runs also cover both ways of writing the option, with a space and with an equals sign.
  ASSERT_EQ(Run("pack " + source + " -o " + ShellQuote(dir_ / "1.efd") + " --level 1").status, 0);
  ASSERT_EQ(Run("pack " + source + " -o " + ShellQuote(dir_ / "9.efd") + " --level=9").status, 0);
  EXPECT_LT(ReadBytes(dir_ / "9.efd").size(), ReadBytes(dir_ / "1.efd").size());
  for (const char* kit : {"1.efd", "9.efd"}) {
    EXPECT_EQ(Run("verify " + ShellQuote(dir_ / kit)).status, 0) << kit;
  }

  // On a terminal (script gives it one) the files and bytes done and the
  // rate are shown; the runs above, on files, showed nothing.
  const std::string command =
      std::string(KITTOOL_PATH) + " pack " + source + " -o " + ShellQuote(dir_ / "t.efd");
  // script runs the command on a pseudo-terminal: -q drops its own messages, -e passes on the
  // command's exit status and -c takes the command as one argument, hence the second round of
  // quoting. Its transcript goes to /dev/null.
  Result terminal = RunShell("script -qec " + ShellQuote(command) + " /dev/null");
  EXPECT_EQ(terminal.status, 0) << terminal.err;
  // The four files of MakeTree and big.cfg.
  EXPECT_NE(terminal.out.find("5/5 files, "), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.out.find(" MB/s"), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.out.find("ratio "), std::string::npos) << terminal.out;

  // The checksum file cannot replace a directory: the run fails and says
  // so, and nothing is left beside it.
  std::filesystem::create_directories(dir_ / "d.efd.sha256/inside");
  Result blocked = Run("pack " + source + " -o " + ShellQuote(dir_ / "d.efd"));
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.err.find(dir_ / "d.efd.sha256: "), std::string::npos) << blocked.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace

namespace {

// The shell's lookup succeeds only if the program is on the PATH.
bool HaveMinisign() { return std::system("command -v minisign >/dev/null 2>&1") == 0; }

// Flips one bit of the byte at `offset` from the end of the file (0: last).
void FlipFromEnd(const std::string& path, size_t offset) {
  // The file must hold more than `offset` bytes, or the index would run below zero.
  std::string bytes = ReadBytes(path);
  bytes[bytes.size() - 1 - offset] ^= 0x01;
  WriteBytes(path, bytes);
}

}  // namespace

// Keys and signatures of kittool and of minisign serve either tool.
TEST_F(KittoolTest, SignaturesAreMinisignsInBothDirections) {
  if (!HaveMinisign()) GTEST_SKIP() << "minisign is not installed (scripts/install-deps.sh)";
  MakeTree(dir_ / "src");
  const std::string kit = dir_ / "tavikv8.efd";
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit)).status, 0);
  const std::string q = ShellQuote(kit);
  // Quoted without an extension: the shell joins the quoted part and a following .pub or .key into
  // one word.
  const std::string ours = ShellQuote(dir_ / "ours"), theirs = ShellQuote(dir_ / "theirs");

  Result keygen = Run("keygen -p " + ours + ".pub -s " + ours + ".key");
  ASSERT_EQ(keygen.status, 0) << keygen.err;
  // The secret key file may be read and written by its owner and by nobody else.
  EXPECT_EQ(std::filesystem::status(dir_ / "ours.key").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Run("keygen -p " + ours + ".pub -s " + ours + ".key").status, 1);  // no overwrite
  // -G makes a key pair and -W leaves it without a password. With standard input from /dev/null,
  // no prompt can hold up the test.
  ASSERT_EQ(
      RunShell("minisign -G -W -p " + theirs + ".pub -s " + theirs + ".key </dev/null").status, 0);

  struct Row {
    const char* what;
    std::string sign;  // a command line that signs the kit
    std::string key;   // the public key file that checks it
  } rows[] = {
      {"kittool's key, kittool signs", std::string(KITTOOL_PATH) + " sign -s " + ours + ".key " + q,
       ours + ".pub"},
      {"minisign's key, kittool signs",
       std::string(KITTOOL_PATH) + " sign -s " + theirs + ".key -t 'release 1.0' " + q,
       theirs + ".pub"},
      {"kittool's key, minisign signs", "minisign -S -s " + ours + ".key -m " + q + " </dev/null",
       ours + ".pub"},
      {"minisign's key, minisign signs",
       "minisign -S -s " + theirs + ".key -m " + q + " </dev/null", theirs + ".pub"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row signs the same kit again, so its signature takes the place of the last one.
    ASSERT_EQ(RunShell(row.sign).status, 0);
    Result minisign = RunShell("minisign -V -p " + row.key + " -m " + q);
    EXPECT_EQ(minisign.status, 0) << minisign.err;
    Result verify = Run("verify -p " + row.key + " " + q);
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_NE(verify.out.find("signed with key "), std::string::npos) << verify.out;
  }
  // The signature of the last row is still in place. It was made by minisign without -t, so it
  // carries the default trusted comment, which begins with a timestamp.
  EXPECT_NE(Run("verify -p " + theirs + ".pub " + q).out.find("trusted comment: timestamp:"),
            std::string::npos);
}

// Each way a signature fails gets its own reason, and verify fails.
TEST_F(KittoolTest, VerifyWithAKeyRefusesEveryBrokenSignature) {
  MakeTree(dir_ / "src");
  const std::string kit = dir_ / "tavikv8.efd";
  const std::string signature = kit + ".minisig";
  ASSERT_EQ(Run("pack " + ShellQuote(dir_ / "src") + " -o " + ShellQuote(kit)).status, 0);
  // With the checksum file in place, the flipped byte in the kit could be reported as a bad
  // checksum before the signature is looked at.
  std::filesystem::remove(kit + ".sha256");
  for (const char* name : {"a", "b"}) {
    const std::string base = ShellQuote(dir_ / name);
    ASSERT_EQ(Run("keygen -p " + base + ".pub -s " + base + ".key").status, 0);
  }
  ASSERT_EQ(Run("sign -s " + ShellQuote(dir_ / "a.key") + " " + ShellQuote(kit)).status, 0);
  const std::string kitBytes = ReadBytes(kit), signatureBytes = ReadBytes(signature);
  // A minisign file has four lines, the third being the trusted comment. Starting two from the end
  // skips the final newline, so this is the newline that closes the third line, and the character
  // before it is the comment's last.
  const size_t commentEnd = signatureBytes.rfind('\n', signatureBytes.size() - 2);
  // `damage` spoils the kit or its signature in place, and `key` is the base name of the public
  // key used afterwards.
  struct Row {
    const char* what;
    std::function<void()> damage;
    const char* key;
    const char* reason;
  } rows[] = {
      {"a flipped byte in the kit", [&] { FlipFromEnd(kit, 10); }, "a", "does not match the kit"},
      {"a flipped byte in the signature",
       [&] {
         std::string bytes = signatureBytes;
         // Another base64 letter: a flipped bit could make '+' or '/' no
         // base64 at all, which is a damaged file, not a wrong signature.
         char& c = bytes[bytes.find('\n') + 20];
         c = c == 'A' ? 'B' : 'A';
         WriteBytes(signature, bytes);
       },
       "a", "does not match the kit"},
      {"a changed trusted comment",
       [&] {
         std::string bytes = signatureBytes;
         bytes[commentEnd - 1] ^= 0x01;
         WriteBytes(signature, bytes);
       },
       "a", "trusted comment was changed"},
      {"another key", [] {}, "b", "made with another key"},
      {"a truncated signature file",
       [&] { WriteBytes(signature, signatureBytes.substr(0, signatureBytes.size() / 2)); }, "a",
       "not a complete minisign signature"},
      {"a directory",
       [&] {
         std::filesystem::remove(signature);
         std::filesystem::create_directory(signature);
       },
       "a", "is a directory"},
      {"a link to no file",
       [&] {
         std::filesystem::remove_all(signature);
         std::filesystem::create_symlink(dir_ / "nowhere", signature);
       },
       "a", "symbolic link that leads to no file"},
      {"no signature", [&] { std::filesystem::remove(signature); }, "a", "the kit is not signed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // An earlier row may have left a directory or a link at this name. Neither can stay: a
    // directory cannot be written as a file, and a write through the link would land on its
    // target.
    std::filesystem::remove_all(signature);
    WriteBytes(kit, kitBytes);
    WriteBytes(signature, signatureBytes);
    // The restored pair has to pass first, so that the failure below can only come from the damage
    // or from the other key.
    ASSERT_EQ(Run("verify -p " + ShellQuote(dir_ / "a.pub") + " " + ShellQuote(kit)).status, 0);
    row.damage();
    Result r = Run("verify -p " + ShellQuote(dir_ / (std::string(row.key) + ".pub")) + " " +
                   ShellQuote(kit));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.reason), std::string::npos) << r.err;
  }
}
