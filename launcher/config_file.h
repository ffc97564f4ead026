// The launcher's key=value configuration files: their in-memory form, and
// reading and atomic rewriting of them.
#pragma once

#include <optional>
#include <string>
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
  ConfigRecord* Find(const std::u16string& key);

  std::vector<ConfigRecord> records_;
};

// Adds every key=value line of the file to `file`. A file that starts with the
// UTF-8 mark is read as UTF-8, one that starts with FF FE as UTF-16LE, any
// other in the locale's encoding. A file that cannot be read adds nothing.
void ReadConfigFile(const std::u16string& path, ConfigFile* file);

// Replaces the file by the lines of `file`, in the encoding and with the mark
// that the existing file has (none and the locale's encoding for a new one).
// Writes a temporary file beside it, syncs it and renames it over the old one,
// keeping its permission bits; a symbolic link is followed and stays a link.
// False on failure, and the old file is then as it was.
bool WriteConfigFile(const std::u16string& path, const ConfigFile& file);
