// The decisions both front ends share, without a display: HOME, TMPDIR and the
// kit in a sandbox, kits packed by kittool.
#include "flow/install_flow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "base/messages.h"
#include "base/text.h"
#include "flow/kit_location.h"
#include "tests/flow/app_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/tmpfs_mount.h"

namespace {

std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

// Barely compressible bytes: a kit made of them stays about their size.
std::string Noise(int size) {
  std::string noise;
  unsigned x = 12345;
  for (int i = 0; i < size; ++i) noise += static_cast<char>((x = x * 1103515245 + 12345) >> 16);
  return noise;
}

TEST(InstallFlowTest, PreparationDecidesWhichMessageAndLeavesNothingBehind) {
  Sandbox box;
  box.AddSourceFile("a.txt", "a");
  ASSERT_TRUE(box.Pack(box.root.path() + "/good.efd"));
  const std::string good = ReadBytes(box.root.path() + "/good.efd");
  std::optional<TmpfsMount> smallTmp;
  struct Case {
    const char* name;
    std::function<bool()> make;  // false: the case cannot be made here
    const char16_t* target;      // the --target option, null for none
    const char* key;             // null: the kit is loaded
    std::string directory;       // the proposal afterwards (for a loaded kit)
  } cases[] = {
      {"no kit", [] { return true; }, nullptr, "IDS_ERROR_NOSOURCE", ""},
      {"other letter case",
       [&] {
         WriteBytes(box.kitDir + "/TAVIKV8.EFD", good);
         return true;
       },
       nullptr, "IDS_ERROR_NOSOURCE", ""},
      {"empty kit: the space check passes, the load fails",
       [&] {
         WriteBytes(box.kitPath, "");
         return true;
       },
       nullptr, "IDS_ERROR_DAMAGEDSOURCE", ""},
      {"not deflate",
       [&] {
         WriteBytes(box.kitPath, std::string(4000, '\xff'));
         return true;
       },
       nullptr, "IDS_ERROR_DAMAGEDSOURCE", ""},
      {"cut short",
       [&] {
         WriteBytes(box.kitPath, good.substr(0, good.size() / 2));
         return true;
       },
       nullptr, "IDS_ERROR_DAMAGEDSOURCE", ""},
      // Nobody writes into it: the preparation must not wait for a writer.
      {"a FIFO", [&] { return mkfifo(box.kitPath.c_str(), 0600) == 0; }, nullptr,
       "IDS_ERROR_DAMAGEDSOURCE", ""},
      {"one flipped byte, with the checksum file kittool wrote",
       [&] {
         std::string flipped = good;
         flipped[flipped.size() / 2] ^= 0x10;
         WriteBytes(box.kitPath, flipped);
         WriteBytes(box.kitPath + ".sha256", ReadBytes(box.root.path() + "/good.efd.sha256"));
         return true;
       },
       nullptr, "IDS_ERROR_KITCHECKSUM", ""},
      {"too little room in TMPDIR for three times the kit",
       [&] {
         box.AddSourceFile("noise.bin", Noise(40000));
         if (!box.Pack(box.kitPath)) return false;
         smallTmp.emplace(box.tmp, "size=64k");
         return smallTmp->mounted();
       },
       nullptr, "IDS_ERROR_NOSPACE", ""},
      {"a good kit: the default proposal",
       [&] {
         WriteBytes(box.kitPath, good);
         return true;
       },
       nullptr, nullptr, box.defaultTemplates},
      {"--target replaces the proposal, normalised",
       [&] {
         WriteBytes(box.kitPath, good);
         return true;
       },
       u"\\srv\\tmpl\\", nullptr, "/srv/tmpl/"},
      {"an empty --target leaves no directory",
       [&] {
         WriteBytes(box.kitPath, good);
         return true;
       },
       u"", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(box.kitPath.c_str());
    unlink((box.kitPath + ".sha256").c_str());
    unlink((box.kitDir + "/TAVIKV8.EFD").c_str());
    smallTmp.reset();
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << (smallTmp ? smallTmp->error() : "") << "\n";
      continue;
    }
    TemplateSettings settings;
    DistributionKit kit;
    std::u16string target = c.target ? c.target : u"";
    Preparation p = PrepareInstallation(true, c.target ? &target : nullptr, &settings, &kit);
    EXPECT_EQ(U8(p.kitPath), box.kitPath);
    if (c.key) {
      EXPECT_STREQ(p.failureKey, c.key);
      EXPECT_TRUE(kit.entries.empty());
    } else {
      EXPECT_EQ(p.failureKey, nullptr);
      EXPECT_EQ(kit.entries.size(), 1u);
      EXPECT_EQ(U8(settings.templateDirectory), c.directory);
    }
    kit.Release();
    // No unpacked container, no probe file, no launcher file.
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
    EXPECT_TRUE(ListDirectory(box.home).empty());
  }
}

// A temporary directory that passes the size check but cannot hold the
// unpacked kit, or where no file can be made, is told as such and named, not
// as a damaged kit. The first is found out from the kit's table, before the
// container fills the directory, and told like the size check with the
// container's true size.
TEST(InstallFlowTest, ATemporaryDirectoryThatCannotTakeTheContainerIsToldAsSuch) {
  Sandbox box;
  box.AddSourceFile("zeros.bin", std::string(1 << 20, '\0'));  // packs small
  ASSERT_TRUE(box.Pack(box.kitPath));
  std::string small = box.root.path() + "/small";
  mkdir(small.c_str(), 0755);
  TmpfsMount tmpfs(small, "size=64k");
  // A directory whose own path fits, but not with a file name added.
  std::string deep = box.root.path();
  while (deep.size() < 4090) {
    deep += "/" + std::string(std::min<size_t>(200, 4090 - deep.size() - 1), 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  // The 1 MiB file and a 62-byte table, rounded up; the tmpfs, empty.
  std::u16string space = GetMessage("IDS_TEMP_SPACE");
  ReplaceAll(space, u"{needed}", u"1025 KB");
  ReplaceAll(space, u"{free}", u"64 KB");
  struct Case {
    std::string tmp;
    const char* key;
    std::string detail;
  } cases[] = {
      {small, "IDS_ERROR_NOSPACE", small + "/\n" + U8(space)},
      {deep, "IDS_ERROR_TEMPWRITE", deep + "/"},
  };
  for (const Case& c : cases) {
    if (c.tmp == small && !tmpfs.mounted()) {
      std::cout << "[  SKIPPED ] a full tmpfs: " << tmpfs.error() << "\n";
      continue;
    }
    SCOPED_TRACE(c.key);
    EnvScope tmpdir("TMPDIR", c.tmp);
    TemplateSettings settings;
    DistributionKit kit;
    Preparation p = PrepareInstallation(true, nullptr, &settings, &kit);
    EXPECT_STREQ(p.failureKey, c.key);
    EXPECT_EQ(U8(PreparationMessage(p)), U8(GetMessage(c.key)) + "\n" + c.detail);
    kit.Release();
    EXPECT_TRUE(ListDirectory(c.tmp, "edf").empty());
  }
}

// A checksum file that cannot be used is told as what it is, with its path on
// a line of its own, not as a damaged kit; the --tag form of sha256sum is
// taken like the plain one.
TEST(InstallFlowTest, AChecksumFileThatCannotBeUsedIsToldAsWhatItIsAndNamed) {
  Sandbox box;
  box.AddSourceFile("a.txt", "a");
  ASSERT_TRUE(box.Pack(box.kitPath));
  const std::string sidecar = box.kitPath + ".sha256";
  const std::string line = ReadBytes(sidecar);
  const std::string digest = line.substr(0, 64);
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* key;  // null: the kit is loaded
  } cases[] = {
      {"the --tag form", [&] { WriteBytes(sidecar, "SHA256 (tavikv8.efd) = " + digest + "\n"); },
       nullptr},
      {"a directory", [&] { std::filesystem::create_directory(sidecar); },
       "IDS_CHECKSUM_DIRECTORY"},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(sidecar.c_str(), 0600), 0); },
       "IDS_CHECKSUM_SPECIAL"},
      {"a dangling link", [&] { ASSERT_EQ(symlink("gone", sidecar.c_str()), 0); },
       "IDS_CHECKSUM_BROKENLINK"},
      {"a link loop", [&] { ASSERT_EQ(symlink("tavikv8.efd.sha256", sidecar.c_str()), 0); },
       "IDS_CHECKSUM_BROKENLINK"},
      {"empty", [&] { WriteBytes(sidecar, ""); }, "IDS_CHECKSUM_EMPTY"},
      {"not a checksum line", [&] { WriteBytes(sidecar, "<html>Not found</html>\n"); },
       "IDS_CHECKSUM_NOTSUM"},
      {"a matching line after all", [&] { WriteBytes(sidecar, line); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(sidecar);
    c.make();
    TemplateSettings settings;
    DistributionKit kit;
    Preparation p = PrepareInstallation(true, nullptr, &settings, &kit);
    if (c.key) {
      EXPECT_STREQ(p.failureKey, c.key);
      EXPECT_EQ(U8(PreparationMessage(p)), U8(GetMessage(c.key)) + "\n" + sidecar);
      EXPECT_TRUE(kit.entries.empty());
    } else {
      EXPECT_EQ(p.failureKey, nullptr);
      EXPECT_EQ(kit.entries.size(), 1u);
    }
    kit.Release();
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
  }
}

// --kit names the kit or its directory, wherever it lies and whatever lies
// in the current directory; its checksum file is the one beside it, and a
// path without a kit is named.
TEST(InstallFlowTest, AGivenKitIsTakenAsAFileOrFromItsDirectory) {
  Sandbox box;
  box.AddSourceFile("a.txt", "a");
  ASSERT_TRUE(box.Pack(box.kitPath));  // in the current directory: never taken
  box.AddSourceFile("b.txt", "b");
  const std::string downloads = box.root.path() + "/Downloads";
  const std::string kitFile = downloads + "/tavikv8.efd";
  ASSERT_TRUE(std::filesystem::create_directory(downloads));
  ASSERT_TRUE(box.Pack(kitFile));
  const std::string good = ReadBytes(kitFile);
  const std::string sum = ReadBytes(kitFile + ".sha256");
  struct Case {
    const char* name;
    std::string given;
    std::function<void()> make;
    std::string kitPath;  // where the kit was looked for
    const char* key;      // null: the kit is loaded (two entries)
    std::string detail;
  } cases[] = {
      {"the file", kitFile, [] {}, kitFile, nullptr, ""},
      {"its directory", downloads, [] {}, kitFile, nullptr, ""},
      {"its directory with a slash", downloads + "/", [] {}, kitFile, nullptr, ""},
      {"relative to the current directory", "../Downloads/tavikv8.efd", [] {}, kitFile,
       nullptr, ""},
      {"a kit under another name, with its checksum file renamed too",
       downloads + "/tavikv8 (1).efd",
       [&] {
         std::filesystem::rename(kitFile, downloads + "/tavikv8 (1).efd");
         std::filesystem::rename(kitFile + ".sha256", downloads + "/tavikv8 (1).efd.sha256");
       },
       downloads + "/tavikv8 (1).efd", nullptr, ""},
      {"the checksum file beside it is checked", kitFile,
       [&] {
         std::string flipped = good;
         flipped[flipped.size() / 2] ^= 0x10;
         WriteBytes(kitFile, flipped);
       },
       kitFile, "IDS_ERROR_KITCHECKSUM", ""},
      {"a missing file", downloads + "/gone.efd", [] {}, downloads + "/gone.efd",
       "IDS_ERROR_NOSOURCE", downloads + "/gone.efd"},
      {"a directory without a kit", box.home, [] {}, box.home + "/tavikv8.efd",
       "IDS_ERROR_NOSOURCE", box.home + "/tavikv8.efd"},
      {"an empty path", "", [] {}, "", "IDS_ERROR_NOSOURCE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(downloads)) {
      std::filesystem::remove(entry.path());
    }
    WriteBytes(kitFile, good);
    WriteBytes(kitFile + ".sha256", sum);
    c.make();
    TemplateSettings settings;
    DistributionKit kit;
    std::u16string given = FromMultibyte(c.given);
    Preparation p = PrepareInstallation(true, nullptr, &settings, &kit, &given);
    EXPECT_EQ(U8(p.kitPath), c.kitPath);
    if (c.key) {
      EXPECT_STREQ(p.failureKey, c.key);
      EXPECT_EQ(U8(p.failureDetail), c.detail);
      EXPECT_TRUE(kit.entries.empty());
    } else {
      EXPECT_EQ(p.failureKey, nullptr);
      EXPECT_EQ(kit.entries.size(), 2u);
    }
    kit.Release();
    EXPECT_TRUE(ListDirectory(box.tmp).empty());
  }
}

TEST(InstallFlowTest, RoomToUnpackIsThreeTimesTheKitWithoutOverflow) {
  constexpr uint64_t k4G = uint64_t{1} << 32;
  struct Case {
    uint64_t kit, available;
    bool room;
  } cases[] = {
      {0, 0, true},
      {10, 30, true},  // exactly three times
      {10, 29, false},
      {k4G, 3 * k4G, true},  // beyond 4 GiB, never reduced modulo 2^32
      {k4G + 1, 3 * k4G, false},
      {UINT64_MAX / 3, UINT64_MAX, true},
      {UINT64_MAX / 3 + 1, UINT64_MAX, false},  // 3 x kit would overflow
      {UINT64_MAX, UINT64_MAX, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasRoomToUnpack(c.kit, c.available), c.room) << c.kit << " in " << c.available;
  }
}

TEST(InstallFlowTest, ChosenDirectoryIsNormalisedAndRefusedOnlyWhenUnusable) {
  // Relative names become absolute against the current directory.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::u16string here = std::string(cwd) == "/" ? u"" : FromMultibyte(cwd);
  EnvScope home("HOME", "/home/h");
  struct Case {
    std::u16string typed;
    std::u16string directory;
    const char* refusal;
  } cases[] = {
      {u"\\home\\u\\tmpl", u"/home/u/tmpl", nullptr},
      {u"/home/u/t/", u"/home/u/t/", nullptr},
      {u"/home/u/new/../t/./", u"/home/u/t/", nullptr},
      {u"C:\\t", here + u"/C:/t", nullptr},
      {u"   ", here + u"/   ", nullptr},  // blanks are a directory name
      {u"relative\\dir", here + u"/relative/dir", nullptr},
      {u"", u"", "IDS_SETUP_EMPTYTARGET"},
      // A line break would split the launcher file's entry.
      {u"/home/u/a\nb", u"", "IDS_SETUP_EMPTYTARGET"},
      {u"/home/u/a\rb", u"", "IDS_SETUP_EMPTYTARGET"},
      // A leading "~" is the home directory, as in a shell; it was once
      // taken for a folder named "~" in the current directory.
      {u"~", u"/home/h", nullptr},
      {u"~/t/../tmpl/", u"/home/h/tmpl/", nullptr},
      {u"~\\tmpl", u"/home/h/tmpl", nullptr},
      {u"/srv/~/t", u"/srv/~/t", nullptr},  // only at the start
      {u"~u/tmpl", u"", "IDS_SETUP_TILDE"},  // another user's: not guessed
      {u"~~", u"", "IDS_SETUP_TILDE"},
  };
  for (const Case& c : cases) {
    std::u16string directory = u"unchanged";
    const char* refusal = AcceptChosenDirectory(c.typed, &directory);
    EXPECT_EQ(U8(directory), U8(c.directory));
    if (c.refusal) {
      EXPECT_STREQ(refusal, c.refusal);
    } else {
      EXPECT_EQ(refusal, nullptr) << U8(c.typed);
    }
  }
  // Without a home directory that is a path, "~" cannot be expanded.
  EnvScope relativeHome("HOME", "h");
  std::u16string directory = u"unchanged";
  EXPECT_STREQ(AcceptChosenDirectory(u"~/t", &directory), "IDS_SETUP_TILDE");
  EXPECT_EQ(U8(directory), "");
  EXPECT_EQ(U8(ChosenDirectoryRefusal("IDS_SETUP_TILDE", u"~/t")),
            U8(GetMessage("IDS_SETUP_TILDE")) + "\n~/t");
}

TEST(InstallFlowTest, DescriptionIsOfferedOnlyWhenPresentAndInsideTheDirectory) {
  TempDir dir;
  WriteBytes(dir / "t/docs/d.htm", "<html/>");
  WriteBytes(dir / "t/docs/de.htm", "<html/>");
  WriteBytes(dir / "outside.htm", "outside");
  struct Case {
    std::vector<KitDescription> kit;
    const char16_t* language;
    std::string directory;  // under dir
    std::string offered;    // under dir, empty for nothing
  } cases[] = {
      {{{u"en", u"P", u"V", u"docs\\d.htm"}}, u"en", "/t", "/t/docs/d.htm"},  // "/" put between
      {{{u"en", u"P", u"V", u"docs\\d.htm"}}, u"en", "/t/", "/t/docs/d.htm"},
      {{{u"en", u"P", u"V", u"docs\\d.htm"}, {u"de", u"P", u"V", u"docs\\de.htm"}},
       u"DE",
       "/t",
       "/t/docs/de.htm"},
      {{{u"en", u"P", u"V", u"docs\\d.htm"}}, u"fr", "/t", "/t/docs/d.htm"},  // English fallback
      {{{u"en", u"P", u"V", u"docs\\missing.htm"}}, u"en", "/t", ""},
      {{{u"en", u"P", u"V", u"..\\outside.htm"}}, u"en", "/t", ""},
      {{{u"en", u"P", u"V", u"docs/../../outside.htm"}}, u"en", "/t", ""},
      {{{u"en", u"P", u"V", FromMultibyte(dir / "outside.htm")}}, u"en", "/t", ""},
      {{{u"en", u"P", u"V", u""}}, u"en", "/t", ""},
      {{}, u"en", "/t", ""},
  };
  for (const Case& c : cases) {
    std::string directory = dir.path() + c.directory;
    std::u16string offered = DescriptionToOpen(c.kit, c.language, FromMultibyte(directory));
    EXPECT_EQ(U8(offered), c.offered.empty() ? "" : dir.path() + c.offered)
        << (c.kit.empty() ? "no description" : U8(c.kit[0].descriptionPath)) << " into "
        << c.directory;
  }
}

// A stop is told as cancelled only when its undo put everything back; only
// an installed run is recorded in the launcher file.
TEST(InstallFlowTest, OnlyAnInstalledRunIsRecordedAndOnlyAWholeUndoIsACancel) {
  Sandbox box;
  const std::string launcher = box.home + "/.Tavik/tavikestart/tavikestart.cfg";
  const std::string directory = box.root.path() + "/t";
  struct Case {
    RunPhase phase;
    RunFailure failure;
    RunEnd end;
  } cases[] = {
      {RunPhase::kInstalled, {}, RunEnd::kInstalled},
      {RunPhase::kCancelled, {}, RunEnd::kCancelled},
      {RunPhase::kCancelled, {"", u"", /*undoIncomplete=*/true, {}, {}}, RunEnd::kFailed},
      {RunPhase::kCancelled, {"", u"", false, {u"/t/.v8stp0/backup"}, {}}, RunEnd::kFailed},
      {RunPhase::kCancelled, {"", u"", false, {}, {u"/t/changed"}}, RunEnd::kFailed},
      {RunPhase::kFailed, {"IDS_FAILURE_NOSPACE", u"/t/a", false, {}, {}}, RunEnd::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    EXPECT_EQ(JudgeRunEnd(c.phase, c.failure), c.end);
    unlink(launcher.c_str());
    TemplateSettings settings;
    Recording recording = RecordInstalledRun(c.phase, FromMultibyte(directory + "/"), &settings);
    if (c.end == RunEnd::kInstalled) {
      EXPECT_EQ(recording, Recording::kRecorded);
      EXPECT_EQ(ReadBytes(launcher), "ConfigurationTemplatesLocation=" + directory + "\n");
    } else {
      EXPECT_EQ(recording, Recording::kNothingToRecord);
      EXPECT_FALSE(Exists(launcher));
    }
  }
}

TEST(InstallFlowTest, WelcomeTextNamesProductAndVendorWithDefaults) {
  SetCurrentLanguage(FindLanguage("en"));
  const std::u16string title = u"Welcome to the product installation program ";
  std::vector<KitDescription> kit = {
      {u"DE", u"Vorlagen", u"Hersteller", u"doc\\de.htm"},
      {u"ru", u"", u"Vendor V", u""},
      {u"en", u"Product P", u"", u""},
  };
  struct Case {
    const char16_t* language;
    std::u16string expected;
  } cases[] = {
      {u"de", title + u"Vorlagen (Hersteller)."},  // case of the code does not matter
      {u"ru", title + u"<Product> (Vendor V)."},   // empty product alone is replaced
      {u"en", title + u"Product P (<Vendor>)."},
      {u"fr", title + u"<Product> (<Vendor>)."},  // no fallback to "en"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(ComposeWelcomeText(kit, c.language)), U8(c.expected)) << U8(c.language);
  }
  // The defaults follow the interface language.
  SetCurrentLanguage(FindLanguage("fr"));
  std::u16string french = ComposeWelcomeText(kit, u"fr");
  EXPECT_EQ(french, GetMessage("IDS_WELCOME_TITLE") + u" " + GetMessage("IDS_DEFPRODUCT") + u" (" +
                        GetMessage("IDS_DEFPROVIDER") + u").");
  SetCurrentLanguage(FindLanguage("en"));
}

// Each language punctuates the line itself: Chinese with full-width brackets
// and its own full stop, Armenian with its full stop. A placeholder inside
// the kit's names is not expanded.
TEST(InstallFlowTest, WelcomeLineIsPunctuatedByTheLanguage) {
  std::vector<KitDescription> kit = {
      {u"zh", u"\u6A21\u677F", u"\u5382\u5546", u""},
      {u"hy", u"\u0531\u0580\u057F", u"\u0544\u0561\u057F", u""},
      {u"en", u"P %3", u"V %1", u""},
  };
  struct Case {
    const char* language;
    std::u16string tail;  // after the language's welcome title
  } cases[] = {
      {"zh", u"\uFF1A\u6A21\u677F\uFF08\u5382\u5546\uFF09\u3002"},
      {"hy", u" \u0531\u0580\u057F (\u0544\u0561\u057F)\u0589"},
      {"en", u" P %3 (V %1)."},
  };
  for (const Case& c : cases) {
    SetCurrentLanguage(FindLanguage(c.language));
    EXPECT_EQ(U8(ComposeWelcomeText(kit, Utf8ToUtf16(c.language))),
              U8(GetMessage("IDS_WELCOME_TITLE") + c.tail))
        << c.language;
  }
  SetCurrentLanguage(FindLanguage("en"));
}

TEST(LocateKitTest, BesideTheExecutableOrInTheCurrentDirectory) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string self(exe, n);
  EXPECT_EQ(Utf16ToUtf8(LocateKit(false)), self.substr(0, self.rfind('/')) + "/tavikv8.efd");

  // A current directory far longer than 260 bytes is taken whole.
  TempDir dir;
  std::string deep = dir.path();
  for (int i = 0; i < 12; ++i) deep += "/" + std::string(40, 'a' + i);
  ASSERT_EQ(system(("mkdir -p '" + deep + "'").c_str()), 0);
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::string found = Utf16ToUtf8(LocateKit(true));
  ASSERT_EQ(chdir(saved), 0);
  EXPECT_EQ(found, deep + "/tavikv8.efd");
}

}  // namespace

// A kit signed by a trusted key names it on a line of its own: by the
// comment an administrator gave its key file, else by its id.
TEST(InstallFlowTest, WelcomeTextNamesTheSignersKey) {
  SetCurrentLanguage(FindLanguage("en"));
  std::vector<KitDescription> kit = {{u"en", u"P", u"V", u""}};
  KitSigner signer;
  signer.key.id = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  struct Case {
    std::string comment;
    const char* named;
  } cases[] = {
      {"Example Ltd release key", "Example Ltd release key"},
      {"minisign public key FEDCBA9876543210", "FEDCBA9876543210"},
      {"", "FEDCBA9876543210"},
      {"evil \x1B[2J", "evil \\x1B[2J"},
  };
  const std::u16string plain = ComposeWelcomeText(kit, u"en");
  EXPECT_EQ(plain.find(u'\n'), std::u16string::npos);
  for (const Case& c : cases) {
    signer.key.comment = c.comment;
    EXPECT_EQ(U8(ComposeWelcomeText(kit, u"en", signer)),
              U8(plain) + "\nSigned with the trusted key " + c.named + ".")
        << c.comment;
  }
}
