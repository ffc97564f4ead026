// The launcher's key=value configuration files: their in-memory form, and
// reading and atomic rewriting of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One key with its values in the order they arrived.
struct ConfigRecord {
  std::u16string key;
  std::vector<std::u16string> values;
};

// An ordered list of records. Keys are unique under CompareNoCase, and so are
// the values within one record; a record keeps the spelling of its first key.
class ConfigFile {
 public:
  // Adds `value` under `key` unless that key already holds an equal value
  // (CompareNoCase). A new key becomes a record at the end. True when added.
  bool AddValue(const std::u16string& key, const std::u16string& value);

  // The values of the key (CompareNoCase); nullopt when no record has it.
  std::optional<std::vector<std::u16string>> FindValues(const std::u16string& key) const;

  // Replaces the key's values by `values` as given; the record keeps its place
  // and spelling, and with an empty list it writes no line. A missing key is
  // appended as a new record.
  void SetValues(const std::u16string& key, const std::vector<std::u16string>& values);

  const std::vector<ConfigRecord>& records() const { return records_; }

 private:
  // The index of the record whose key has this CaseKey, or -1.
  ptrdiff_t Find(const std::string& caseKey) const;
  // Whether the record at `index` holds a value with this CaseKey.
  bool HoldsValue(size_t index, const std::string& caseKey);

  std::vector<ConfigRecord> records_;
  // Looking keys and values up by a hash of their CaseKey keeps reading
  // linear in the number of lines; a hit is confirmed on the text itself.
  // Values get a set only once a key has many of them.
  std::unordered_multimap<size_t, size_t> keyIndex_;
  std::unordered_map<size_t, std::unordered_set<std::string>> valueSets_;
};

// Adds every key=value line of the file to `file`. A file that starts with the
// UTF-8 mark is read as UTF-8; one that starts with FF FE or FE FF, or
// without a mark with an ASCII character as its first 16-bit unit, as
// UTF-16 of that byte order; any other in the multibyte encoding (text.h). A
// zero byte or unit is content of its line. Anything but a readable regular
// file of at most 1 GiB adds nothing, as does a file that does not fit in
// memory; opening never blocks. Time and memory are linear in the file's
// size.
void ReadConfigFile(const std::u16string& path, ConfigFile* file);

// Replaces the file by the lines of `file`, in the encoding and with the mark
// that the existing file has (none and the multibyte encoding for a new
// one). Leaves the file alone and returns false when it is not a regular
// file, cannot be read (as ReadConfigFile), has no write permission bit or is
// not writable by
// this user, or when its bytes or those of `file` do not convert exactly
// (a zero byte, an odd byte of UTF-16, a character the encoding cannot hold).
// Writes beside the file and renames over it, keeping its permission bits;
// a file with several hard links, or in a directory that takes no new file,
// is rewritten in place after its space is reserved. A symbolic link is
// followed and stays a link. False on failure, and the old file is then as
// it was.
bool WriteConfigFile(const std::u16string& path, const ConfigFile& file);
