#include "kit/container_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kit/kit_test_util.h"

namespace {

using State = ContainerHeadScanner::State;

const std::string kEmptyShortForm = U32(0) + Counted(u"") + Counted(u"") + Counted(u"");

// The scanner's verdict on `bytes` fed in pieces of `piece` bytes.
ContainerHeadScanner Scan(const std::string& bytes, size_t piece) {
  ContainerHeadScanner scanner;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t at = 0; at < bytes.size(); at += piece) {
    scanner.Feed(data + at, std::min(piece, bytes.size() - at));
  }
  return scanner;
}

// The inflater bounds a container by the size its head declares: the size
// must be the one the loader reads, whatever the pieces the head comes in.
TEST(ContainerHeadScannerTest, FindsTheSizeTheTableDeclares) {
  std::string written;
  ASSERT_TRUE(EncodeContainerHeader({{u"en", u"P", u"V", u"doc\\x.htm"}, {u"de", u"", u"", u""}},
                                    {{u"a\\b.txt", 1, 3}, {u"empty", 2, 0}, {u"c", 3, 70000}},
                                    &written));
  struct Row {
    const char* what;
    std::string head;  // up to the data area
    uint64_t data;     // the data area's size the table declares
    State state;
  } rows[] = {
      {"as the packer writes it", written, 70003, State::kKnown},
      {"short form, no entries", kEmptyShortForm + U32(0), 0, State::kKnown},
      {"short form strings",
       U32(0) + Counted(u"Product") + Counted(u"") + Counted(u"x") + U32(1) +
           EntryRecord(u"f", 0, 0, 9),
       9, State::kKnown},
      {"table form, no descriptions", U32(7) + U32(0) + U32(1) + EntryRecord(u"f", 0, 4, 4), 8,
       State::kKnown},
      // The furthest end counts, not the last entry's.
      {"entries out of order",
       kEmptyShortForm + U32(3) + EntryRecord(u"a", 0, 100, 20) + EntryRecord(u"b", 0, 0, 100) +
           EntryRecord(u"c", 0, 50, 0),
       120, State::kKnown},
      {"bytes after the records' fields",
       U32(1) + U32(1) + DescriptionRecord(u"en", u"P", u"V", u"", "extra") + U32(2) +
           EntryRecord(u"one", 0, 0, 1, "12345") + EntryRecord(u"two", 0, 1, 2, "6"),
       3, State::kKnown},
      {"the largest offsets",
       kEmptyShortForm + U32(1) + EntryRecord(u"f", 0, 0xFFFFFFFFu, 0xFFFFFFFFu), 0x1FFFFFFFEull,
       State::kKnown},
      {"cut inside an entry record",
       kEmptyShortForm + U32(2) + EntryRecord(u"a", 0, 0, 1) +
           EntryRecord(u"b", 0, 1, 1).substr(0, 13),
       0, State::kReading},
      {"more entries than records", kEmptyShortForm + U32(0xFFFFFFFFu) + EntryRecord(u"a", 0, 0, 0),
       0, State::kReading},
      {"description record length 3", U32(1) + U32(1) + U32(3) + std::string(64, '\0'), 0,
       State::kMalformed},
      {"entry record too short for its name",
       kEmptyShortForm + U32(1) + U32(24) + U32(1) + std::string(64, '\0'), 0, State::kMalformed},
      {"entry record of length 0", kEmptyShortForm + U32(1) + U32(0) + std::string(64, '\0'), 0,
       State::kMalformed},
  };
  for (const Row& row : rows) {
    // Bytes after the table are the data area: never taken for the head.
    const std::string container = row.head + std::string(300, '\x01');
    for (size_t piece : {container.size(), size_t{1}, size_t{3}, size_t{7}}) {
      SCOPED_TRACE(std::string(row.what) + ", pieces of " + std::to_string(piece));
      const ContainerHeadScanner scanner =
          Scan(row.state == State::kReading ? row.head : container, piece);
      EXPECT_EQ(scanner.state(), row.state);
      if (row.state == State::kKnown) {
        EXPECT_EQ(scanner.size(), row.head.size() + row.data);
      }
    }
  }
}

}  // namespace
