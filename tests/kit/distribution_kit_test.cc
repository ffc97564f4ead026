#include "kit/distribution_kit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "base/text.h"
#include "fs/file_layer.h"
#include "kit/inflate.h"
#include "kit/kit_checksum.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

std::u16string U16(const std::string& text) { return FromMultibyte(text); }

std::u16string Repeated(const std::u16string& text, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const std::string kEmptyShortForm = U32(0) + Counted(u"") + Counted(u"") + Counted(u"");

// Two descriptions and three entries; the last entry's contents end the
// container, so any shorter container is damaged.
std::string SampleContainer(const std::string& bigContents = "second file") {
  return U32(1) + U32(2) + DescriptionRecord(u"de", u"Produkt", u"Hersteller", u"") +
         DescriptionRecord(u"EN", u"Product", u"Vendor", u"doc\\en.html") + U32(3) +
         EntryRecord(u"a\\b.txt", 130000000000000000ull, 0, 5) +
         EntryRecord(u"empty", 130000000010000000ull, 5, 0) +
         EntryRecord(u"c.bin", 130000000020000000ull, 5,
                     static_cast<uint32_t>(bigContents.size())) +
         "first" + bigContents;
}

class DistributionKitTest : public ::testing::Test {
 protected:
  DistributionKitTest() : tmp_(MakeDirectory(dir_ / "tmp")), tmpdir_("TMPDIR", tmp_) {}

  static std::string MakeDirectory(const std::string& path) {
    std::filesystem::create_directory(path);
    return path;
  }

  uint32_t LoadKit(const std::string& kit) {
    WriteBytes(kitPath_, kit);
    return kit_.Load(U16(kitPath_));
  }
  uint32_t LoadContainer(const std::string& container) { return LoadKit(RawDeflate(container)); }

  // The state every failed Load must leave.
  void ExpectReleased(const std::string& what) {
    EXPECT_TRUE(kit_.entries.empty()) << what;
    EXPECT_EQ(kit_.unpackedHandle, INVALID_HANDLE_VALUE) << what;
    EXPECT_TRUE(kit_.unpackedPath.empty()) << what;
    EXPECT_TRUE(ListDirectory(tmp_, "edf").empty()) << what;
  }

  std::string Contents(const KitEntry& entry) {
    std::string bytes(entry.dataSize, '\0');
    uint32_t count = 0;
    EXPECT_EQ(SetFilePointer(kit_.unpackedHandle, static_cast<uint32_t>(entry.dataOffset),
                             static_cast<uint32_t>(entry.dataOffset >> 32), FILE_BEGIN),
              static_cast<int64_t>(entry.dataOffset));
    EXPECT_EQ(ReadFile(kit_.unpackedHandle, bytes.data(), entry.dataSize, &count), 0u);
    bytes.resize(count);
    return bytes;
  }

  void ExpectSampleLoaded(const std::string& bigContents = "second file") {
    ASSERT_EQ(kit_.descriptions.size(), 2u);
    EXPECT_EQ(kit_.descriptions[1].language, u"EN");
    EXPECT_EQ(kit_.descriptions[1].product, u"Product");
    EXPECT_EQ(kit_.descriptions[1].vendor, u"Vendor");
    EXPECT_EQ(kit_.descriptions[1].descriptionPath, u"doc\\en.html");
    ASSERT_EQ(kit_.entries.size(), 3u);
    EXPECT_EQ(kit_.entries[0].name, u"a\\b.txt");
    EXPECT_EQ(kit_.entries[0].lastWriteTime, 130000000000000000ull);
    EXPECT_EQ(kit_.entries[1].name, u"empty");
    EXPECT_EQ(kit_.entries[2].lastWriteTime, 130000000020000000ull);
    EXPECT_EQ(Contents(kit_.entries[0]), "first");
    EXPECT_EQ(Contents(kit_.entries[1]), "");
    EXPECT_TRUE(Contents(kit_.entries[2]) == bigContents);
  }

  TempDir dir_;
  std::string tmp_;
  EnvScope tmpdir_;
  std::string kitPath_ = dir_ / "tavikv8.efd";
  DistributionKit kit_;
};

TEST_F(DistributionKitTest, LoadsDescriptionsAndEntriesAndReleasesTheContainer) {
  EXPECT_EQ(kit_.copyBufferSize, 1048576u);
  ASSERT_NE(kit_.copyBuffer, nullptr);
  ASSERT_EQ(LoadContainer(SampleContainer()), ERROR_SUCCESS);
  ExpectSampleLoaded();
  EXPECT_EQ(kit_.descriptions[0].language, u"de");
  EXPECT_EQ(kit_.descriptions[0].descriptionPath, u"");
  // Offsets are absolute: past the tables, where the data area starts.
  const uint64_t dataStart = SampleContainer().size() - 16;
  EXPECT_EQ(kit_.entries[0].dataOffset, dataStart);
  EXPECT_EQ(kit_.entries[2].dataOffset, dataStart + 5);
  EXPECT_EQ(ToMultibyte(kit_.unpackedPath).rfind(tmp_ + "/edf", 0), 0u);
  EXPECT_EQ(ListDirectory(tmp_, "edf").size(), 1u);

  kit_.Release();
  ExpectReleased("after Release");
  kit_.Release();
  EXPECT_EQ(kit_.descriptions.size(), 2u);
}

TEST_F(DistributionKitTest, ShortFormGivesOneEnglishDescription) {
  ASSERT_EQ(LoadContainer(U32(0) + Counted(u"P") + Counted(u"V") + Counted(u"d\\x.html") + U32(0)),
            ERROR_SUCCESS);
  ASSERT_EQ(kit_.descriptions.size(), 1u);
  EXPECT_EQ(kit_.descriptions[0].language, u"en");
  EXPECT_EQ(kit_.descriptions[0].product, u"P");
  EXPECT_EQ(kit_.descriptions[0].vendor, u"V");
  EXPECT_EQ(kit_.descriptions[0].descriptionPath, u"d\\x.html");
  EXPECT_TRUE(kit_.entries.empty());

  DistributionKit empty;
  WriteBytes(kitPath_, RawDeflate(kEmptyShortForm + U32(0)));
  ASSERT_EQ(empty.Load(U16(kitPath_)), ERROR_SUCCESS);
  ASSERT_EQ(empty.descriptions.size(), 1u);
  EXPECT_EQ(empty.descriptions[0].language, u"en");
  EXPECT_EQ(empty.descriptions[0].product, u"");
}

TEST_F(DistributionKitTest, TableWithNoDescriptionsAndNoEntriesLoads) {
  ASSERT_EQ(LoadContainer(U32(7) + U32(0) + U32(0)), ERROR_SUCCESS);
  EXPECT_TRUE(kit_.descriptions.empty());
  EXPECT_TRUE(kit_.entries.empty());
}

TEST_F(DistributionKitTest, BytesBeyondARecordsFieldsAreSkipped) {
  const std::string container =
      U32(1) + U32(2) + DescriptionRecord(u"de", u"P1", u"V1", u"", "extra..") +
      DescriptionRecord(u"en", u"P2", u"V2", u"x") + U32(2) +
      EntryRecord(u"one", 1, 0, 1, "12345") + EntryRecord(u"two", 2, 1, 2) + "abc";
  ASSERT_EQ(LoadContainer(container), ERROR_SUCCESS);
  ASSERT_EQ(kit_.descriptions.size(), 2u);
  EXPECT_EQ(kit_.descriptions[1].product, u"P2");
  ASSERT_EQ(kit_.entries.size(), 2u);
  EXPECT_EQ(kit_.entries[1].name, u"two");
  EXPECT_EQ(kit_.entries[1].lastWriteTime, 2u);
  EXPECT_EQ(Contents(kit_.entries[0]), "a");
  EXPECT_EQ(Contents(kit_.entries[1]), "bc");
}

TEST_F(DistributionKitTest, EntryContentsMustLieInsideTheContainer) {
  const std::string data = "0123456789";
  struct Row {
    const char* what;
    uint32_t offset;
    uint32_t size;
    uint32_t code;
  } rows[] = {
      {"empty at the start", 0, 0, ERROR_SUCCESS},
      {"empty at the very end", 10, 0, ERROR_SUCCESS},
      {"the whole data area", 0, 10, ERROR_SUCCESS},
      {"one byte past the end", 1, 10, ERROR_INVALID_DATA},
      {"empty beyond the end", 11, 0, ERROR_INVALID_DATA},
      // Wraps to 1 in 32 bits.
      {"offset and size overflowing 32 bits", 0xFFFFFFFFu, 2, ERROR_INVALID_DATA},
      {"both at their largest", 0xFFFFFFFFu, 0xFFFFFFFFu, ERROR_INVALID_DATA},
  };
  for (const Row& row : rows) {
    const std::string container =
        kEmptyShortForm + U32(1) + EntryRecord(u"f", 0, row.offset, row.size) + data;
    EXPECT_EQ(LoadContainer(container), row.code) << row.what;
    if (row.code != ERROR_SUCCESS) ExpectReleased(row.what);
  }
}

TEST_F(DistributionKitTest, DamagedContainersAreInvalidDataWithoutLargeAllocations) {
  const std::string padding(200, '\0');
  std::string recordOneBytePastTheEnd = DescriptionRecord(u"en", u"P", u"V", u"");
  recordOneBytePastTheEnd[0] += 1;
  struct Row {
    const char* what;
    std::string container;
  } rows[] = {
      {"empty container", ""},
      {"form selector cut short", std::string("\x01\x00", 2)},
      {"short form string past the end", U32(0) + U32(100) + std::string(10, 'x')},
      {"short form string of 4 G units", U32(0) + U32(0xFFFFFFFFu) + padding},
      {"description count cut short", U32(1) + std::string("\x02", 1)},
      {"description record missing", U32(1) + U32(1)},
      {"description record length 0", U32(1) + U32(1) + U32(0) + padding},
      {"description record length 3", U32(1) + U32(1) + U32(3) + padding},
      {"description record of 4 GiB", U32(1) + U32(1) + U32(0xFFFFFFFFu) + padding},
      {"description record one byte past the end", U32(1) + U32(1) + recordOneBytePastTheEnd},
      {"description string past its record",
       U32(1) + U32(1) + U32(20) + U32(50) + U32(0) + U32(0) + U32(0) + padding},
      {"description record without its document path",
       U32(1) + U32(1) + U32(16) + U32(0) + U32(0) + U32(0) + padding},
      {"4 G descriptions, one record",
       U32(1) + U32(0xFFFFFFFFu) + DescriptionRecord(u"en", u"", u"", u"")},
      {"entry count cut short", kEmptyShortForm + std::string("\x01", 1)},
      {"entry record missing", kEmptyShortForm + U32(1)},
      {"4 G entries, one record", kEmptyShortForm + U32(0xFFFFFFFFu) + EntryRecord(u"a", 0, 0, 0)},
      {"entry record length 3", kEmptyShortForm + U32(1) + U32(3) + padding},
      {"entry record of 4 GiB", kEmptyShortForm + U32(1) + U32(0xFFFFFFFFu) + padding},
      {"entry name past its record",
       kEmptyShortForm + U32(1) + U32(24) + U32(30) + std::string(16, '\0') + padding},
      {"entry name of 4 G units",
       kEmptyShortForm + U32(1) + U32(24) + U32(0xFFFFFFFFu) + std::string(16, '\0') + padding},
      {"entry record one byte short of its 16 bytes after the name",
       kEmptyShortForm + U32(1) + U32(25) + U32(1) + Utf16(u"a") + std::string(15, '\0') + padding},
  };
  for (const Row& row : rows) {
    // Only Load's own allocations count, not the compressor's.
    const std::string kit = RawDeflate(row.container);
    StartAllocationTracking();
    const uint32_t code = LoadKit(kit);
    const size_t largest = StopAllocationTracking();
    EXPECT_EQ(code, ERROR_INVALID_DATA) << row.what;
    EXPECT_LT(largest, 64u * 1024) << row.what;
    ExpectReleased(row.what);
  }
}

TEST_F(DistributionKitTest, NamesThatLeaveTheTemplateDirectoryAreDamage) {
  struct Row {
    std::u16string name;
    uint32_t code;
    std::u16string loadedAs;  // the name's one spelling; empty when refused
  } rows[] = {
      {u"", ERROR_INVALID_DATA, u""},
      {u"\\etc\\passwd", ERROR_INVALID_DATA, u""},
      {u"/etc/passwd", ERROR_INVALID_DATA, u""},
      {u"dir\\", ERROR_INVALID_DATA, u""},
      {u"dir/", ERROR_INVALID_DATA, u""},
      {u"..", ERROR_INVALID_DATA, u""},
      {u"..\\x", ERROR_INVALID_DATA, u""},
      {u"a\\..\\..\\x", ERROR_INVALID_DATA, u""},
      {u"a/../x", ERROR_INVALID_DATA, u""},
      {u"a\\..", ERROR_INVALID_DATA, u""},
      {u".", ERROR_INVALID_DATA, u""},  // no file at all
      {u".\\.", ERROR_INVALID_DATA, u""},
      {std::u16string(u"a\0b", 3), ERROR_INVALID_DATA, u""},
      // Names that would drive a terminal they are shown on.
      {u"\x1B[2J\x1B[31mHACKED.txt", ERROR_INVALID_DATA, u""},
      {u"\x1B]0;title\x07.txt", ERROR_INVALID_DATA, u""},
      {u"two\nlines.txt", ERROR_INVALID_DATA, u""},
      {u"tab\there", ERROR_INVALID_DATA, u""},
      {u"del\x7F", ERROR_INVALID_DATA, u""},
      {u"csi\x9B"
       u"2J",
       ERROR_INVALID_DATA, u""},
      // The installer's own folders inside the template directory.
      {u".v8stp0\\journal", ERROR_INVALID_DATA, u""},
      {u"sub/.v8stp12/backup/x", ERROR_INVALID_DATA, u""},
      {u".v8stp", ERROR_SUCCESS, u".v8stp"},
      {u".v8stp1a\\x", ERROR_SUCCESS, u".v8stp1a\\x"},
      {u"a\\b", ERROR_SUCCESS, u"a\\b"},
      {u"..a\\b..", ERROR_SUCCESS, u"..a\\b.."},
      {u"a\\...\\b", ERROR_SUCCESS, u"a\\...\\b"},
      {u"nbsp\xA0\u00e9", ERROR_SUCCESS, u"nbsp\xA0\u00e9"},
      // Names no locale can write: told as damage, not as the locale's fault.
      {u"bad\xD800.cfg", ERROR_INVALID_DATA, u""},
      {u"\xDCC3\xDCA9", ERROR_INVALID_DATA, u""},   // escapes reading back as U+00E9
      {u"raw\xDCFF", ERROR_SUCCESS, u"raw\xDCFF"},  // the byte 0xFF, read back as itself
      // Names the file system cannot take, counted in bytes of UTF-8.
      {std::u16string(255, u'n'), ERROR_SUCCESS, std::u16string(255, u'n')},
      {u"d\\" + std::u16string(256, u'n'), ERROR_INVALID_DATA, u""},
      {std::u16string(128, u'\u00e9'), ERROR_INVALID_DATA, u""},
      {Repeated(u"a\\", 255) + u"f", ERROR_SUCCESS, Repeated(u"a\\", 255) + u"f"},
      {Repeated(u"a\\", 256) + u"f", ERROR_INVALID_DATA, u""},
      {Repeated(u"a\\", 2000) + u"f", ERROR_INVALID_DATA, u""},
      {Repeated(std::u16string(200, u'n') + u"\\", 15) + u"f", ERROR_SUCCESS,
       Repeated(std::u16string(200, u'n') + u"\\", 15) + u"f"},
      {Repeated(std::u16string(200, u'n') + u"\\", 16) + u"f", ERROR_INVALID_DATA, u""},
      {std::u16string(4096, u'n'), ERROR_INVALID_DATA, u""},
      // Other spellings of one file load under its one name.
      {u".\\a", ERROR_SUCCESS, u"a"},
      {u"./a", ERROR_SUCCESS, u"a"},
      {u"a/b", ERROR_SUCCESS, u"a\\b"},
      {u"sub\\\\x", ERROR_SUCCESS, u"sub\\x"},
      {u"sub//x", ERROR_SUCCESS, u"sub\\x"},
      {u"sub\\.\\x", ERROR_SUCCESS, u"sub\\x"},
      {u"sub/././/x", ERROR_SUCCESS, u"sub\\x"},
  };
  for (const Row& row : rows) {
    const std::string what = "name '" + Utf16ToUtf8(EscapeForTerminal(row.name)) + "'";
    const uint32_t code = LoadContainer(kEmptyShortForm + U32(2) + EntryRecord(u"ok", 0, 0, 1) +
                                        EntryRecord(row.name, 0, 0, 1) + "x");
    EXPECT_EQ(code, row.code) << what;
    if (code == ERROR_SUCCESS) {
      ASSERT_EQ(kit_.entries.size(), 2u);
      EXPECT_EQ(kit_.entries[1].name, row.loadedAs) << what;
      EXPECT_TRUE(kit_.refusedName.empty()) << what;
      if (row.loadedAs != row.name) {
        ASSERT_EQ(kit_.respelledNames.size(), 1u) << what;
        EXPECT_EQ(kit_.respelledNames[0].index, 1u) << what;
        EXPECT_EQ(kit_.respelledNames[0].stored, row.name) << what;
      } else {
        EXPECT_TRUE(kit_.respelledNames.empty()) << what;
      }
    } else {
      EXPECT_EQ(kit_.refusedName, row.name) << what;
      ExpectReleased(what);
    }
  }
}

// A kit that installs a file where other entries need a folder fails every
// run at one of them; in any spelling and order.
TEST_F(DistributionKitTest, AFileWhereAFolderIsNeededIsDamage) {
  struct Row {
    std::vector<std::u16string> names;
    std::u16string refused;  // empty when the kit loads
  } rows[] = {
      {{u"a", u"a\\b"}, u"a"},
      {{u"x\\y\\z", u"x/y"}, u"x\\y"},
      {{u"./p\\q", u"p"}, u"p"},
      {{u"a", u"a"}, u""},  // one file twice: the last is installed
      {{u"a", u"ab\\c", u"a.d\\e"}, u""},
      {{u"A", u"a\\b"}, u""},  // two names to a file system that keeps case
  };
  for (const Row& row : rows) {
    std::string table = U32(static_cast<uint32_t>(row.names.size()));
    for (const std::u16string& name : row.names) table += EntryRecord(name, 0, 0, 1);
    const std::string what = Utf16ToUtf8(row.names.back());
    EXPECT_EQ(LoadContainer(kEmptyShortForm + table + "x"),
              row.refused.empty() ? ERROR_SUCCESS : ERROR_INVALID_DATA)
        << what;
    EXPECT_EQ(kit_.refusedName, row.refused) << what;
    if (!row.refused.empty()) ExpectReleased(what);
    kit_.Release();
  }
}

TEST_F(DistributionKitTest, AContainerCutAtEveryLengthIsDamage) {
  const std::string container = SampleContainer();
  for (size_t length = 0; length < container.size(); ++length) {
    ASSERT_EQ(LoadContainer(container.substr(0, length)), ERROR_INVALID_DATA) << length;
    ASSERT_TRUE(ListDirectory(tmp_, "edf").empty()) << length;
  }
}

// Also where the cut leaves only the end-of-stream bits out and the whole
// container still comes out: such a kit once loaded.
TEST_F(DistributionKitTest, AKitFileCutAtEveryLengthIsDamage) {
  const std::string container = SampleContainer(std::string(3000, 'z') + "end");
  const std::string kit = RawDeflate(container);
  bool sawWholeContainer = false;
  for (size_t length = 0; length < kit.size(); ++length) {
    sawWholeContainer |= RawInflate(kit.substr(0, length)) == container;
    ASSERT_EQ(LoadKit(kit.substr(0, length)), ERROR_INVALID_DATA) << length;
    ASSERT_TRUE(ListDirectory(tmp_, "edf").empty()) << length;
  }
  EXPECT_TRUE(sawWholeContainer);
  ASSERT_EQ(LoadKit(kit), ERROR_SUCCESS);
}

TEST_F(DistributionKitTest, BytesAfterTheStreamAreIgnored) {
  ASSERT_EQ(LoadKit(RawDeflate(SampleContainer()) + RandomBytes(40000, 9)), ERROR_SUCCESS);
  ExpectSampleLoaded();
}

TEST_F(DistributionKitTest, RandomValidDeflateStreamsAreDamage) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const std::string kit = RawDeflate(RandomBytes(4096, seed));
    StartAllocationTracking();
    const uint32_t code = LoadKit(kit);
    const size_t largest = StopAllocationTracking();
    EXPECT_EQ(code, ERROR_INVALID_DATA) << seed;
    EXPECT_LT(largest, 64u * 1024) << seed;
    ExpectReleased("seed " + std::to_string(seed));
  }
}

