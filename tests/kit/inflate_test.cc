#include "kit/inflate.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "base/text.h"
#include "fs/file_layer.h"
#include "kit/deflate_check.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

const std::string kEmptyShortForm = U32(0) + Counted(u"") + Counted(u"") + Counted(u"");

class InflateTest : public ::testing::Test {
 protected:
  // Inflates `kit` from a file; returns the code and leaves the output in output_.
  uint32_t Inflate(const std::string& kit, uint64_t bound = kMaxUnpackedSize) {
    WriteBytes(dir_ / "kit", kit);
    WriteBytes(dir_ / "out", "");
    const uint32_t code =
        InflateKitFile(FromMultibyte(dir_ / "kit"), FromMultibyte(dir_ / "out"), bound);
    output_ = ReadBytes(dir_ / "out");
    return code;
  }

  TempDir dir_;
  std::string output_;
};

// No stream at all has no final block either.
TEST_F(InflateTest, AnEmptyKitIsInvalidData) {
  EXPECT_EQ(Inflate(""), ERROR_INVALID_DATA);
  EXPECT_EQ(output_, "");
}

// Stored blocks make kits of exact lengths around the 32 KiB windows.
TEST_F(InflateTest, KitsEndingAroundWindowBoundaries) {
  for (size_t kitLength : {5, 32767, 32768, 32769, 65536, 65537, 98304, 98305}) {
    const size_t dataLength = kitLength - (kitLength - 5 <= 65535 ? 5 : 10);
    const std::string data = RandomBytes(dataLength, static_cast<uint32_t>(kitLength));
    const std::string kit = StoredDeflate(data);
    ASSERT_EQ(kit.size(), kitLength);
    EXPECT_EQ(Inflate(kit), ERROR_SUCCESS) << kitLength;
    EXPECT_TRUE(output_ == data) << kitLength;
  }
}

TEST_F(InflateTest, CompressedStreamsRoundTrip) {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) {
    text += "line " + std::to_string(i * 7919 % 1000) + " of a configuration template\n";
  }
  struct Row {
    const char* what;
    std::string data;
  } rows[] = {
      {"text", text},
      {"incompressible", RandomBytes(100000, 1)},
      // A few windows of input expand to many buffers of output each.
      {"10 MB of zeros", std::string(10 << 20, '\0')},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Inflate(RawDeflate(row.data)), ERROR_SUCCESS) << row.what;
    EXPECT_TRUE(output_ == row.data) << row.what;
  }
}

TEST_F(InflateTest, BytesAfterTheStreamAreIgnored) {
  const std::string data = RandomBytes(5000, 2);
  EXPECT_EQ(Inflate(RawDeflate(data) + RandomBytes(70000, 3)), ERROR_SUCCESS);
  EXPECT_TRUE(output_ == data);
}

// A stream that stops before its final block has ended is damaged, whatever
// the container reader would make of the part that came out; what came out
// is still a prefix of the data.
TEST_F(InflateTest, AStreamCutShortAtEveryLengthIsInvalidData) {
  std::string data;
  for (int i = 0; i < 400; ++i) data += "entry " + std::to_string(i * i) + "\n";
  const std::string kit = RawDeflate(data);
  for (size_t length = 0; length < kit.size(); ++length) {
    const std::string cut = kit.substr(0, length);
    ASSERT_EQ(Inflate(cut), ERROR_INVALID_DATA) << length;
    ASSERT_TRUE(RawInflate(cut).compare(0, output_.size(), output_) == 0) << length;
  }
}

TEST_F(InflateTest, InvalidDataGivesCode13AndKeepsAPrefixOfWhatCameBefore) {
  struct Row {
    const char* what;
    std::string kit;
    std::string output;
  } rows[] = {
      {"reserved block type first", std::string("\x07", 1), ""},
      {"stored length without its complement", std::string("\x01\x05\x00\x05\x00hello", 10), ""},
      {"a good block, then a reserved type", std::string("\x00\x05\x00\xfa\xffhello\x07", 11),
       "hello"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Inflate(row.kit), ERROR_INVALID_DATA) << row.what;
    // An ISA-L build's check reads ahead of the decoder and may stop it
    // before the good part is out.
    EXPECT_TRUE(row.output.compare(0, output_.size(), output_) == 0) << row.what;
  }
}

