// The kit's layout in one place: the unpacked container's records and their
// little-endian encoding and a writer for its tables (the raw deflate stream
// that wraps it is kit/deflate_writer.h's). The loader, kittool, the tests
// and the fuzzer use it.
//
// The unpacked container, in order:
//   u32 form selector: 0 = short form (three counted strings: product,
//       vendor, document path; language "en"), else a description table
//       (u32 count, then description records)
//   u32 entry count, then entry records
//   the data area: the entries' contents
// A counted string is a u32 count of UTF-16 units and the units (UTF-16LE).
// A record starts with its u32 length, itself included; bytes after its
// last field are skipped.
//   description record: length, language, product, vendor, document path
//   entry record: length, u32 name length, name units, u64 FILETIME,
//       u32 data offset (from the start of the data area), u32 data size
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/distribution_kit.h"

constexpr uint32_t kShortDescriptionForm = 0;
constexpr uint32_t kDescriptionTableForm = 1;  // any value but 0 selects the table
constexpr uint64_t kRecordLengthSize = 4;
// An entry record's fields after its name: time, data offset, data size.
constexpr uint64_t kEntryFieldsAfterName = 16;
// The smallest entry record: length, name length, an empty name, then those.
constexpr uint64_t kMinEntryRecord = kRecordLengthSize + 4 + kEntryFieldsAfterName;
// The most an unpacked container may hold: its offsets are 32-bit.
constexpr uint64_t kMaxUnpackedSize = 0xFFFFFFFFull;

// The longest name of a folder or file on the file systems a template
// directory lies on (NAME_MAX), in bytes of UTF-8.
constexpr size_t kMaxNameComponentBytes = 255;
// The longest entry name, in bytes of UTF-8 with "/" between folders: what
// leaves room below PATH_MAX (4096) for the template directory and the run's
// backup folder beside it.
constexpr size_t kMaxEntryNameBytes = 3072;
// The most folders and file an entry name may have: removing a run's backup
// folder holds one open folder per level, and a process may have 1024 open
// files by default.
constexpr size_t kMaxEntryDepth = 256;

// Why an entry name may not be installed, for the loader and kittool alike.
enum class EntryNameFault {
  kNone,
  kOutside,           // empty, absolute, a ".." component or a directory's name
  kControlCharacter,  // U+0000..U+001F or U+007F..U+009F anywhere in it
  kReserved,          // a component ".v8stp" and digits: the installer's own folders
  kUnwritable,        // no locale can write it exactly (a lone surrogate)
  kComponentTooLong,  // a folder or file name over kMaxNameComponentBytes
  kTooLong,           // over kMaxEntryNameBytes
  kTooDeep,           // over kMaxEntryDepth folders and file
  kFileAndFolder,     // the kit installs a file there and a file below it
};
// The faults a name has on its own; kFileAndFolder is the kit's
// (FindFileAndFolder).
EntryNameFault CheckEntryName(std::u16string_view name);
// A name of `names` (each in its one spelling, NormalEntryName) that another
// name needs as a folder, as in "a" and "a\\b"; empty when there is none.
std::u16string FindFileAndFolder(const std::vector<std::u16string_view>& names);
// A short English reason for `fault`, for kittool's messages.
const char* EntryNameFaultText(EntryNameFault fault);
// The one spelling of a name that CheckEntryName accepts: "/" and "\" both
// separate, empty and "." components are dropped, "\" joins the rest. Two
// spellings of one file ("x.txt", "./x.txt", "a//b") give the same name.
std::u16string NormalEntryName(std::u16string_view name);

// Little-endian encoding, appended to `out`.
void PutU32(std::string* out, uint32_t value);
void PutU64(std::string* out, uint64_t value);
void PutUtf16(std::string* out, std::u16string_view text);  // units only, no count
void PutCountedString(std::string* out, std::u16string_view text);
// `units` UTF-16LE code units from `bytes` (2 * units bytes).
std::u16string DecodeUtf16Le(const unsigned char* bytes, uint64_t units);

// A record: `body` prefixed with its length field.
std::string Record(std::string_view body);
// The fields of a description record and of an entry record, without the
// length field; Record() completes them.
std::string DescriptionRecordBody(std::u16string_view language, std::u16string_view product,
                                  std::u16string_view vendor, std::u16string_view documentPath);
std::string EntryRecordBody(std::u16string_view name, uint64_t lastWriteTime, uint32_t dataOffset,
                            uint32_t dataSize);

// One entry as a writer knows it: its contents follow the previous entry's
// in the data area.
struct ContainerEntry {
  std::u16string name;     // "\" separates directories
  uint64_t lastWriteTime;  // FILETIME
  uint64_t dataSize;
};

// Everything before the data area. Without descriptions the short form with
// three empty strings is written (the loader reads one "en" description);
// otherwise the description table. False when an entry or the whole
// container would not fit the format's 32-bit sizes.
bool EncodeContainerHeader(const std::vector<KitDescription>& descriptions,
                           const std::vector<ContainerEntry>& entries, std::string* header);

// Follows the head of an unpacked container through its bytes as they are
// produced, keeping none of them, until its entry table has passed: the
// container's size is then known, the data area's start plus the furthest
// end of an entry's data. Only what the size needs is read; names and
// descriptions are skipped, and the loader still checks everything.
class ContainerHeadScanner {
 public:
  enum class State {
    kReading,    // the entry table has not passed yet
    kKnown,      // size() is the container's size
    kMalformed,  // a record too short for its fields: the loader refuses it
  };

  // Takes the container's next `count` bytes; once the state has left
  // kReading, later bytes are not looked at.
  void Feed(const unsigned char* data, size_t count);
  State state() const { return state_; }
  uint64_t size() const { return size_; }

 private:
  enum class Field {
    kForm,
    kShortString,  // the units of a short form string
    kDescriptionCount,
    kDescriptionLength,
    kEntryCount,
    kEntryLength,
    kEntryNameLength,
    kEntryOffset,
    kEntrySize,
  };
  void Take(uint32_t value);
  void EndOfTable();

  State state_ = State::kReading;
  Field field_ = Field::kForm;
  uint32_t value_ = 0;  // the field being read, little-endian
  int valueBytes_ = 0;
  uint64_t skip_ = 0;  // bytes to pass before the next field
  uint64_t position_ = 0;
  uint32_t left_ = 0;  // strings or records still to come
  uint32_t recordLength_ = 0;
  uint32_t nameLength_ = 0;
  uint32_t offset_ = 0;
  uint64_t furthestEnd_ = 0;
  uint64_t size_ = 0;
};