TEST_F(DistributionKitTest, AStreamFromAnotherEncoderLoads) {
  std::string big;
  for (int i = 0; i < 2000; ++i) big += "key" + std::to_string(i % 37) + "=value\n";
  const std::string container = SampleContainer(big);
  const std::string containerPath = dir_ / "container";
  WriteBytes(containerPath, container);
  std::string command;
  bool zopfli = std::system("command -v zopfli >/dev/null 2>&1") == 0;
  if (zopfli) {
    command = "zopfli --deflate -c '" + containerPath + "' > '" + kitPath_ + "'";
  } else if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
    command =
        "python3 -c 'import sys, zlib; c = zlib.compressobj(9, zlib.DEFLATED, -15); "
        "d = open(sys.argv[1], \"rb\").read(); open(sys.argv[2], \"wb\").write(c.compress(d) + "
        "c.flush())' '" +
        containerPath + "' '" + kitPath_ + "'";
  } else {
    GTEST_SKIP() << "neither zopfli nor python3 is installed";
  }
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // zopfli chooses its own blocks; Python's module shares our zlib.
  if (zopfli) {
    EXPECT_NE(ReadBytes(kitPath_), RawDeflate(container));
  }
  ASSERT_EQ(kit_.Load(U16(kitPath_)), ERROR_SUCCESS);
  ExpectSampleLoaded(big);
}