TEST_F(InflateTest, OutputBeyondTheBoundIsInvalidData) {
  const std::string data = RandomBytes(100000, 4);
  EXPECT_EQ(Inflate(RawDeflate(data), data.size()), ERROR_SUCCESS);
  EXPECT_TRUE(output_ == data);
  EXPECT_EQ(Inflate(RawDeflate(data), data.size() - 1), ERROR_INVALID_DATA);
  EXPECT_LE(output_.size(), data.size() - 1);

  // A small kit that would expand to 64 MiB stops at a 1 MiB bound.
  const std::string bomb = RawDeflate(std::string(64 << 20, '\0'));
  ASSERT_LT(bomb.size(), 100000u);
  EXPECT_EQ(Inflate(bomb, 1 << 20), ERROR_INVALID_DATA);
  EXPECT_LE(output_.size(), 1u << 20);
}

// A 4.4 MB kit once inflated to 4 GiB in the temporary directory before it
// was refused: only the format's limit bounded it, while the space check had
// counted three times the kit.
TEST_F(InflateTest, AContainerStopsWhereItsOwnTableSaysItEnds) {
  const std::string head = kEmptyShortForm + U32(1) + EntryRecord(u"f", 0, 0, 5);
  std::string text;
  for (int i = 0; text.size() < (4 << 20); ++i) {
    text += "key" + std::to_string(i % 97) + "=value " + std::to_string(i % 13) + "\n";
  }
  std::string textHead;
  ASSERT_TRUE(EncodeContainerHeader({}, {{u"t.txt", 0, text.size()}}, &textHead));
  // More than the space check counts for its kit.
  ASSERT_GT(text.size(), UnpackRoom(RawDeflate(textHead + text).size()));
  std::string endlessTable = U32(1) + U32(0xFFFFFFFFu);  // descriptions by the billion
  while (endlessTable.size() < (80 << 20)) endlessTable += U32(4);
  constexpr uint64_t kRoom = UINT64_MAX;  // UnpackRoom of the kit
  struct Row {
    const char* what;
    std::string container;  // inflated from its raw deflate stream
    uint32_t code;
    uint64_t bound;  // what the output may not go beyond, when refused
  } rows[] = {
      {"a valid head, then 64 MiB beyond its one entry",
       head + "hello" + std::string(64 << 20, '\0'), ERROR_INVALID_DATA, kRoom},
      {"an entry table that never ends", endlessTable, ERROR_INVALID_DATA, kTableAllowance},
      {"a table declaring more than 4 GiB",
       kEmptyShortForm + U32(1) + EntryRecord(u"f", 0, 0xFFFFFFF0u, 0x100) +
           std::string(1 << 20, '\0'),
       ERROR_INVALID_DATA, 0},
      // Far better than 3:1, as configuration text packs: loads whole.
      {"a text kit", textHead + text, ERROR_SUCCESS, 0},
      // Bytes after the last entry's data have always loaded; within the room
      // counted for the kit they still do.
      {"a few bytes after the data", head + "hello" + RandomBytes(100, 7), ERROR_SUCCESS, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string kit = RawDeflate(row.container);
    WriteBytes(dir_ / "kit", kit);
    WriteBytes(dir_ / "out", "");
    const uint32_t code =
        InflateKitContainer(FromMultibyte(dir_ / "kit"), FromMultibyte(dir_ / "out"));
    EXPECT_EQ(code, row.code);
    const std::string out = ReadBytes(dir_ / "out");
    if (row.code == ERROR_SUCCESS) {
      EXPECT_TRUE(out == row.container);
      continue;
    }
    const uint64_t bound = row.bound == kRoom ? UnpackRoom(kit.size()) : row.bound;
    ASSERT_LT(bound, row.container.size());
    EXPECT_LE(out.size(), bound);
    EXPECT_TRUE(row.container.compare(0, out.size(), out) == 0);
  }
}

TEST_F(InflateTest, FilesThatCannotBeOpenedGiveTheirCodes) {
  WriteBytes(dir_ / "kit", RawDeflate("data"));
  WriteBytes(dir_ / "file", "x");
  // Nobody ever writes into it: an open that waited would never return.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Row {
    const char* what;
    std::string source;
    std::string destination;
    uint32_t code;
  } rows[] = {
      {"missing kit", dir_ / "missing", dir_ / "out", ERROR_FILE_NOT_FOUND},
      {"kit under a regular file", dir_ / "file/kit", dir_ / "out", ERROR_INVALID_PARAMETER},
      {"kit is a directory", dir_.path(), dir_ / "out", ERROR_INVALID_PARAMETER},
      {"kit is a FIFO", dir_ / "fifo", dir_ / "out", ERROR_INVALID_PARAMETER},
      {"destination in a missing directory", dir_ / "kit", dir_ / "no/out", ERROR_CANTWRITE},
      {"destination is a directory", dir_ / "kit", dir_.path(), ERROR_CANTWRITE},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(InflateKitFile(FromMultibyte(row.source), FromMultibyte(row.destination)), row.code)
        << row.what;
  }
}

