/*
 * Writes the tables of an unpacked container, works out a container's size from its bytes as they
 * stream past, and judges entry names. On the writing side the field writers append to one string,
 * the body builders combine them, Record adds the length, and EncodeContainerHeader places the
 * entries' data end to end. On the reading side Feed assembles 32-bit fields and hands each to
 * Take, which picks the next field and how many bytes to pass before it, until EndOfTable fixes
 * the size. CheckEntryName measures a name in its NormalEntryName spelling, and FindFileAndFolder
 * relies on that same spelling to compare names.
 */
#include "kit/container_format.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"

namespace {

constexpr uint64_t kMaxField = 0xFFFFFFFFull;

}  // namespace

void PutU32(std::string* out, uint32_t value) {
  // Shifting puts the low byte first whatever the host's byte order: 0x01020304 is written as 04
  // 03 02 01.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

void PutU64(std::string* out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

void PutUtf16(std::string* out, std::u16string_view text) {
  for (char16_t unit : text) {
    out->push_back(static_cast<char>(unit & 0xFF));
    out->push_back(static_cast<char>(unit >> 8));
  }
}

void PutCountedString(std::string* out, std::u16string_view text) {
  // The count is in UTF-16 units, not bytes: u"ab" becomes 02 00 00 00 61 00 62 00.
  PutU32(out, static_cast<uint32_t>(text.size()));
  PutUtf16(out, text);
}

std::u16string DecodeUtf16Le(const unsigned char* bytes, uint64_t units) {
  std::u16string text(units, u'\0');
  for (uint64_t i = 0; i < units; ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return text;
}

std::string Record(std::string_view body) {
  std::string record;
  // The length counts its own four bytes, so an empty body gives 4, the smallest length the
  // scanner accepts for a description record.
  PutU32(&record, static_cast<uint32_t>(body.size() + kRecordLengthSize));
  record.append(body);
  return record;
}

std::string DescriptionRecordBody(std::u16string_view language, std::u16string_view product,
                                  std::u16string_view vendor, std::u16string_view documentPath) {
  std::string body;
  for (std::u16string_view text : {language, product, vendor, documentPath}) {
    PutCountedString(&body, text);
  }
  return body;
}

// With an empty name the body is 4 + 8 + 4 + 4 = 20 bytes, and Record makes it 24, which is
// kMinEntryRecord.
std::string EntryRecordBody(std::u16string_view name, uint64_t lastWriteTime, uint32_t dataOffset,
                            uint32_t dataSize) {
  std::string body;
  PutCountedString(&body, name);
  PutU64(&body, lastWriteTime);
  PutU32(&body, dataOffset);
  PutU32(&body, dataSize);
  return body;
}

// Appends to `header`, whose whole length enters the final size check, so it has to be empty on
// entry. After false it may hold a partial table.
bool EncodeContainerHeader(const std::vector<KitDescription>& descriptions,
                           const std::vector<ContainerEntry>& entries, std::string* header) {
  if (descriptions.empty()) {
    PutU32(header, kShortDescriptionForm);
    for (int i = 0; i < 3; ++i) PutCountedString(header, u"");
  } else {
    PutU32(header, kDescriptionTableForm);
    PutU32(header, static_cast<uint32_t>(descriptions.size()));
    for (const KitDescription& d : descriptions) {
      header->append(
          Record(DescriptionRecordBody(d.language, d.product, d.vendor, d.descriptionPath)));
    }
  }
  PutU32(header, static_cast<uint32_t>(entries.size()));
  uint64_t offset = 0;
  for (const ContainerEntry& entry : entries) {
    // Both values are checked while still 64-bit, before the casts below could cut them. Sizes 10,
    // 0 and 5 get offsets 0, 10 and 10.
    if (entry.dataSize > kMaxField || offset > kMaxField) return false;
    header->append(
        Record(EntryRecordBody(entry.name, entry.lastWriteTime, static_cast<uint32_t>(offset),
                               static_cast<uint32_t>(entry.dataSize))));
    offset += entry.dataSize;
  }
  return header->size() + offset <= kMaxUnpackedSize;
}

// A chunk may end anywhere, even inside a field: `value_`, `valueBytes_` and `skip_` carry the
// position over to the next call.
void ContainerHeadScanner::Feed(const unsigned char* data, size_t count) {
  const unsigned char* const end = data + count;
  while (data < end && state_ == State::kReading) {
    if (skip_ > 0) {
      // A skip may outlast the chunk: with 10 bytes to pass and 4 at hand, 6 remain for the next
      // call.
      const size_t passed = static_cast<size_t>(std::min<uint64_t>(skip_, end - data));
      data += passed;
      position_ += passed;
      skip_ -= passed;
      continue;
    }
    value_ |= uint32_t{*data++} << (8 * valueBytes_);
    ++position_;
    if (++valueBytes_ == 4) {
      const uint32_t value = value_;
      // Cleared before the next field, because its bytes are ORed into `value_`.
      value_ = 0;
      valueBytes_ = 0;
      Take(value);
    }
  }
}

void ContainerHeadScanner::Take(uint32_t value) {
  switch (field_) {
    case Field::kForm:
      if (value == kShortDescriptionForm) {
        left_ = 3;
        field_ = Field::kShortString;
      } else {
        field_ = Field::kDescriptionCount;
      }
      return;
    case Field::kShortString:
      // Widened before doubling, since a count of 0x80000000 would wrap to 0 in 32 bits. `field_`
      // may move on at once because Feed passes the skipped bytes before it reads again.
      skip_ = 2 * uint64_t{value};
      if (--left_ == 0) field_ = Field::kEntryCount;
      return;
    case Field::kDescriptionCount:
      left_ = value;
      field_ = left_ == 0 ? Field::kEntryCount : Field::kDescriptionLength;
      return;
    case Field::kDescriptionLength:
      // A length under 4 would make the subtraction below wrap to a huge skip.
      if (value < kRecordLengthSize) {
        state_ = State::kMalformed;
        return;
      }
      skip_ = value - kRecordLengthSize;
      if (--left_ == 0) field_ = Field::kEntryCount;
      return;
    case Field::kEntryCount:
      left_ = value;
      if (left_ == 0) {
        EndOfTable();
      } else {
        field_ = Field::kEntryLength;
      }
      return;
    case Field::kEntryLength:
      recordLength_ = value;
      field_ = Field::kEntryNameLength;
      return;
    // A name of 3 units needs a record of at least 8 + 6 + 16 = 30 bytes. This check also keeps
    // the subtraction under kEntrySize from going below zero.
    case Field::kEntryNameLength:
      // Length, name length, the name, then its time, offset and size.
      if (uint64_t{recordLength_} < 8 + 2 * uint64_t{value} + kEntryFieldsAfterName) {
        state_ = State::kMalformed;
        return;
      }
      nameLength_ = value;
      skip_ = 2 * uint64_t{value} + 8;  // the name and the time
      field_ = Field::kEntryOffset;
      return;
    case Field::kEntryOffset:
      offset_ = value;
      field_ = Field::kEntrySize;
      return;
    case Field::kEntrySize:
      // Entries may come in any order or overlap, so the maximum counts, not the last one: 100 +
      // 10 followed by 0 + 20 leaves 110.
      furthestEnd_ = std::max(furthestEnd_, uint64_t{offset_} + value);
      // Bytes the record holds after its fields.
      skip_ = recordLength_ - (8 + 2 * uint64_t{nameLength_} + kEntryFieldsAfterName);
      // `skip_` has to be set by now, as EndOfTable adds it to the size.
      if (--left_ == 0) {
        EndOfTable();
      } else {
        field_ = Field::kEntryLength;
      }
      return;
  }
}

void ContainerHeadScanner::EndOfTable() {
  // The bytes skipped after the last record belong to the table too.
  size_ = position_ + skip_ + furthestEnd_;
  state_ = State::kKnown;
}

// The first test that fails decides the fault, so the order of the tests matters for names with
// several.
EntryNameFault CheckEntryName(std::u16string_view name) {
  for (char16_t c : name) {
    if (IsControlCharacter(c)) return EntryNameFault::kControlCharacter;
  }
  // The bytes a UTF-8 locale writes: a name without them is the kit's
  // fault, not the locale's, since no locale could write it.
  std::string bytes;
  if (!ToUtf8Exact(NormalEntryName(name), &bytes)) return EntryNameFault::kUnwritable;
  std::u16string slashed(name);
  ReplaceAll(slashed, u"\\", u"/");
  // A name ending in a separator, or of "." components only, names a
  // directory: nothing to write a file into.
  if (!IsRelativeWithoutParent(slashed) || slashed.back() == u'/' ||
      NormalEntryName(name).empty()) {
    return EntryNameFault::kOutside;
  }
  // A run keeps its journal and backups in ".v8stp<N>" folders inside the
  // template directory; a kit file there would write into them.
  for (size_t start = 0; start <= slashed.size();) {
    size_t end = slashed.find(u'/', start);
    if (end == std::u16string::npos) end = slashed.size();
    std::u16string_view part(slashed.data() + start, end - start);
    // Applies to folders and the file alike, and needs at least one digit: "a/.v8stp12/b" is
    // refused, ".v8stp" and ".v8stp1x" pass.
    if (part.size() > 6 && part.substr(0, 6) == u".v8stp" &&
        part.find_first_not_of(u"0123456789", 6) == std::u16string_view::npos) {
      return EntryNameFault::kReserved;
    }
    start = end + 1;
  }
  // Lengths in the bytes the file system sees, "\\" standing for "/".
  size_t depth = 0;
  // Counts one level per component, so "a\\b" has depth 2. No byte of a multi-byte UTF-8 character
  // equals a backslash, so the search cannot split one.
  for (size_t start = 0; start <= bytes.size(); ++depth) {
    size_t end = bytes.find('\\', start);
    if (end == std::string::npos) end = bytes.size();
    if (end - start > kMaxNameComponentBytes) return EntryNameFault::kComponentTooLong;
    start = end + 1;
  }
  if (bytes.size() > kMaxEntryNameBytes) return EntryNameFault::kTooLong;
  if (depth > kMaxEntryDepth) return EntryNameFault::kTooDeep;
  return EntryNameFault::kNone;
}

std::u16string FindFileAndFolder(const std::vector<std::u16string_view>& names) {
  std::unordered_set<std::u16string_view> files(names.begin(), names.end());
  for (std::u16string_view name : names) {
    // Looks up each proper prefix that ends before a separator: for "a\\b\\c" these are "a" and
    // "a\\b". The full name is not looked up, so a duplicate is not reported here.
    for (size_t end = name.find(u'\\'); end != std::u16string_view::npos;
         end = name.find(u'\\', end + 1)) {
      auto file = files.find(name.substr(0, end));
      if (file != files.end()) return std::u16string(*file);
    }
  }
  return {};
}

// The limits are spelled out in the texts, so they have to change together with the kMax
// constants.
const char* EntryNameFaultText(EntryNameFault fault) {
  switch (fault) {
    case EntryNameFault::kNone:
      return "";
    case EntryNameFault::kOutside:
      return "the name leads outside the template directory or names no file";
    case EntryNameFault::kControlCharacter:
      return "the name holds a control character";
    case EntryNameFault::kReserved:
      return "the name holds a folder \".v8stp\" and digits, which the installer keeps for itself";
    case EntryNameFault::kUnwritable:
      return "the name holds a character that no locale can write (a lone UTF-16 surrogate)";
    case EntryNameFault::kComponentTooLong:
      return "a folder or file in the name is longer than 255 bytes";
    case EntryNameFault::kTooLong:
      return "the name is longer than 3072 bytes";
    case EntryNameFault::kTooDeep:
      return "the name is nested more than 256 levels deep";
    case EntryNameFault::kFileAndFolder:
      return "the kit installs a file of this name and files inside a folder of this name";
  }
  return "";
}

// Keeps ".." components, which are left to CheckEntryName: "./a//b/" becomes "a\\b", while
// "a/../b" becomes "a\\..\\b". A name of only separators and "." gives an empty result.
std::u16string NormalEntryName(std::u16string_view name) {
  std::u16string result;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string_view::npos) end = name.size();
    std::u16string_view part = name.substr(start, end - start);
    if (!part.empty() && part != u".") {
      if (!result.empty()) result += u'\\';
      result += part;
    }
    start = end + 1;
  }
  return result;
}