TEST_F(DistributionKitTest, FailuresBeforeTheContainerGiveTheirCodes) {
  WriteBytes(dir_ / "file", "x");
  WriteBytes(dir_ / "garbage.efd", std::string("\x07 not deflate", 14));
  struct Row {
    const char* what;
    std::string kit;
    uint32_t code;
  } rows[] = {
      {"missing kit", dir_ / "missing.efd", ERROR_FILE_NOT_FOUND},
      {"kit under a regular file", dir_ / "file/kit.efd", ERROR_INVALID_PARAMETER},
      {"kit is a directory", dir_.path(), ERROR_INVALID_PARAMETER},
      {"kit is a FIFO nobody writes", dir_ / "fifo.efd", ERROR_INVALID_PARAMETER},
      {"invalid deflate data", dir_ / "garbage.efd", ERROR_INVALID_DATA},
  };
  ASSERT_EQ(mkfifo((dir_ / "fifo.efd").c_str(), 0600), 0);
  for (const Row& row : rows) {
    EXPECT_EQ(kit_.Load(U16(row.kit)), row.code) << row.what;
    ExpectReleased(row.what);
  }
}

TEST_F(DistributionKitTest, AnUnwritableTemporaryDirectoryGivesCantWrite) {
  // A directory whose own path fits, but not with a file name added: a
  // failure that holds for root too.
  std::string deep = tmp_;
  while (deep.size() < 4090) {
    deep += "/" + std::string(std::min<size_t>(200, 4090 - deep.size() - 1), 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0) << deep.size();
  }
  EnvScope tmpdir("TMPDIR", deep);
  ASSERT_EQ(ToMultibyte(GetTempDirectory()), deep + "/");
  WriteBytes(kitPath_, RawDeflate(SampleContainer()));
  EXPECT_EQ(kit_.Load(U16(kitPath_)), ERROR_CANTWRITE);
  ExpectReleased("deep TMPDIR");
  EXPECT_TRUE(ListDirectory(deep, "edf").empty());
}