TEST_F(InflateTest, AFullFileSystemStopsTheInflation) {
  TmpfsMount tmpfs(dir_ / "small", "size=64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.error();
  WriteBytes(dir_ / "kit", RawDeflate(RandomBytes(1 << 20, 5)));
  const uint32_t code =
      InflateKitFile(FromMultibyte(dir_ / "kit"), FromMultibyte(dir_ / "small/out"));
  EXPECT_EQ(code, ERROR_CANTWRITE);
}

// Deflate bits, first bit lowest.
class BitWriter {
 public:
  explicit BitWriter(size_t zeroBits = 0) : bits_(zeroBits, 0) {}
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bits_.push_back((value >> i) & 1);
  }
  // Huffman codes go most significant bit first.
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) bits_.push_back((code >> i) & 1);
  }
  size_t size() const { return bits_.size(); }
  std::string Bytes() const {
    std::string out((bits_.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits_.size(); ++i) out[i / 8] |= static_cast<char>(bits_[i] << (i % 8));
    return out;
  }

 private:
  std::vector<uint8_t> bits_;
};

// Writes a sparse kit of a little over `zeros` bytes whose stream stays live
// to its end: a dynamic block where literal 0 has the all-zero 8-bit code, so
// the hole decodes as `zeros` zero bytes, then "hello" in a stored block.
void WriteSparseKit(const std::string& path, uint64_t zeros) {
  BitWriter head;
  head.Put(0, 1);   // not the last block
  head.Put(2, 2);   // dynamic Huffman codes
  head.Put(29, 5);  // 286 literal/length codes
  head.Put(0, 5);   // 1 distance code
  head.Put(14, 4);  // 18 code length code lengths
  // Code length symbols 8 ("0"), 1 ("10") and 9 ("11"), in the format's order.
  const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
  for (int symbol : order) head.Put(symbol == 8 ? 1 : symbol == 9 || symbol == 1 ? 2 : 0, 3);
  // Literals 0..225 get 8 bits, 226..285 (end of block among them) 9 bits;
  // the one distance code 1 bit.
  for (int i = 0; i < 226; ++i) head.Code(0, 1);
  for (int i = 0; i < 60; ++i) head.Code(3, 2);
  head.Code(2, 2);

  const uint64_t tailBit = head.size() + 8 * zeros;
  BitWriter tail(tailBit % 8);
  tail.Code(452 + (256 - 226), 9);  // end of block: the 9-bit codes start at 452
  tail.Put(1, 1);                   // last block
  tail.Put(0, 2);                   // stored
  while (tail.size() % 8 != 0) tail.Put(0, 1);
  const std::string tailBytes = tail.Bytes() + std::string("\x05\x00\xfa\xff", 4) + "hello";

  WriteBytes(path, head.Bytes());
  const auto tailStart = static_cast<off_t>(tailBit / 8);
  ASSERT_EQ(truncate(path.c_str(), tailStart), 0);
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, tailBytes.data(), tailBytes.size(), tailStart),
            static_cast<ssize_t>(tailBytes.size()));
  close(fd);
}

