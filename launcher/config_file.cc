#include "launcher/config_file.h"

#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "base/text.h"
#include "fs/atomic_file.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// A larger file is not taken for a launcher file: reading it would hold the
// start for minutes and take gigabytes.
constexpr off_t kMaxFileBytes = off_t{1} << 30;
// Up to this many values of one key are compared one by one.
constexpr size_t kValuesWithoutSet = 8;

// How a file's text is stored; a rewrite keeps the form it found.
struct TextForm {
  enum Encoding { kMultibyte, kUtf8, kUtf16 } encoding = kMultibyte;
  bool bigEndian = false;
  std::string_view mark;  // written in front of the text
};

TextForm FormOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return {TextForm::kUtf8, false, kUtf8Mark};
  if (bytes.starts_with(kUtf16LeMark)) return {TextForm::kUtf16, false, kUtf16LeMark};
  if (bytes.starts_with(kUtf16BeMark)) return {TextForm::kUtf16, true, kUtf16BeMark};
  // Without a mark, a first unit that is an ASCII character shows UTF-16:
  // no multibyte text has a zero as its first or second byte.
  if (bytes.size() >= 2 && bytes.size() % 2 == 0) {
    auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 != 0 && b0 < 0x80 && b1 == 0) return {TextForm::kUtf16, false, {}};
    if (b0 == 0 && b1 != 0 && b1 < 0x80) return {TextForm::kUtf16, true, {}};
  }
  return {};
}

// Lets the calling thread convert as UTF-8 whatever the process locale is,
// so that a UTF-8 file keeps the surrogate escape of invalid bytes. Only the
// conversions run in it: keys are compared in the process locale.
class Utf8Conversions {
 public:
  Utf8Conversions() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {}
  ~Utf8Conversions() {
    if (utf8_) freelocale(utf8_);
  }
  Utf8Conversions(const Utf8Conversions&) = delete;
  Utf8Conversions& operator=(const Utf8Conversions&) = delete;

  // Without the locale the decoding loses invalid bytes, and nothing is exact.
  bool exact() const { return utf8_ != static_cast<locale_t>(0); }

  // Runs `convert` with the thread in UTF-8.
  template <class F>
  void Run(F convert) const {
    locale_t previous = utf8_ ? uselocale(utf8_) : static_cast<locale_t>(0);
    convert();
    if (utf8_) uselocale(previous);
  }

 private:
  locale_t utf8_;
};

// Decodes one line of multibyte text; a zero byte stays as a zero unit.
std::u16string DecodeLine(std::string_view line, bool utf8Fallback) {
  std::u16string text;
  for (;;) {
    size_t zero = line.find('\0');
    std::string_view piece = line.substr(0, zero);
    text += utf8Fallback ? Utf8ToUtf16(piece) : FromMultibyte(piece);
    if (zero == std::string_view::npos) return text;
    text.push_back(u'\0');
    line.remove_prefix(zero + 1);
  }
}