TEST_F(DistributionKitTest, AFullTemporaryDirectoryFailsAndLeavesNothing) {
  TmpfsMount tmpfs(dir_ / "small", "size=64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.error();
  EnvScope tmpdir("TMPDIR", dir_ / "small");
  EXPECT_EQ(LoadContainer(SampleContainer(RandomBytes(1 << 20, 6))), ERROR_CANTWRITE);
  ExpectReleased("full tmpfs");
  EXPECT_TRUE(ListDirectory(dir_ / "small", "edf").empty());
}

// A kit packing far better than three to one passes the space check and then
// needs more than it counted: refused as soon as its table shows that the rest
// cannot fit, not once it has filled the temporary directory. The rest of the
// kit is still hashed, so that a mismatch with its checksum file is told first.
TEST_F(DistributionKitTest, AContainerLargerThanTheRoomLeftIsRefusedBeforeItIsWritten) {
  TmpfsMount tmpfs(dir_ / "small", "size=1m");
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.error();
  EnvScope tmpdir("TMPDIR", dir_ / "small");
  const std::string container = SampleContainer(std::string(8 << 20, 'z'));
  const std::string kit = RawDeflate(container);
  ASSERT_LT(UnpackRoom(kit.size()), 1u << 20);  // the space check passes
  auto sum = [](const std::string& bytes) {
    Sha256 digest;
    digest.Update(bytes.data(), bytes.size());
    return digest.HexDigest() + "  tavikv8.efd\n";
  };
  struct Row {
    const char* what;
    std::string sidecar;  // "-" for no checksum file
    uint32_t code;
  } rows[] = {
      {"no checksum file", "-", ERROR_DISK_FULL},
      {"a matching checksum file", sum(kit), ERROR_DISK_FULL},
      {"another kit's checksum file", sum(kit + "x"), ERROR_CRC},
  };
  const std::string sidecar = kitPath_ + ".sha256";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(sidecar);
    if (row.sidecar != "-") WriteBytes(sidecar, row.sidecar);
    EXPECT_EQ(LoadKit(kit), row.code);
    if (row.code == ERROR_DISK_FULL) {
      EXPECT_EQ(kit_.unpackNeeded, container.size());
      EXPECT_GT(kit_.unpackAvailable, 0u);
      EXPECT_LE(kit_.unpackAvailable, 1u << 20);
    }
    ExpectReleased(row.what);
    EXPECT_TRUE(ListDirectory(dir_ / "small", "").empty());
  }
}