// The output goes through a pipe, counted on the way, rather than onto a disk.
// Slow by nature (2 GiB through 32 KiB windows), but the only way to show it.
TEST_F(InflateTest, AKitBeyond2GiBIsReadToItsEnd) {
  const uint64_t zeros = (uint64_t{1} << 31) + 12345;
  WriteSparseKit(dir_ / "big", 1000);
  ASSERT_EQ(Inflate(ReadBytes(dir_ / "big")), ERROR_SUCCESS);
  ASSERT_EQ(output_, std::string(1000, '\0') + "hello");

  WriteSparseKit(dir_ / "big", zeros);
  const std::string fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  uint64_t received = 0;
  std::string last;
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    std::vector<char> buffer(1 << 20);
    ssize_t got;
    while (fd >= 0 && (got = read(fd, buffer.data(), buffer.size())) > 0) {
      received += static_cast<uint64_t>(got);
      last.append(buffer.data(), static_cast<size_t>(got));
      if (last.size() > 5) last.erase(0, last.size() - 5);
    }
    if (fd >= 0) close(fd);
  });
  const uint32_t code =
      InflateKitFile(FromMultibyte(dir_ / "big"), FromMultibyte(fifo), kMaxUnpackedSize);
  // Lets the reader go if the pipe was never opened for writing.
  const int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (unblock >= 0) close(unblock);
  reader.join();
  EXPECT_EQ(code, ERROR_SUCCESS);
  EXPECT_EQ(received, zeros + 5);
  EXPECT_EQ(last, "hello");
}

}  // namespace

namespace {

// The canonical Huffman code for `lengths` (a code of length 0 is none).
std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  int count[16] = {};
  for (int length : lengths) ++count[length];
  count[0] = 0;
  uint32_t next[16] = {};
  for (int length = 1, code = 0; length <= 15; ++length) {
    code = (code + count[length - 1]) << 1;
    next[length] = static_cast<uint32_t>(code);
  }
  std::vector<uint32_t> codes(lengths.size());
  for (size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
  }
  return codes;
}

// A final dynamic block: the code length code `lengthCode` (19 lengths by
// symbol), then the literal/length (at least 257) and distance code
// lengths, each written as one code length symbol; then `symbols`, pairs of
// (literal/length symbol, distance symbol or -1), extra bits all zero.
std::string DynamicBlock(const std::vector<int>& lengthCode, std::vector<int> literals,
                         const std::vector<int>& distances,
                         const std::vector<std::pair<int, int>>& symbols) {
  literals.resize(std::max<size_t>(literals.size(), 257));
  const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  BitWriter out;
  out.Put(1, 1);  // final
  out.Put(2, 2);  // dynamic
  out.Put(static_cast<uint32_t>(literals.size() - 257), 5);
  out.Put(static_cast<uint32_t>(distances.size() - 1), 5);
  out.Put(15, 4);  // all 19 code length code lengths
  for (int symbol : order) out.Put(static_cast<uint32_t>(lengthCode[symbol]), 3);
  const std::vector<uint32_t> lengthCodes = CanonicalCodes(lengthCode);
  std::vector<int> all = literals;
  all.insert(all.end(), distances.begin(), distances.end());
  for (int length : all) out.Code(lengthCodes[length], lengthCode[length]);
  const std::vector<uint32_t> literalCodes = CanonicalCodes(literals);
  const std::vector<uint32_t> distanceCodes = CanonicalCodes(distances);
  for (auto [literal, distance] : symbols) {
    out.Code(literalCodes[literal], literals[literal]);
    if (distance >= 0) out.Code(distanceCodes[distance], distances[distance]);
  }
  out.Code(literalCodes[256], literals[256]);
  return out.Bytes();
}

// Code length code lengths: 2 bits for the lengths 0, 1 and 2, 3 bits for
// 3 and 4; complete.
std::vector<int> LengthCode(bool complete = true) {
  std::vector<int> lengths(19, 0);
  lengths[0] = lengths[1] = lengths[2] = 2;
  lengths[3] = 3;
  if (complete) lengths[4] = 3;
  return lengths;
}

std::vector<int> Lengths(std::initializer_list<std::pair<int, int>> symbolAndLength, size_t size) {
  std::vector<int> lengths(size, 0);
  for (auto [symbol, length] : symbolAndLength) lengths.at(symbol) = length;
  return lengths;
}

}  // namespace