// Splits each line of `bytes` (form `form`) at its first "=" and calls
// add(key, value) for every line that carries something. With `checkExact`,
// returns whether every byte comes back when the lines are written again: no
// zero, no odd byte of UTF-16, and each line's text converting back to its
// own bytes. One pass, one line in memory at a time.
template <class Add>
bool ParseLines(std::string_view bytes, const TextForm& form, bool checkExact, Add add) {
  bytes.remove_prefix(form.mark.size());
  bool exact = true;
  auto takeLine = [&](std::u16string_view line) {
    size_t equals = line.find(u'=');
    std::u16string_view key = line.substr(0, equals);
    std::u16string_view value =
        equals == std::u16string_view::npos ? std::u16string_view() : line.substr(equals + 1);
    if (!key.empty() || !value.empty()) add(std::u16string(key), std::u16string(value));
  };

  if (form.encoding == TextForm::kUtf16) {
    if (bytes.size() % 2 != 0) exact = false;  // a final odd byte is no unit and is dropped
    std::u16string line;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      auto lo = static_cast<unsigned char>(bytes[i + (form.bigEndian ? 1 : 0)]);
      auto hi = static_cast<unsigned char>(bytes[i + (form.bigEndian ? 0 : 1)]);
      char16_t unit = static_cast<char16_t>(lo | hi << 8);
      if (unit == u'\n') {
        takeLine(line);
        line.clear();
        continue;
      }
      if (unit == 0) exact = false;
      line.push_back(unit);
    }
    takeLine(line);
    return exact;
  }

  std::optional<Utf8Conversions> utf8;
  if (form.encoding == TextForm::kUtf8) utf8.emplace();
  const bool fallback = utf8 && !utf8->exact();
  if (fallback) exact = false;
  std::string back;
  while (true) {
    size_t end = bytes.find('\n');
    std::string_view lineBytes = bytes.substr(0, end);
    std::u16string line;
    auto convert = [&] {
      line = DecodeLine(lineBytes, fallback);
      if (checkExact && exact) exact = ToMultibyteExact(line, &back) && back == lineBytes;
    };
    if (utf8) {
      utf8->Run(convert);
    } else {
      convert();
    }
    takeLine(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return exact;
}

// The lines of `file` in `form`; false when some key or value has no exact
// bytes in it.
bool EncodeText(const ConfigFile& file, const TextForm& form, std::string* out) {
  out->assign(form.mark);
  std::optional<Utf8Conversions> utf8;
  if (form.encoding == TextForm::kUtf8) {
    utf8.emplace();
    if (!utf8->exact()) return false;
  }
  std::string bytes;
  auto put = [&](std::u16string_view text) {
    if (form.encoding != TextForm::kUtf16) {
      bool exact = false;
      auto convert = [&] { exact = ToMultibyteExact(text, &bytes); };
      if (utf8) {
        utf8->Run(convert);
      } else {
        convert();
      }
      if (exact) out->append(bytes);
      return exact;
    }
    for (char16_t unit : text) {
      char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
      out->push_back(form.bigEndian ? hi : lo);
      out->push_back(form.bigEndian ? lo : hi);
    }
    return true;
  };
  for (const ConfigRecord& record : file.records()) {
    for (const std::u16string& value : record.values) {
      if (!put(record.key) || !put(u"=") || !put(value) || !put(u"\n")) return false;
    }
  }
  return true;
}

// Reads the whole regular file at `path`. Anything else (a directory, a
// FIFO, a device) is refused without blocking: the open does not wait for
// a FIFO's writer, and the type is checked before the first read. So is a
// file beyond kMaxFileBytes.
bool ReadRegularFile(const std::string& path, std::string* bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMaxFileBytes;
  if (ok) {
    bytes->clear();
    bytes->reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      bytes->append(buffer, static_cast<size_t>(got));
    }
  }
  close(fd);
  return ok;
}

// Whether the user lets the file be written: some write bit set (root passes
// every access test, so the bits alone speak for a file made read-only) and
// writable for this process.
bool MayWrite(const std::string& path, const struct stat& status) {
  return (status.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

// Follows symbolic links to the path that a write through `path` reaches;
// that path need not exist. False for a loop of links.
bool ResolveLinks(std::string path, std::string* resolved) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = path;
      return true;
    }
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n < 0 || n == sizeof target) return false;
    std::string link(target, n);
    if (link.starts_with('/')) {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
  }
  return false;
}

}  // namespace

ptrdiff_t ConfigFile::Find(const std::string& caseKey) const {
  auto [first, last] = keyIndex_.equal_range(std::hash<std::string>()(caseKey));
  for (auto it = first; it != last; ++it) {
    if (CaseKey(records_[it->second].key) == caseKey) return static_cast<ptrdiff_t>(it->second);
  }
  return -1;
}