// Another process cuts the kit while it is being inflated: the load fails as
// a damaged kit instead of faulting on the vanished pages, and leaves no
// unpacked file behind.
TEST_F(DistributionKitTest, AKitCutWhileItIsInflatedIsDamage) {
  std::string big = RandomBytes(96 << 20, 8);
  WriteBytes(kitPath_, StoredDeflate(SampleContainer(big)));
  std::atomic<bool> cut{false};
  std::thread cutter([&] {
    // Once the unpacked file has grown past a few MiB, the inflate is under way.
    for (int i = 0; i < 20000 && !cut; ++i) {
      for (const std::string& name : ListDirectory(tmp_, "edf")) {
        struct stat st;
        if (stat((tmp_ + "/" + name).c_str(), &st) == 0 && st.st_size > (4 << 20)) {
          cut = truncate(kitPath_.c_str(), 8 << 20) == 0;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  uint32_t code = kit_.Load(U16(kitPath_));
  cutter.join();
  ASSERT_TRUE(cut) << "the inflate ended before the kit could be cut";
  EXPECT_EQ(code, ERROR_INVALID_DATA);
  ExpectReleased("kit cut while inflated");
}

TEST_F(DistributionKitTest, NoContainerOutlivesItsKit) {
  {
    DistributionKit kit;
    WriteBytes(kitPath_, RawDeflate(SampleContainer()));
    ASSERT_EQ(kit.Load(U16(kitPath_)), ERROR_SUCCESS);
    // A second Load replaces the first container instead of leaving it.
    ASSERT_EQ(kit.Load(U16(kitPath_)), ERROR_SUCCESS);
    EXPECT_EQ(ListDirectory(tmp_, "edf").size(), 1u);
  }
  EXPECT_TRUE(ListDirectory(tmp_, "edf").empty());
}

// The hash taken on its own thread is the hash of the bytes in the order
// submitted, whatever the size of the buffers it lends; a buffer comes back
// only once it has been hashed, so the many buffers of the small sizes reuse
// each one long before the end.
TEST(BackgroundSha256Test, SameDigestAsHashingInPlace) {
  Sha256 known;
  known.Update("abc", 3);
  EXPECT_EQ(known.HexDigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string bytes = RandomBytes(1 << 20, 9);
  Sha256 direct;
  direct.Update(bytes.data(), bytes.size());
  for (size_t piece : {size_t{1000}, size_t{32768}, size_t{100000}, bytes.size()}) {
    Sha256 digest;
    {
      BackgroundSha256 hasher(&digest, piece);
      for (size_t at = 0; at < bytes.size(); at += piece) {
        const size_t size = std::min(piece, bytes.size() - at);
        std::memcpy(hasher.Acquire(), bytes.data() + at, size);
        hasher.Submit(size);
      }
      hasher.Acquire();
      hasher.Submit(0);
    }
    EXPECT_EQ(digest.HexDigest(), direct.HexDigest()) << piece;
  }
}

// While the thread is held, the windows past the lent buffers go to the
// spill and are hashed from it in their turn, and the spill leaves no file
// behind. It uses only the room beyond what it must leave free: none, or two
// windows' worth of a 64 KiB tmpfs, and the windows it cannot take wait for
// a buffer, none lost or hashed twice. So do those after a write to the
// spill failed (the tmpfs filled up behind its back), and every window when
// the spill cannot be made.
TEST(BackgroundSha256Test, WindowsTheBuffersCannotHoldGoToTheSpill) {
  constexpr size_t kPiece = 32768;
  constexpr size_t kLent = BackgroundSha256::kBuffers;
  TempDir dir;
  const std::string small = dir / "small";
  TmpfsMount tmpfs(small, "size=64k");
  constexpr uint64_t kAll = UINT64_MAX;
  struct Row {
    const char* what;
    std::string spill;
    uint64_t keepFree;
    bool fillFirst;  // the tmpfs filled once the spill is made
    size_t windows;
    uint64_t spilled;
  } rows[] = {
      {"room to spill", dir.path(), 0, false, 101, 101 - kLent},
      {"no room beyond what must stay free", dir.path(), kAll / 2, false, 101, 0},
      // The window after the two waits until the thread goes, and is the last.
      {"room for two windows", small, 0, false, kLent + 3, 2},
      {"a spill that fails to take its first window", small, 0, true, 101, 0},
      {"no spill directory", dir / "missing", 0, false, 101, 0},
  };
  for (const Row& row : rows) {
    if (row.spill == small && !tmpfs.mounted()) {
      std::cout << "[  SKIPPED ] " << row.what << ": " << tmpfs.error() << "\n";
      continue;
    }
    const std::string bytes = RandomBytes((row.windows - 1) * kPiece + 123, 10);
    Sha256 direct;
    direct.Update(bytes.data(), bytes.size());
    SCOPED_TRACE(row.what);
    Sha256 digest;
    std::atomic<bool> hold{true};
    // Lets the thread go once the caller has had the time to fill whatever
    // does not make it wait.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      hold = false;
    });
    {
      BackgroundSha256 hasher(&digest, kPiece, U16(row.spill), row.keepFree, &hold);
      for (size_t at = 0; at < bytes.size(); at += kPiece) {
        const size_t size = std::min(kPiece, bytes.size() - at);
        std::memcpy(hasher.Acquire(), bytes.data() + at, size);
        // The first window past the lent buffers has just made the spill.
        if (row.fillFirst && at == kLent * kPiece) {
          WriteBytes(small + "/filler", std::string(64 * 1024, 'f'));
        }
        hasher.Submit(size);
      }
      release.join();
      EXPECT_TRUE(hasher.Finish());
      EXPECT_EQ(hasher.spilled(), row.spilled);
    }
    EXPECT_EQ(digest.HexDigest(), direct.HexDigest());
    if (row.fillFirst) std::filesystem::remove(small + "/filler");
  }
  EXPECT_EQ(ListDirectory(dir.path(), ""), std::vector<std::string>{"small"});
  if (tmpfs.mounted()) {
    EXPECT_TRUE(ListDirectory(small, "").empty());
  }
}

// The kit in the middle of the table is hashed as it is inflated; a kit
// whose checksum file does not match is refused, whatever else is wrong.
TEST_F(DistributionKitTest, AChecksumFileBesideTheKitMustMatch) {
  const std::string kit = RawDeflate(SampleContainer(RandomBytes(100000, 4)));
  std::string flipped = kit;
  flipped[flipped.size() / 2] ^= 0x01;
  const std::string trailing = kit + "trailing bytes";
  const std::string sidecar = kitPath_ + ".sha256";
  auto sum = [](const std::string& bytes) {
    Sha256 digest;
    digest.Update(bytes.data(), bytes.size());
    return digest.HexDigest();
  };
  std::string upper = sum(kit);
  for (char& c : upper) c = static_cast<char>(toupper(c));
  constexpr uint32_t kUnusable = ERROR_CHECKSUM_FILE;
  using Problem = ChecksumFileProblem;
  struct Row {
    const char* what;
    std::string kit;
    std::string sidecar;  // "-" for no checksum file
    uint32_t code;
    Problem problem = Problem::kNone;
  } rows[] = {
      {"no checksum file", kit, "-", ERROR_SUCCESS},
      {"a flipped byte, no checksum file: nothing to catch it", flipped, "-", ERROR_SUCCESS},
      {"matching", kit, sum(kit) + "  tavikv8.efd\n", ERROR_SUCCESS},
      {"binary mode and upper case", kit, upper + " *tavikv8.efd\n", ERROR_SUCCESS},
      {"another name in the line is not compared", kit, sum(kit) + "  other.efd", ERROR_SUCCESS},
      {"the form of sha256sum --tag", kit, "SHA256 (tavikv8.efd) = " + sum(kit) + "\n",
       ERROR_SUCCESS},
      {"--tag, a name with parentheses, CR LF", kit, "SHA256 (a (1).efd) = " + upper + "\r\n",
       ERROR_SUCCESS},
      {"a flipped byte", flipped, sum(kit) + "  tavikv8.efd\n", ERROR_CRC},
      {"a flipped byte, --tag form", flipped, "SHA256 (tavikv8.efd) = " + sum(kit), ERROR_CRC},
      {"bytes after the stream count too", trailing, sum(kit) + "  tavikv8.efd\n", ERROR_CRC},
      {"invalid deflate data is told as a mismatch", "\xff" + kit.substr(1),
       sum(kit) + "  tavikv8.efd\n", ERROR_CRC},
      {"a checksum of the invalid data is not enough", "\xff" + kit.substr(1),
       sum("\xff" + kit.substr(1)) + "  tavikv8.efd\n", ERROR_INVALID_DATA},
      // A checksum file that is not one is told as such, not as a damaged kit.
      {"empty checksum file", kit, "", kUnusable, Problem::kEmpty},
      {"digest one digit short", kit, sum(kit).substr(1) + "  tavikv8.efd\n", kUnusable,
       Problem::kNotChecksumLine},
      {"no name", kit, sum(kit) + "  \n", kUnusable, Problem::kNotChecksumLine},
      {"not hex", kit, std::string(64, 'g') + "  tavikv8.efd\n", kUnusable,
       Problem::kNotChecksumLine},
      {"a single space", kit, sum(kit) + " tavikv8.efd\n", kUnusable, Problem::kNotChecksumLine},
      {"larger than any checksum line", kit, sum(kit) + "  " + std::string(5000, 'x'), kUnusable,
       Problem::kNotChecksumLine},
      {"--tag of another digest", kit, "MD5 (tavikv8.efd) = " + sum(kit).substr(0, 32), kUnusable,
       Problem::kNotChecksumLine},
      {"--tag without a name", kit, "SHA256 () = " + sum(kit), kUnusable,
       Problem::kNotChecksumLine},
      {"--tag with the digest cut short", kit, "SHA256 (tavikv8.efd) = " + sum(kit).substr(1),
       kUnusable, Problem::kNotChecksumLine},
  };
  for (const Row& row : rows) {
    std::filesystem::remove(sidecar);
    if (row.sidecar != "-") WriteBytes(sidecar, row.sidecar);
    EXPECT_EQ(LoadKit(row.kit), row.code) << row.what;
    EXPECT_EQ(kit_.checksumProblem, row.problem) << row.what;
    if (row.code == ERROR_SUCCESS) {
      EXPECT_EQ(kit_.entries.size(), 3u) << row.what;
    } else {
      ExpectReleased(row.what);
    }
  }
}

// What stands at the checksum file's name when it is no file to read: each
// refuses the kit and is told as what it is. A link that leads nowhere is
// not taken for a kit shipped without a checksum file.
TEST_F(DistributionKitTest, AChecksumFileThatIsNoFileIsToldAsWhatItIs) {
  const std::string kit = RawDeflate(SampleContainer(RandomBytes(1000, 5)));
  const std::string sidecar = kitPath_ + ".sha256";
  Sha256 digest;
  digest.Update(kit.data(), kit.size());
  const std::string line = digest.HexDigest() + "  tavikv8.efd\n";
  struct Row {
    const char* what;
    std::function<void()> make;
    ChecksumFileProblem problem;
  } rows[] = {
      {"a directory", [&] { std::filesystem::create_directories(sidecar + "/inside"); },
       ChecksumFileProblem::kDirectory},
      // Nobody writes into it: the load must not wait for a writer.
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(sidecar.c_str(), 0600), 0); },
       ChecksumFileProblem::kSpecialFile},
      {"a device", [&] { ASSERT_EQ(symlink("/dev/null", sidecar.c_str()), 0); },
       ChecksumFileProblem::kSpecialFile},
      {"a dangling link", [&] { ASSERT_EQ(symlink("missing.sha256", sidecar.c_str()), 0); },
       ChecksumFileProblem::kBrokenLink},
      {"a link loop", [&] { ASSERT_EQ(symlink("tavikv8.efd.sha256", sidecar.c_str()), 0); },
       ChecksumFileProblem::kBrokenLink},
      {"a link to the right line is followed",
       [&] {
         WriteBytes(kitPath_ + ".real", line);
         ASSERT_EQ(symlink("tavikv8.efd.real", sidecar.c_str()), 0);
       },
       ChecksumFileProblem::kNone},
  };
  for (const Row& row : rows) {
    std::filesystem::remove_all(sidecar);
    row.make();
    EXPECT_EQ(LoadKit(kit),
              row.problem == ChecksumFileProblem::kNone ? ERROR_SUCCESS : ERROR_CHECKSUM_FILE)
        << row.what;
    EXPECT_EQ(kit_.checksumProblem, row.problem) << row.what;
    if (row.problem != ChecksumFileProblem::kNone) ExpectReleased(row.what);
  }

  // A file without read permission. Root reads it anyway, so the check runs
  // in a child that has given up root.
  std::filesystem::remove_all(sidecar);
  WriteBytes(sidecar, line, 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The directory searchable, so that only the file's own bits stop it.
    if (geteuid() == 0 && (chmod(dir_.path().c_str(), 0711) != 0 || setuid(65534) != 0)) {
      _exit(100);
    }
    bool present = false;
    std::string hex;
    _exit(static_cast<int>(ReadChecksumFile(FromMultibyte(sidecar), &present, &hex)));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ChecksumFileProblem::kUnreadable));
}