// ISA-L decoded streams whose Huffman codes are incomplete, and which use
// only the codes they have; zlib refuses them at the block's header. Each
// such stream is refused in both builds, and the complete variant beside it
// (one more code) loads, so the row shows the incompleteness is the fault.
TEST_F(InflateTest, IncompleteHuffmanCodesAreInvalidInEveryBuild) {
  const int a = 'a', b = 'b', c = 'c';
  struct Row {
    const char* what;
    std::string incomplete;
    std::string complete;
    std::string output;
  } rows[] = {
      {"literal/length code",
       DynamicBlock(LengthCode(), Lengths({{a, 2}, {b, 2}, {256, 2}}, 257), {1},
                    {{a, -1}, {b, -1}}),
       DynamicBlock(LengthCode(), Lengths({{a, 2}, {b, 2}, {c, 2}, {256, 2}}, 257), {1},
                    {{a, -1}, {b, -1}}),
       "ab"},
      {"distance code of two codes",
       DynamicBlock(LengthCode(), Lengths({{a, 1}, {256, 2}, {257, 2}}, 258), {2, 2},
                    {{a, -1}, {257, 0}}),
       DynamicBlock(LengthCode(), Lengths({{a, 1}, {256, 2}, {257, 2}}, 258), {1, 1},
                    {{a, -1}, {257, 0}}),
       "aaaa"},
      {"code length code",
       DynamicBlock(LengthCode(false), Lengths({{a, 1}, {256, 1}}, 257), {1}, {{a, -1}}),
       DynamicBlock(LengthCode(true), Lengths({{a, 1}, {256, 1}}, 257), {1}, {{a, -1}}), "a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Inflate(row.complete), ERROR_SUCCESS);
    EXPECT_EQ(output_, row.output);
    EXPECT_EQ(Inflate(row.incomplete), ERROR_INVALID_DATA);
    EXPECT_EQ(output_, "");
  }
}

// What zlib allows of codes that are not complete: one distance code of one
// bit, no distance code at all, and an end-of-block code of one bit alone.
TEST_F(InflateTest, TheIncompleteCodesZlibAllowsLoadInEveryBuild) {
  const int a = 'a';
  struct Row {
    const char* what;
    std::string stream;
    std::string output;
  } rows[] = {
      {"one distance code of one bit",
       DynamicBlock(LengthCode(), Lengths({{a, 1}, {256, 2}, {257, 2}}, 258), {1},
                    {{a, -1}, {257, 0}}),
       "aaaa"},
      {"no distance code",
       DynamicBlock(LengthCode(), Lengths({{a, 1}, {256, 1}}, 257), {0}, {{a, -1}, {a, -1}}), "aa"},
      {"only an end of block, of one bit",
       DynamicBlock(LengthCode(), Lengths({{256, 1}}, 257), {0}, {}), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(RawInflate(row.stream), row.output);
    EXPECT_EQ(Inflate(row.stream), ERROR_SUCCESS);
    EXPECT_EQ(output_, row.output);
  }
}

// The check follows a stream across pieces of any size: a symbol, a header
// or a stored block's length may be split anywhere.
TEST(DeflateCheckTest, GivesZlibsVerdictWhateverThePieces) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "key" + std::to_string(i % 331) + "=v\n";
  const std::string good[] = {
      RawDeflate(text, 9),
      RawDeflate(text, 1),
      RawDeflate(RandomBytes(70000, 8)),
      StoredDeflate(RandomBytes(70000, 9)),
      RawDeflate(text, 6) + RandomBytes(1000, 10),  // bytes after the end
  };
  // A stored block that is not the last, then the reserved block type.
  const std::string stored = RandomBytes(60000, 11);
  const std::string bad = std::string("\x00\x60\xea\x9f\x15", 5) + stored + "\x07";
  ASSERT_EQ(RawInflate(bad), stored);
  for (size_t piece : {1, 2, 3, 7, 64, 4096, 40000}) {
    SCOPED_TRACE(piece);
    for (const std::string& stream : good) {
      DeflateCheck check;
      for (size_t at = 0; at < stream.size(); at += piece) {
        check.Feed(reinterpret_cast<const unsigned char*>(stream.data()) + at,
                   std::min(piece, stream.size() - at));
      }
      EXPECT_EQ(check.verdict(), DeflateCheck::Verdict::kEnd);
    }
    DeflateCheck check;
    for (size_t at = 0; at < bad.size(); at += piece) {
      check.Feed(reinterpret_cast<const unsigned char*>(bad.data()) + at,
                 std::min(piece, bad.size() - at));
    }
    EXPECT_EQ(check.verdict(), DeflateCheck::Verdict::kInvalid);
  }
}