bool ConfigFile::HoldsValue(size_t index, const std::string& caseKey) {
  const std::vector<std::u16string>& values = records_[index].values;
  auto set = valueSets_.find(index);
  if (set == valueSets_.end() && values.size() > kValuesWithoutSet) {
    set = valueSets_.emplace(index, std::unordered_set<std::string>()).first;
    for (const std::u16string& value : values) set->second.insert(CaseKey(value));
  }
  if (set != valueSets_.end()) return set->second.contains(caseKey);
  for (const std::u16string& value : values) {
    if (CaseKey(value) == caseKey) return true;
  }
  return false;
}

bool ConfigFile::AddValue(const std::u16string& key, const std::u16string& value) {
  std::string keyCase = CaseKey(key);
  ptrdiff_t found = Find(keyCase);
  if (found < 0) {
    keyIndex_.emplace(std::hash<std::string>()(keyCase), records_.size());
    records_.push_back({key, {value}});
    return true;
  }
  size_t index = static_cast<size_t>(found);
  std::string valueCase = CaseKey(value);
  if (HoldsValue(index, valueCase)) return false;
  records_[index].values.push_back(value);
  auto set = valueSets_.find(index);
  if (set != valueSets_.end()) set->second.insert(std::move(valueCase));
  return true;
}

std::optional<std::vector<std::u16string>> ConfigFile::FindValues(const std::u16string& key) const {
  ptrdiff_t found = Find(CaseKey(key));
  if (found < 0) return std::nullopt;
  return records_[static_cast<size_t>(found)].values;
}

void ConfigFile::SetValues(const std::u16string& key, const std::vector<std::u16string>& values) {
  std::string keyCase = CaseKey(key);
  ptrdiff_t found = Find(keyCase);
  if (found >= 0) {
    records_[static_cast<size_t>(found)].values = values;
    valueSets_.erase(static_cast<size_t>(found));
  } else {
    keyIndex_.emplace(std::hash<std::string>()(keyCase), records_.size());
    records_.push_back({key, values});
  }
}

void ReadConfigFile(const std::u16string& path, ConfigFile* file) {
  // Read apart and then taken over, so that a file that cannot be read in
  // whole, memory included, adds nothing.
  try {
    std::string name, bytes;
    if (!ToMultibyteExact(path, &name) || !ReadRegularFile(name, &bytes)) return;
    ConfigFile read;
    ParseLines(bytes, FormOf(bytes), /*checkExact=*/false,
               [&read](std::u16string key, std::u16string value) { read.AddValue(key, value); });
    if (file->records().empty()) {
      *file = std::move(read);
      return;
    }
    for (const ConfigRecord& record : read.records()) {
      for (const std::u16string& value : record.values) file->AddValue(record.key, value);
    }
  } catch (const std::bad_alloc&) {
  }
}

namespace {

bool WriteWhole(const std::u16string& path, const ConfigFile& file) {
  std::string name, target;
  if (!ToMultibyteExact(path, &name) || !ResolveLinks(name, &target)) return false;

  TextForm form;
  struct stat old;
  if (lstat(target.c_str(), &old) == 0) {
    // A file the user made read-only, or one that cannot be taken in whole
    // and written back byte for byte, stays exactly as it is.
    std::string bytes;
    if (!S_ISREG(old.st_mode) || !MayWrite(target, old) || !ReadRegularFile(target, &bytes)) {
      return false;
    }
    form = FormOf(bytes);
    if (!ParseLines(bytes, form, /*checkExact=*/true, [](std::u16string, std::u16string) {})) {
      return false;
    }
  }
  std::string bytes;
  if (!EncodeText(file, form, &bytes)) return false;
  return ReplaceFileContents(target, bytes) == 0;
}

}  // namespace

bool WriteConfigFile(const std::u16string& path, const ConfigFile& file) {
  try {
    return WriteWhole(path, file);
  } catch (const std::bad_alloc&) {
    return false;  // nothing has been written before the new bytes are whole
  }
}