TEST(KitLookupTest, ProductNeverFallsBackWhileTheDocumentFallsBackToEnglish) {
  const std::vector<KitDescription> deAndEn = {
      {u"de", u"Produkt", u"Hersteller", u""},
      {u"EN", u"Product", u"Vendor", u"en.html"},
  };
  const std::vector<KitDescription> onlyDe = {{u"de", u"P", u"V", u"de.html"}};
  const std::vector<KitDescription> twoEn = {{u"en", u"A", u"B", u""}, {u"en", u"C", u"D", u"x"}};
  struct Row {
    const char* what;
    const std::vector<KitDescription>* descriptions;
    std::u16string language;
    std::u16string product;
    std::u16string vendor;
    std::u16string path;
  } rows[] = {
      {"case is ignored", &deAndEn, u"en", u"Product", u"Vendor", u"en.html"},
      {"an empty path falls back to en", &deAndEn, u"DE", u"Produkt", u"Hersteller", u"en.html"},
      {"an unknown language", &deAndEn, u"fr", u"", u"", u"en.html"},
      {"no en to fall back to", &onlyDe, u"fr", u"", u"", u""},
      {"the first match wins", &twoEn, u"en", u"A", u"B", u""},
  };
  for (const Row& row : rows) {
    std::u16string product = u"stale";
    std::u16string vendor = u"stale";
    FindProductAndVendor(*row.descriptions, row.language, &product, &vendor);
    EXPECT_EQ(product, row.product) << row.what;
    EXPECT_EQ(vendor, row.vendor) << row.what;
    EXPECT_EQ(FindDescriptionPath(*row.descriptions, row.language), row.path) << row.what;
  }
  std::u16string product, vendor;
  FindProductAndVendor({}, u"en", &product, &vendor);
  EXPECT_EQ(product + vendor + FindDescriptionPath({}, u"en"), u"");
}

}  // namespace
